/*
 * Opens a package and parses its documents one at a time on request. `Load` goes through magic,
 * mask, string table and directory in file order, since each part starts where the one before it
 * ended. `LoadDoc` then jumps to an offset from the directory, moving the one cursor that all
 * documents share.
 */
#include "foundation/binxml/bin_xml_file.h"

#include <algorithm>

#include "engine/base/log.h"
#include "foundation/binxml/bin_xml_format.h"

namespace darbi {

bool BinXmlFile::Load(const std::filesystem::path& fileName) {
  int32_t magic = 0;
  if (!_buffer.Read(fileName) || !_buffer.ReadIntValue(magic) || magic != BinXmlFormat::kMagic) return false;
  auto strings = std::make_shared<BinXmlString>();
  // The mask has to come first, since the string table's count is masked with it.
  if (!_buffer.ReadMask() || !strings->Read(_buffer) || !ReadDirectory()) return false;
  _xmlString = std::move(strings);
  return true;
}

bool BinXmlFile::ReadDirectory() {
  int32_t count = 0;
  if (!_buffer.ReadIntValue(count)) return false;
  for (int i = 0; i < count; ++i) {
    BinXmlDocInfo info;
    if (!_buffer.ReadStringValue(info.Name) || !_buffer.ReadIntValue(info.Offset) || !_buffer.ReadIntValue(info.Size)) {
      return false;
    }
    // Two directory entries with the same name make the whole package refused.
    if (!_xmlDocInfo.TryAdd(info.Name, info)) return false;
  }
  Log::Info("ReadSuccess:{}", count);
  return true;
}

std::unique_ptr<BinXmlDoc> BinXmlFile::LoadDoc(const std::string& name) {
  const BinXmlDocInfo* info = _xmlDocInfo.Find(name);
  if (!info || !_xmlString || !_buffer.Seek(info->Offset)) return nullptr;
  auto doc = std::make_unique<BinXmlDoc>(_xmlString);
  if (!doc->Read(_buffer)) return nullptr;
  // A document at offset 500 with size 80 has to leave the cursor at 580.
  if (_buffer.Pos() - info->Offset != info->Size) {
    Log::Info("Size invalid");
    return nullptr;
  }
  return doc;
}

bool BinXmlFile::IsWhole() const {
  return std::ranges::all_of(_xmlDocInfo, [&](const auto& entry) {
    const BinXmlDocInfo& info = entry.second;
    // The sum is made in 64 bits, so a large offset plus a large size cannot overflow.
    return info.Offset >= 0 && info.Size >= 0 && int64_t{info.Offset} + info.Size <= _buffer.Size();
  });
}

void BinXmlFile::GetAllNames(OrderedMap<std::string, int>& names) const {
  for (const auto& entry : _xmlDocInfo) names.TryAdd(entry.first, 1);
}

}  // namespace darbi

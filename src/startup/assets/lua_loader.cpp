/*
 * Gets the packed script file to a temporary path, reads its directory into memory and decodes
 * single scripts on request. Decode goes through header, keys, tables and file table in that
 * order, because each part is needed to read a later one. DecodeData then looks up a name, seeks
 * to its text and decodes it with the table that the name's hash picks. Nearly everything passes
 * through one scratch buffer, so a result has to be used or copied before the next read.
 */
#include "startup/assets/lua_loader.h"

#include <algorithm>
#include <new>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/path_mgr.h"

namespace darbi {

using namespace ZBufferUtil;

namespace {

bool ExtractFile() {
  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow("Lua/Lua");
  if (!bundle) {
    Log::Error("Load Lua Bundle Failed");
    return false;
  }
  try {
    Files::Write(PathMgr::LuaTempFilePath(), Require(bundle->Load<TextAsset>("lua"), "the asset \"lua\"").bytes);
    return true;
  } catch (const std::exception& error) {
    Log::Error("Write Lua Temp File failed:{}", ExceptionText(error));
    return false;
  }
}

}  // namespace

LuaLoader& LuaLoader::Instance() { return Global<LuaLoader>(); }

bool LuaLoader::Init() { return (Files::Exists(PathMgr::LuaTempFilePath()) || ExtractFile()) && Instance().Decode(); }

void LuaLoader::Destroy() {
  // GlobalIfMade avoids making a loader only to empty it.
  if (LuaLoader* loader = GlobalIfMade<LuaLoader>()) *loader = {};
}

bool LuaLoader::Decode() { return Decode(ZBufferFactory::GetBuffer()); }

bool LuaLoader::Decode(std::unique_ptr<IZBuffer> buffer) {
  // The scratch memory is set aside because the reset below would free it.
  Bytes scratch = std::move(_scratch);
  *this = {};
  _scratch = std::move(scratch);
  try {
    _buffer = std::move(buffer);
    // The chain stops at the first part that fails, and an exception leaves the flag at the false
    // that the reset gave it. The seek is needed because the file table lies behind the script
    // texts.
    _isDecoded = _buffer && ReadHeader() && ReadKeys() && ReadTables() && _buffer->Seek(_fileHeader.InfoOffset) &&
                 ReadFileTable();
  } catch (const std::bad_alloc&) {
    // That says nothing about the file, which is not to be taken for damaged.
    throw;
  } catch (const std::exception& error) {
    Log::Error(ExceptionText(error));
  }
  return _isDecoded;
}

std::optional<int32_t> LuaLoader::ReadUpTo(int32_t highest) {
  const int32_t value = _buffer->ReadInt();
  return value >= 0 && value <= highest ? std::optional(value) : std::nullopt;
}

std::optional<std::span<char>> LuaLoader::ReadScrambled(int32_t size, std::string_view key) {
  // The size is cast without a check, so callers pass only sizes that are known not to be
  // negative.
  const std::span<char> bytes = GetDecodeTempBuffer(static_cast<size_t>(size));
  if (!_buffer->ReadBuffer(bytes)) return std::nullopt;
  XDecoder::Decode(bytes, key);
  return bytes;
}

bool LuaLoader::ReadHeader() {
  const auto scrambled = ReadScrambled(ZfileHeaderSize, GetEncodeKey2());
  if (!scrambled) return false;
  const std::string_view header(scrambled->data(), scrambled->size());
  if (GetInt(header, 0) != ZfileMagicData) return false;
  _fileHeader = {.FileCount = GetInt(header, 4), .InfoOffset = GetInt(header, 8)};
  // A count of zero is accepted; the file table must begin inside the file.
  return _fileHeader.FileCount >= 0 && _fileHeader.FileCount <= kMaxFileCount && _fileHeader.InfoOffset >= 0 &&
         _fileHeader.InfoOffset < _buffer->Size();
}

bool LuaLoader::ReadKeys() {
  _buffer->ReadInt();
  const auto count = ReadUpTo(kMaxKeyCount);
  if (!count) return false;
  _keyTab.reserve(*count);
  while (CountOf(_keyTab) < *count) {
    const auto size = ReadUpTo(MaxKeySize);
    const auto key = size ? ReadScrambled(*size, GetEncodeKey1()) : std::nullopt;
    if (!key) return false;
    // The key is copied, since the next read overwrites the scratch buffer that it lies in.
    _keyTab.emplace_back(key->data(), key->size());
  }
  return true;
}

bool LuaLoader::ReadTables() {
  const auto count = ReadUpTo(kMaxTableCount);
  if (!count) return false;
  _codecDicTab.reserve(*count);
  while (CountOf(_codecDicTab) < *count) {
    // With four keys, 0 to 3 pass. With none the limit is -1, so every index is refused and the
    // access below stays in range.
    const auto keyIndex = ReadUpTo(CountOf(_keyTab) - 1);
    const auto stored = keyIndex ? ReadScrambled(CodecDicSize, _keyTab[*keyIndex]) : std::nullopt;
    if (!stored) return false;
    XCodecDic& inverse = _codecDicTab.emplace_back();
    for (int plain = 0; plain < CodecDicSize; ++plain) {
      // If the table turns 65 into 200, entry 200 of the inverse becomes 65. The cast keeps bytes
      // above 127 from becoming negative indices where char is signed.
      inverse[static_cast<uint8_t>((*stored)[plain])] = static_cast<char>(plain);
    }
  }
  return true;
}

bool LuaLoader::ReadFileTable() {
  for (int i = 0; i < _fileHeader.FileCount; ++i) {
    const auto entrySize = ReadUpTo(kEntryHeadSize + kMaxNameSize);
    const auto keyIndex = ReadUpTo(CountOf(_keyTab) - 1);
    // The size covers the fixed head and the name, so it must exceed the head for the name to have
    // at least one byte.
    if (!entrySize || *entrySize <= kEntryHeadSize || !keyIndex) return false;
    // Braces evaluate from left to right, which keeps the reads in the file's order: offset,
    // checksum, size.
    const ZFileInfo info{_buffer->ReadInt(), _buffer->ReadInt(), _buffer->ReadInt()};
    const auto name = ReadScrambled(*entrySize - kEntryHeadSize, _keyTab[*keyIndex]);
    if (!name) return false;
    // Names are ASCII: a byte outside it reads as "?", both for the lookup and for the hash that picks the table.
    std::ranges::replace_if(
        *name, [](char each) { return static_cast<uint8_t>(each) >= 0x80; }, '?');
    // For a repeated name the first entry stays and reading goes on.
    const auto [entry, isNew] = _fileInfoTab.emplace(std::string(name->data(), name->size()), info);
    if (!isNew) Log::Error("FileName:{} Already Exists", entry->first);
  }
  return true;
}

std::span<char> LuaLoader::GetDecodeTempBuffer(size_t size) {
  const bool isOversized = size > DecodeTempBufferSize;
  // The swap frees an earlier large buffer even when the new request is small, so spans handed out
  // before are no longer valid.
  Bytes(isOversized ? size : 0, '\0').swap(_oversized);
  _scratch.resize(DecodeTempBufferSize);
  return {(isOversized ? _oversized : _scratch).data(), size};
}

std::optional<std::string_view> LuaLoader::DecodeData(std::string_view name) {
  const std::string_view fileName = ScriptName(name);
  // Without tables the remainder below would divide by zero.
  if (fileName.empty() || !_isDecoded || !_buffer || _codecDicTab.empty()) return std::nullopt;
  const auto entry = _fileInfoTab.find(fileName);
  if (entry == _fileInfoTab.end()) return std::nullopt;

  const ZFileInfo& info = entry->second;
  // Comparing with the difference avoids a sum that could overflow. In a file of 100 bytes, an
  // offset of 90 allows up to 10; an offset of 120 gives -20, which no size meets.
  const bool isInFile =
      info.DataOffset >= 0 && info.DataEncodeSize >= 0 && info.DataEncodeSize <= _buffer->Size() - info.DataOffset;
  if (!isInFile || !_buffer->Seek(info.DataOffset)) return std::nullopt;
  const std::span<char> data = GetDecodeTempBuffer(static_cast<size_t>(info.DataEncodeSize));
  if (!_buffer->ReadBuffer(data)) return std::nullopt;
  DDecoder::Decode(data, _codecDicTab[HashCode(entry->first) % _codecDicTab.size()]);
  return std::string_view(data.data(), data.size());
}

}  // namespace darbi

/*
 * Builds a table file in memory and then writes it to disk. Descriptors and indexes go to one
 * writer and the records' values to another, since each index entry needs its record's position
 * among the values. The lead is made last, when both lengths are known, and put in front.
 */
#include "foundation/config/file/config_file.h"

#include <set>

#include "build_settings.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "foundation/config/file/layout.h"
#include "foundation/config/file/values.h"

namespace darbi {
namespace {

constexpr int kMaskCount = 16;
/// The magic and the two numbers after it.
constexpr size_t kLeadSize = 3 * sizeof(int32_t);

// Narrows a count or raises: 32,767 tables fit the 16-bit field, 32,768 do not.
template <class Integer>
Integer Stored(size_t count, std::string_view what) {
  if (!std::in_range<Integer>(count)) Fail("{} {} are too many for a table file", count, what);
  return static_cast<Integer>(count);
}

void WriteMasks(const XMask& mask, ByteWriter& bytes) {
  ValueWriter(bytes, mask).Write(mask.MaskCount());
  for (uint8_t i = 0; i < mask.MaskCount(); ++i) {
    // XOR undoes itself, so `DataLoader::ReadMasks` gets the masks back with the same two keys.
    bytes.Write(mask.MaskInt(i) ^ settings::kTableMaskIntKey);
    bytes.Write(mask.MaskLong(i) ^ settings::kTableMaskLongKey);
  }
}

void WriteRecord(const RecordType& type, const void* record, ValueWriter writer) {
  if (!record) Fail("the record is absent");
  // The order has to be that of `DObject::OfRecord`, because the reader matches values to fields
  // by position.
  for (const RecordField& field : type.fields) {
    ReadAt(field.name, [&] { field.type->write(writer, field.In(record)); });
  }
}

void WriteTable(const ConfigFile::ConfigObject& table, const XMask& mask, ByteWriter& directory, ByteWriter& values) {
  DObject::OfRecord(*table.type, table.postfix).SerializeDesc(directory);
  directory.Write(CountOf(table.records));
  for (const auto& entry : table.records) {
    // Offsets count from the start of the values, not of the file: a record written from 100 to
    // 130 gets offset 100 and size 30.
    const auto offset = Stored<int32_t>(values.Pos(), "bytes");
    ReadAt(fmt::format("id {}", entry.first), [&] { WriteRecord(*table.type, entry.second.get(), {values, mask}); });
    directory.Write(DataDescribe{entry.first, offset, Stored<int32_t>(values.Pos(), "bytes") - offset});
  }
}

}  // namespace

void ConfigFile::AddObject(const RecordType& type, ConfigTable<void> records, std::string postfix) {
  _configObjects.push_back({&type, std::move(records), std::move(postfix)});
}

Bytes ConfigFile::ToBytes() const {
  const XMask mask(kMaskCount);
  ByteWriter directory;
  ByteWriter values;
  WriteMasks(mask, directory);
  directory.Write(Stored<int16_t>(_configObjects.size(), "tables"));
  std::set<std::string> keys;
  for (const ConfigObject& table : _configObjects) {
    // The loader finds tables by this joined key, so `Foo1` without a postfix clashes with `Foo`
    // and postfix 1.
    const std::string key = std::string(table.type->name) + table.postfix;
    if (!keys.insert(key).second) Fail("the table {} is there twice", key);
    ReadAt(key, [&] { WriteTable(table, mask, directory, values); });
  }

  ByteWriter file;
  file.Write(kTableFileMagic);
  file.Write(Stored<int32_t>(kLeadSize + directory.Pos(), "bytes"));
  file.Write(Stored<int32_t>(values.Pos(), "bytes"));
  file.WriteBytes(directory.Take());
  file.WriteBytes(values.Take());
  return file.Take();
}

bool ConfigFile::Serialize(const std::filesystem::path& path) const {
  try {
    // The bytes are complete before the file is touched, so a table that cannot be stored changes
    // nothing on disk.
    Files::Write(path, ToBytes());
    return true;
  } catch (const Error& error) {
    Log::Error("The configuration tables cannot be written: {}", error.what());
    return false;
  }
}

}  // namespace darbi

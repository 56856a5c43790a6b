#include "foundation/config/file/data_loader.h"

#include "build_settings.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "foundation/config/file/values.h"

namespace darbi {
namespace {

constexpr int kMostMasks = 63;

}  // namespace

DataObject DataObject::ReadDesc(ByteReader& directory) {
  DataObject table;
  table._object = DObject::DeserializeDesc(directory);
  if (table._object.code != ValueType::Object) Fail("a table does not hold records");
  table._type = table._object.FindType();
  for (size_t i = 0; i < table._object.parts.size(); ++i) {
    const RecordField* field = table._type->FindField(table._object.fieldNames[i]);
    table._targets.push_back({field, field && field->type->describe() == table._object.parts[i]});
  }

  const int64_t count = std::max(directory.Read<int32_t>(), 0);
  ByteReader index(directory.ReadBytes(count * static_cast<int64_t>(sizeof(DataDescribe))));
  table._dataDescribe.reserve(count);
  while (index.Remaining() > 0) {
    const auto entry = index.Read<DataDescribe>();
    if (!table._dataDescribe.TryAdd(entry.Id, entry)) Fail("{} has the id {} twice", table.Name(), entry.Id);
  }
  return table;
}

ConfigRef<void> DataObject::ReadObject(ValueReader& values) const {
  const std::shared_ptr<void> record = Require(_type, "the record type").create();
  for (size_t i = 0; i < _targets.size(); ++i) {
    ReadAt(_object.fieldNames[i], [&] {
      const RecordField* field = _targets[i].field;
      if (!field) return values.Skip(_object.parts[i]);
      if (!_targets[i].isSameType) Fail("the file stores it as another type");
      field->type->read(values, field->In(record.get()));
    });
  }
  return record;
}

DataLoader& DataLoader::Instance() { return Global<DataLoader>(); }

void DataLoader::Dispose() { Instance() = DataLoader(); }

bool DataLoader::Load(const std::filesystem::path& path) {
  return Attempt([&] { return Files::Read(path); });
}

bool DataLoader::LoadBytes(Bytes file) {
  return Attempt([&] { return std::move(file); });
}

bool DataLoader::Attempt(const std::function<Bytes()>& fetch) {
  *this = DataLoader();
  try {
    Parse(fetch());
    return true;
  } catch (const std::exception& error) {
    *this = DataLoader();
    Log::Error("The configuration tables cannot be loaded: {}", error.what());
    return false;
  }
}

void DataLoader::Parse(Bytes file) {
  ByteReader bytes(file);
  if (bytes.Read<int32_t>() != kTableFileMagic) Fail("this is no table file");
  const int64_t valuesOffset = bytes.Read<int32_t>();
  const int64_t valuesSize = bytes.Read<int32_t>();
  ReadMasks(bytes);
  const auto headerSize = static_cast<int64_t>(file.size() - bytes.Remaining());
  ReadDirectory(ByteReader(bytes.ReadBytes(valuesOffset - headerSize)));
  bytes.ReadBytes(valuesSize);

  file.resize(valuesOffset + valuesSize);
  file.erase(0, valuesOffset);
  _values = std::move(file);
}

void DataLoader::ReadMasks(ByteReader& bytes) {
  if (bytes.Read<ValueType>() != ValueType::Byte) Fail("the number of masks is missing");
  const auto count = bytes.Read<uint8_t>();
  if (count > kMostMasks) Fail("{} masks are too many", count);
  _mask = XMask(count);
  for (uint8_t i = 0; i < count; ++i) {
    const int32_t intEntry = bytes.Read<int32_t>() ^ settings::kTableMaskIntKey;
    _mask.SetMask(i, intEntry, bytes.Read<int64_t>() ^ settings::kTableMaskLongKey);
  }
}

void DataLoader::ReadDirectory(ByteReader directory) {
  for (int left = directory.Read<int16_t>(); left > 0; --left) {
    DataObject table = DataObject::ReadDesc(directory);
    const std::string key = table.Name();
    if (!_objects.TryAdd(key, std::move(table))) Fail("the table {} is there twice", key);
  }
}

const DataObject* DataLoader::FindTable(const RecordType& type, std::string_view postfix) const {
  // Reused: a row that the tables lack is looked for again each time it is asked for, in some views every frame.
  thread_local std::string key;
  key.assign(type.name).append(postfix);
  const DataObject* table = _objects.Find(key);
  // A name and a postfix can spell the key of another type's table.
  return table && table->Type() == &type ? table : nullptr;
}

ConfigRef<void> DataLoader::Decode(const DataObject& table, const DataDescribe& entry) const {
  ByteReader bytes(_values);
  bytes.ReadBytes(entry.Offset);
  ValueReader values(bytes.ReadBytes(static_cast<int64_t>(bytes.Remaining())), _mask);
  return table.ReadObject(values);
}

ConfigRef<void> DataLoader::TryDecode(const DataObject& table, const DataDescribe& entry) const {
  try {
    return Decode(table, entry);
  } catch (const Error&) {
    return nullptr;
  }
}

ConfigRef<void> DataLoader::LoadConfig(const RecordType& type, int id, std::string_view postfix) const {
  const DataObject* table = FindTable(type, postfix);
  const DataDescribe* entry = table ? table->Index().Find(id) : nullptr;
  return entry ? TryDecode(*table, *entry) : nullptr;
}

ConfigRef<void> DataLoader::RequireConfig(const RecordType& type, int id, std::string_view postfix) const {
  const DataObject* table = FindTable(type, postfix);
  const DataDescribe* entry = table ? table->Index().Find(id) : nullptr;
  if (!entry) Fail("{}{} has no row {}", type.name, postfix, id);
  return ReadAt(fmt::format("{} row {}", table->Name(), id), [&] { return Decode(*table, *entry); });
}

std::optional<ConfigTable<void>> DataLoader::LoadConfigAll(const RecordType& type, std::string_view postfix) const {
  const DataObject* table = FindTable(type, postfix);
  if (!table) return std::nullopt;
  ConfigTable<void> records;
  for (const auto& [id, entry] : table->Index()) {
    if (ConfigRef<void> record = TryDecode(*table, entry)) records.Set(id, std::move(record));
  }
  return records;
}

}  // namespace darbi

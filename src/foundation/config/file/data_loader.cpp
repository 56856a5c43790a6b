/*
 * Loads a table file and decodes single records from it on demand. A load goes through `Attempt`,
 * which clears the old state, and `Parse`, which reads header, masks, directory and values in the
 * file's order through one shared buffer. Masks and directory are copied out of that buffer, while
 * the values stay in it as a view. Lookups then go from type and postfix to a table, from the id
 * to an offset, and from there to a new record.
 */
#include "foundation/config/file/data_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "build_settings.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "foundation/config/file/values.h"

namespace darbi {
namespace {

constexpr int kMostMasks = 63;
/// Magic, value offset, value size, and the tagged number of masks.
constexpr int64_t kHeaderSize = 14;
/// A mask's two entries.
constexpr int64_t kMaskSize = 12;

}  // namespace

// Consumes one table's descriptor and index, leaving the reader at the next table. Stored fields
// are matched to the game's here, once, so that decoding a record needs no search by name.
DataObject DataObject::ReadDesc(ByteReader& directory) {
  DataObject table;
  table._object = DObject::DeserializeDesc(directory);
  if (table._object.code != ValueType::Object) Fail("a table does not hold records");
  table._type = table._object.FindType();
  for (size_t i = 0; i < table._object.parts.size(); ++i) {
    // The type cannot be null here: `DeserializeDesc` raises for a record with fields and no known
    // type, and without fields the loop does not run.
    const RecordField* field = table._type->FindField(table._object.fieldNames[i]);
    // Compares whole descriptors, inner types included. A mismatch does not fail the load, only
    // the decoding of a record.
    table._targets.push_back({field, field && field->type->describe() == table._object.parts[i]});
  }

  // A negative count reads as an empty table. The product is taken in 64 bits, because
  // 2,147,483,647 entries of 12 bytes would overflow 32.
  const int64_t count = std::max(directory.Read<int32_t>(), 0);
  ByteReader index(directory.ReadBytes(count * static_cast<int64_t>(sizeof(DataDescribe))));
  // Reserved only after `ReadBytes` has shown that the entries are really there, so a false count
  // cannot ask for much memory.
  table._dataDescribe.reserve(count);
  while (index.Remaining() > 0) {
    const auto entry = index.Read<DataDescribe>();
    if (!table._dataDescribe.TryAdd(entry.Id, entry)) Fail("{} has the id {} twice", table.Name(), entry.Id);
  }
  return table;
}

// Reads the stored fields in the file's order. Fields that the file lacks keep what `create` gave
// them.
ConfigRef<void> DataObject::ReadObject(ValueReader& values) const {
  const std::shared_ptr<void> record = Require(_type, "the record type").create();
  for (size_t i = 0; i < _targets.size(); ++i) {
    ReadAt(_object.fieldNames[i], [&] {
      const RecordField* field = _targets[i].field;
      // A skipped value still has to be consumed by its stored type, or the next field would start
      // at the wrong byte.
      if (!field) return values.Skip(_object.parts[i]);
      if (!_targets[i].isSameType) Fail("the file stores it as another type");
      field->type->read(values, field->In(record.get()));
    });
  }
  return record;
}

DataLoader& DataLoader::Instance() { return Global<DataLoader>(); }

// Unlike `Reset`, this also gives back the buffer.
void DataLoader::Dispose() { Instance() = DataLoader(); }

bool DataLoader::Load(const std::filesystem::path& path) {
  return Attempt([&] {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) Fail("cannot read {}: {}", path.string(), error.message());
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) Fail("cannot read {}: {}", path.string(), std::error_code(errno, std::generic_category()).message());
    Parse(static_cast<int64_t>(size), [&](std::span<char> to) {
      const size_t count = std::fread(to.data(), 1, to.size(), file.get());
      // A short read alone is no failure, since the file may simply end; `Parse` decides whether
      // that part had to be whole.
      if (count < to.size() && std::ferror(file.get())) Fail("cannot read all of {}", path.string());
      return count;
    });
  });
}

bool DataLoader::LoadBytes(Bytes file) {
  return Attempt([&] {
    // Shrinks with each call, so every part continues where the last one stopped. The bytes are
    // copied into the buffer, so `file` need not outlive the call.
    std::string_view rest = file;
    Parse(std::ssize(file), [&](std::span<char> to) {
      const size_t count = std::min(to.size(), rest.size());
      std::memcpy(to.data(), rest.data(), count);
      rest.remove_prefix(count);
      return count;
    });
  });
}

bool DataLoader::Attempt(const std::function<void()>& load) {
  // The old file has to go first, because the new one is read over its values in the same buffer.
  // A failed load therefore cannot fall back to it.
  Reset();
  try {
    load();
    return true;
  } catch (const std::bad_alloc&) {
    // That says nothing about the file, which is not to be taken for damaged.
    Reset();
    throw;
  } catch (const std::exception& error) {
    // Drops whatever tables and masks were read before the failure.
    Reset();
    Log::Error("The configuration tables cannot be loaded: {}", ExceptionText(error));
    return false;
  }
}

void DataLoader::Reset() {
  // The view goes together with the tables whose offsets point into it; the next read may
  // overwrite or free those bytes.
  _objects = {};
  _values = {};
  _mask = XMask(0);
}

void DataLoader::Parse(int64_t fileSize, const ReadFunction& read) {
  int64_t left = fileSize;
  // Each part is one read into the front of the buffer, which the next read replaces; the values stay there. A read
  // asks for no more than the file has left, so a header that claims more allocates nothing for it.
  const auto readPart = [&](int64_t count, std::string_view part) {
    // Also catches an offset that lies before the directory, which makes the computed length
    // negative.
    if (count < 0) Fail("the header gives {} a length of {}", part, count);
    const std::string_view bytes = _buffer.Read(read, static_cast<size_t>(std::min(count, left)));
    left -= std::ssize(bytes);
    return bytes;
  };
  const auto readWholePart = [&](int64_t count, std::string_view part) {
    const std::string_view bytes = readPart(count, part);
    if (std::ssize(bytes) != count) Fail("the file ends within {}", part);
    return bytes;
  };

  ByteReader header(readWholePart(kHeaderSize, "the header"));
  if (header.Read<int32_t>() != kTableFileMagic) Fail("this is no table file");
  const int64_t valuesOffset = header.Read<int32_t>();
  const int64_t valuesSize = header.Read<int32_t>();
  if (header.Read<ValueType>() != ValueType::Byte) Fail("the number of masks is missing");
  const int64_t maskCount = header.Read<uint8_t>();
  if (maskCount > kMostMasks) Fail("{} masks are too many", maskCount);

  // Each part has to be used up before the next read replaces it. With 16 masks, header and masks
  // take 14 + 192 = 206 bytes, so a value offset of 1,000 leaves 794 for the directory.
  ReadMasks(ByteReader(readWholePart(kMaskSize * maskCount, "the masks")), static_cast<int>(maskCount));
  // The directory is parsed from what the file holds of it, so only a table that the file cuts short fails the load.
  ReadDirectory(ByteReader(readPart(valuesOffset - kHeaderSize - kMaskSize * maskCount, "the directory")));
  // This has to stay the last read, as the view lasts only until the next one.
  _values = readWholePart(valuesSize, "the values");
}

void DataLoader::ReadMasks(ByteReader masks, int count) {
  _mask = XMask(count);
  for (int i = 0; i < count; ++i) {
    // Read in a statement of its own: as two arguments of one call, the two reads could happen in
    // either order and mix up the entries.
    const int32_t intEntry = masks.Read<int32_t>() ^ settings::kTableMaskIntKey;
    _mask.SetMask(i, intEntry, masks.Read<int64_t>() ^ settings::kTableMaskLongKey);
  }
}

void DataLoader::ReadDirectory(ByteReader directory) {
  // A count of zero or less gives a file without tables.
  for (int left = directory.Read<int16_t>(); left > 0; --left) {
    DataObject table = DataObject::ReadDesc(directory);
    const std::string key = table.Name();
    if (!_objects.TryAdd(key, std::move(table))) Fail("the table {} is there twice", key);
  }
}

// Null also for a table whose type the game lacks: it loads when it has no fields, but its null
// type equals no `type` asked for.
const DataObject* DataLoader::FindTable(const RecordType& type, std::string_view postfix) const {
  // Reused: a row that the tables lack is looked for again each time it is asked for, in some views every frame.
  thread_local std::string key;
  key.assign(type.name).append(postfix);
  const DataObject* table = _objects.Find(key);
  // A name and a postfix can spell the key of another type's table.
  return table && table->Type() == &type ? table : nullptr;
}

// An offset that is negative or beyond the values raises in `ReadBytes`. The reader gets
// everything from the offset on, and the record ends with its last stored field.
ConfigRef<void> DataLoader::Decode(const DataObject& table, const DataDescribe& entry) const {
  ByteReader bytes(_values);
  bytes.ReadBytes(entry.Offset);
  ValueReader values(bytes.ReadBytes(static_cast<int64_t>(bytes.Remaining())), _mask);
  return table.ReadObject(values);
}

// Turns a decoding error into null without logging it. Other exceptions, such as a lack of memory,
// pass through.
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
  // Uses `Decode` rather than `TryDecode`, so that the reason survives and gains the table and the
  // id.
  return ReadAt(fmt::format("{} row {}", table->Name(), id), [&] { return Decode(*table, *entry); });
}

// No table and an empty table are different answers, nothing and an empty map. Records that fail
// to decode are left out, so the result can be shorter than the index.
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

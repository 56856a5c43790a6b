#pragma once

#include <filesystem>
#include <optional>

#include "foundation/config/file/descriptor.h"
#include "foundation/config/file/layout.h"

namespace darbi {

/// One table of a loaded file: what its records look like, and where each lies.
class DataObject {
 public:
  /// Reads one entry of the file's directory.
  static DataObject ReadDesc(ByteReader& directory);

  /// The table's key: its record type's name and its postfix.
  std::string Name() const { return _object.name + _object.postfix; }
  /// Null for a type that the game does not have.
  const RecordType* Type() const { return _type; }
  /// In the file's order.
  const OrderedMap<int, DataDescribe>& Index() const { return _dataDescribe; }

  /// Raises with the name of the field that cannot be read.
  ConfigRef<void> ReadObject(ValueReader& values) const;

 private:
  /// Where one stored field goes. One that the game lacks is skipped, so that an old client can read a newer file.
  struct Target {
    const RecordField* field = nullptr;
    bool isSameType = false;
  };

  DObject _object;
  const RecordType* _type = nullptr;
  std::vector<Target> _targets;
  OrderedMap<int, DataDescribe> _dataDescribe;
};

/// The reader of the table file. It keeps the file's values in memory, and decodes a record each time that it is asked
/// for. The file is read in four parts, each into the front of one buffer, which the values then fill.
class DataLoader {
 public:
  static DataLoader& Instance();
  /// Forgets the loaded file.
  static void Dispose();

  /// Each replaces what was loaded. A failure logs one error and leaves nothing loaded.
  bool Load(const std::filesystem::path& path);
  bool LoadBytes(Bytes file);

  /// The memory kept for reading the file, which the next load reuses.
  size_t BufferCapacity() const { return _buffer.Capacity(); }

  /// Null when the table or the id is not there, or the record cannot be decoded.
  ConfigRef<void> LoadConfig(const RecordType& type, int id, std::string_view postfix = {}) const;
  template <Record T>
  ConfigRef<T> LoadConfig(int id, std::string_view postfix = {}) const {
    return std::static_pointer_cast<const T>(LoadConfig(RecordTypeOf<T>(), id, postfix));
  }

  /// As `LoadConfig`, but raises with the table, the id and the reason instead of answering null.
  ConfigRef<void> RequireConfig(const RecordType& type, int id, std::string_view postfix = {}) const;

  /// Every record that can be decoded, in the file's order; none when there is no such table.
  std::optional<ConfigTable<void>> LoadConfigAll(const RecordType& type, std::string_view postfix = {}) const;

 private:
  bool Attempt(const std::function<void()>& load);
  /// Forgets the file, but keeps the buffer for the next.
  void Reset();
  void Parse(int64_t fileSize, const ReadFunction& read);
  void ReadMasks(ByteReader masks, int count);
  void ReadDirectory(ByteReader directory);
  const DataObject* FindTable(const RecordType& type, std::string_view postfix) const;
  ConfigRef<void> Decode(const DataObject& table, const DataDescribe& entry) const;
  ConfigRef<void> TryDecode(const DataObject& table, const DataDescribe& entry) const;

  OrderedMap<std::string, DataObject> _objects;
  ByteBuffer _buffer;
  /// The front of the buffer.
  std::string_view _values;
  XMask _mask{0};
};

}  // namespace darbi

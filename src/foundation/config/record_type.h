#pragma once

#include <span>
#include <string_view>

#include "foundation/config/record.h"

namespace darbi {

struct DObject;
class ValueReader;
class ValueWriter;

/// All that the table file and JSON need to know of one C++ type of field.
struct FieldType {
  DObject (*describe)();
  void (*read)(ValueReader& reader, void* value);
  void (*write)(ValueWriter& writer, const void* value);
  void (*readJson)(const Json& json, void* value);
  Json (*writeJson)(const void* value);
};

struct RecordField {
  std::string_view name;
  const FieldType* type;
  size_t offset;

  void* In(void* record) const { return static_cast<std::byte*>(record) + offset; }
  const void* In(const void* record) const { return static_cast<const std::byte*>(record) + offset; }
};

/// A record type as data, made from its field list. Reading, writing and caching work on this, so they are compiled
/// once and not once for each of a hundred types.
struct RecordType {
  std::string_view name;
  /// Its place in `AllRecordTypes`.
  size_t index;
  std::vector<RecordField> fields;
  /// A new record with every field at its default.
  std::shared_ptr<void> (*create)();

  /// Null when there is none.
  const RecordField* FindField(std::string_view fieldName) const;
  int IdOf(const void* record) const { return *static_cast<const int*>(fields.front().In(record)); }
};

/// The `GameRecords` in their order, and then the others.
std::span<const RecordType> AllRecordTypes();

/// Null when there is none.
const RecordType* FindRecordType(std::string_view name);

template <Record T>
const RecordType& RecordTypeOf() {
  static const RecordType& type = Require(FindRecordType(RecordName<T>()), RecordName<T>());
  return type;
}

}  // namespace darbi

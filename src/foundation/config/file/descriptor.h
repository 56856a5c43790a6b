#pragma once

#include <string>
#include <vector>

#include "foundation/config/file/byte_buffer.h"
#include "foundation/config/record_type.h"

namespace darbi {

/// The byte that names a type in a descriptor, and that stands before a stored value.
enum class ValueType : uint8_t {
  Unknown,
  Byte,
  Short,
  Int,
  Long,
  Float,
  Double,
  String,
  Array,
  Dictionary,
  Object,
  /// Stands in place of an absent value; it is no type.
  Null,
  Boolean,
  XInt32,
  XInt64,
  XFloat,
  XDouble,
};

/// How a table file describes the type of a value.
struct DObject {
  ValueType code = ValueType::Unknown;
  /// A list's element, a map's key and value, or a record's fields.
  std::vector<DObject> parts;

  // Of a record only.
  std::string name;
  std::string nameSpace;
  std::string postfix;
  /// One for each of `parts`.
  std::vector<std::string> fieldNames;

  static DObject OfRecord(const RecordType& type, std::string postfix);

  /// Raises for a malformed descriptor, and for a record with fields whose type the game does not have.
  static DObject DeserializeDesc(ByteReader& bytes, int depth = 0);
  /// Raises for a record with more fields than a byte can count.
  void SerializeDesc(ByteWriter& bytes) const;

  /// The game's type of this record, or null.
  const RecordType* FindType() const { return nameSpace.empty() ? FindRecordType(name) : nullptr; }

  bool operator==(const DObject& other) const = default;
};

}  // namespace darbi

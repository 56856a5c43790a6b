/*
 * Converts type descriptions between the game's record types, `DObject` trees and the bytes of a
 * file's directory. Reading and writing both recurse, a type's code coming before its inner types,
 * so the two have to change together.
 */
#include "foundation/config/file/descriptor.h"

#include <utility>

#include "engine/base/text.h"

namespace darbi {
namespace {

/// Values nest no deeper than their descriptors, so this bounds the reading of both.
constexpr int kMaxDepth = 64;

void ReadRecordDesc(DObject& record, ByteReader& bytes, int depth) {
  record.name = bytes.ReadBlock();
  record.nameSpace = bytes.ReadBlock();
  record.postfix = bytes.ReadBlock();
  const int fieldCount = bytes.Read<uint8_t>();
  // Needs the name and the namespace, so it comes after both. A record without fields passes even
  // when its type is unknown.
  if (fieldCount > 0 && !record.FindType()) Fail("there is no record type \"{}\"", Text::ValidUtf8(record.name));
  for (int i = 0; i < fieldCount; ++i) {
    record.fieldNames.emplace_back(bytes.ReadBlock());
    record.parts.push_back(DObject::DeserializeDesc(bytes, depth + 1));
  }
}

}  // namespace

// Leaves the namespace empty, without which `FindType` would not find the type again. The fields
// keep the type's order, in which the values are written too.
DObject DObject::OfRecord(const RecordType& type, std::string postfix) {
  DObject record{.code = ValueType::Object, .name = std::string(type.name), .postfix = std::move(postfix)};
  for (const RecordField& field : type.fields) {
    record.fieldNames.emplace_back(field.name);
    record.parts.push_back(field.type->describe());
  }
  return record;
}

DObject DObject::DeserializeDesc(ByteReader& bytes, int depth) {
  // The outermost type has depth 0, so 64 is still read and 65 raises. Without a bound, a long run
  // of list codes would recurse once per byte.
  if (depth > kMaxDepth) Fail("a type is nested more than {} deep", kMaxDepth);
  DObject type{.code = bytes.Read<ValueType>()};
  // Any byte can arrive as a code; `XDouble` is 16, so 17 and above are refused here.
  if (type.code == ValueType::Unknown || type.code == ValueType::Null || type.code > ValueType::XDouble) {
    Fail("{} is no type code", static_cast<int>(type.code));
  }
  if (type.code == ValueType::Object) ReadRecordDesc(type, bytes, depth);
  // The code alone tells how many types follow, so no count is stored: a list of `Int` is the
  // bytes 8, 3, and a map from `Int` to `String` is 9, 3, 7.
  const int innerTypes = type.code == ValueType::Array ? 1 : type.code == ValueType::Dictionary ? 2 : 0;
  for (int i = 0; i < innerTypes; ++i) type.parts.push_back(DeserializeDesc(bytes, depth + 1));
  return type;
}

void DObject::SerializeDesc(ByteWriter& bytes) const {
  const bool isRecord = code == ValueType::Object;
  bytes.Write(code);
  if (isRecord) {
    // Cast to a byte, 256 fields would become 0, and the reader would take the first field for
    // whatever follows the record.
    if (!std::in_range<uint8_t>(parts.size())) Fail("{} has {} fields, which is too many", name, parts.size());
    bytes.WriteBlock(name);
    bytes.WriteBlock(nameSpace);
    bytes.WriteBlock(postfix);
    bytes.Write(static_cast<uint8_t>(parts.size()));
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (isRecord) bytes.WriteBlock(fieldNames[i]);
    parts[i].SerializeDesc(bytes);
  }
}

}  // namespace darbi

/*
 * Moves single values between C++ variables and the tagged bytes of a table file. The read of a
 * single value checks the tag first and takes the bytes behind it only when the value is present.
 * `Skip` walks the same layout by a type's description, so a change to how a value is stored has
 * to reach it too.
 */
#include "foundation/config/file/values.h"

#include "engine/base/text.h"

namespace darbi {

bool ValueReader::ReadTag(ValueType wanted) {
  const auto tag = _bytes.Read<ValueType>();
  if (tag != wanted && tag != ValueType::Null) {
    Fail("a value is tagged {} instead of {}", static_cast<int>(tag), static_cast<int>(wanted));
  }
  return tag == wanted;
}

int ValueReader::ReadCount() {
  const auto count = _bytes.Read<int32_t>();
  // Every value takes a byte at least.
  if (std::cmp_greater(count, _bytes.Remaining())) Fail("{} values cannot be in {} bytes", count, _bytes.Remaining());
  return count;
}

void ValueReader::Read(bool& value) {
  if (ReadTag(ValueType::Byte)) value = _bytes.Read<uint8_t>() != 0;
}

void ValueReader::Read(std::string& key) {
  // Read through a `TableText`, which tells an absent key from an empty one.
  TableText text;
  Read(text);
  if (text.IsAbsent()) Fail("a key is absent");
  key = std::move(text);
}

void ValueReader::Read(TableText& text) {
  if (ReadTag(ValueType::String)) text = TableText(Text::ValidUtf8(_bytes.ReadBlock()));
}

template <class T>
void ValueReader::Discard() {
  T value{};
  Read(value);
}

void ValueReader::Skip(const DObject& type) {
  switch (type.code) {
    case ValueType::Boolean:
    case ValueType::Byte:
      return Discard<uint8_t>();
    case ValueType::Short:
      return Discard<int16_t>();
    case ValueType::Int:
      return Discard<int32_t>();
    case ValueType::Long:
      return Discard<int64_t>();
    case ValueType::Float:
      return Discard<float>();
    case ValueType::Double:
      return Discard<double>();
    case ValueType::String:
      return Discard<TableText>();
    case ValueType::XInt32:
    case ValueType::XFloat:
      // A protected float has the tag, width and mask index of a protected 32-bit integer, so one
      // read passes over both.
      return Discard<XInt32>();
    case ValueType::XInt64:
    case ValueType::XDouble:
      return Discard<XInt64>();
    default:
      break;
  }
  const bool isRecord = type.code == ValueType::Object;
  // A record has no count, and its parts are passed over once. A map of 2 entries has the parts
  // key and value, which makes 4 calls.
  for (int left = isRecord ? 1 : ReadCount(); left > 0; --left) {
    for (const DObject& part : type.parts) {
      if (!isRecord && part.code == ValueType::Object) Fail("a list or a map cannot hold records");
      Skip(part);
    }
  }
}

void ValueWriter::Write(bool value) { Write<uint8_t>(value); }

void ValueWriter::Write(const std::string& text) {
  _bytes.Write(ValueType::String);
  _bytes.WriteBlock(text);
}

void ValueWriter::Write(const TableText& text) {
  if (text.IsAbsent()) return _bytes.Write(ValueType::Null);
  // The cast picks the overload for plain strings; without it this method would call itself.
  Write(static_cast<const std::string&>(text));
}

}  // namespace darbi

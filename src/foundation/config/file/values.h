#pragma once

#include "foundation/config/file/descriptor.h"

// How values are stored in a table file.
//
// A single value is a tag and its bytes, or `ValueType::Null` alone. Floats, doubles and texts are blocks; a flag is
// tagged as a byte; a protected number is tagged as the integer of its width, masked, and followed by its mask's index.
// A list or a map is an untagged 32-bit count and then its values.
namespace darbi {

/// Each read raises when the bytes are not a value of that type. An absent value leaves the target as it is.
class ValueReader {
 public:
  ValueReader(std::string_view bytes, const XMask& mask) : _bytes(bytes), _mask(mask) {}

  void Read(bool& value);
  void Read(std::string& key);
  void Read(TableText& text);

  template <PlainNumber T>
  void Read(T& value);
  template <class T>
  void Read(Protected<T>& value);

  template <class T>
  void Read(std::vector<T>& list) {
    list.clear();
    for (int left = ReadCount(); left > 0; --left) Read(list.emplace_back());
  }

  template <class Key, class Value>
  void Read(OrderedMap<Key, Value>& map) {
    map.Clear();
    for (int left = ReadCount(); left > 0; --left) {
      Key key{};
      Read(key);
      if (map.Contains(key)) Fail("the key {} is repeated", key);
      Read(map.GetOrAdd(key));
    }
  }

  /// Passes over a value that nothing wants.
  void Skip(const DObject& type);

 private:
  /// Answers false for an absent value.
  bool ReadTag(ValueType wanted);
  int ReadCount();
  template <class T>
  void Discard();

  ByteReader _bytes;
  const XMask& _mask;
};

class ValueWriter {
 public:
  ValueWriter(ByteWriter& bytes, const XMask& mask) : _bytes(bytes), _mask(mask) {}

  void Write(bool value);
  void Write(const std::string& text);
  void Write(const TableText& text);

  template <PlainNumber T>
  void Write(T value);
  template <class T>
  void Write(Protected<T> value);

  template <class T>
  void Write(const std::vector<T>& list) {
    _bytes.Write(CountOf(list));
    for (const T& element : list) Write(element);
  }

  template <class Key, class Value>
  void Write(const OrderedMap<Key, Value>& map) {
    _bytes.Write(CountOf(map));
    for (const auto& [key, value] : map) {
      Write(key);
      Write(value);
    }
  }

 private:
  ByteWriter& _bytes;
  const XMask& _mask;
};

/// The code of a type that is no list or map.
template <class T>
constexpr ValueType CodeOf() {
  if (std::same_as<T, uint8_t>) return ValueType::Byte;
  if (std::same_as<T, int16_t>) return ValueType::Short;
  if (std::same_as<T, int32_t>) return ValueType::Int;
  if (std::same_as<T, int64_t>) return ValueType::Long;
  if (std::same_as<T, float>) return ValueType::Float;
  if (std::same_as<T, double>) return ValueType::Double;
  if (std::derived_from<T, std::string>) return ValueType::String;
  if (std::same_as<T, bool>) return ValueType::Boolean;
  if (std::same_as<T, XInt32>) return ValueType::XInt32;
  if (std::same_as<T, XInt64>) return ValueType::XInt64;
  if (std::same_as<T, XFloat>) return ValueType::XFloat;
  if (std::same_as<T, XDouble>) return ValueType::XDouble;
  return ValueType::Unknown;
}

template <class T>
DObject DescribeValue() {
  if constexpr (CodeOf<T>() != ValueType::Unknown) {
    return {CodeOf<T>()};
  } else if constexpr (requires { typename T::mapped_type; }) {
    return {ValueType::Dictionary, {DescribeValue<typename T::key_type>(), DescribeValue<typename T::mapped_type>()}};
  } else {
    return {ValueType::Array, {DescribeValue<typename T::value_type>()}};
  }
}

template <PlainNumber T>
void ValueReader::Read(T& value) {
  if (!ReadTag(CodeOf<T>())) return;
  // What a block holds beyond the number is ignored.
  value = std::floating_point<T> ? ByteReader(_bytes.ReadBlock()).Read<T>() : _bytes.Read<T>();
}

template <class T>
void ValueReader::Read(Protected<T>& value) {
  using Bits = typename Protected<T>::Bits;
  if (!ReadTag(CodeOf<Bits>())) return;
  const auto masked = _bytes.Read<Bits>();
  value = std::bit_cast<T>(_mask.Apply(_bytes.Read<uint8_t>(), masked));
}

template <PlainNumber T>
void ValueWriter::Write(T value) {
  _bytes.Write(CodeOf<T>());
  if (std::floating_point<T>) _bytes.Write<int16_t>(sizeof value);
  _bytes.Write(value);
}

template <class T>
void ValueWriter::Write(Protected<T> value) {
  const uint8_t index = _mask.NewMask();
  Write(_mask.Apply(index, std::bit_cast<typename Protected<T>::Bits>(value.GetRawValue())));
  _bytes.Write(index);
}

}  // namespace darbi

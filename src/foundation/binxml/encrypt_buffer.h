#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/files.h"

namespace darbi {

/// The bytes of a binary XML package and a cursor. Numbers are little-endian; the operations that end in `Value` are
/// plain and the others apply the package's mask. A read answers false when its bytes are not there.
class EncryptBuffer {
 public:
  static constexpr int BufferStepSize = 2097152;

  /// With a random mask.
  EncryptBuffer();
  explicit EncryptBuffer(int32_t mask) : _maskValue(mask) {}

  /// These log a file's error and answer false. `Write` stores the bytes before the cursor.
  bool Read(const std::filesystem::path& fileName);
  bool Write(const std::filesystem::path& fileName) const;
  std::string_view Written() const { return std::string_view(_buffer).substr(0, _pos); }

  int Pos() const { return _pos; }
  int Size() const { return _size; }
  /// Answers false, and stays, for a position outside the valid bytes.
  bool Seek(int pos);
  /// Makes room for that many bytes at the cursor.
  void EnsureCapability(int size);

  bool ReadShortValue(int16_t& value) { return ReadNumber(value, 0); }
  bool ReadShort(int16_t& value) { return ReadNumber(value, _maskValue); }
  bool ReadIntValue(int32_t& value) { return ReadNumber(value, 0); }
  bool ReadInt(int32_t& value) { return ReadNumber(value, _maskValue); }
  bool ReadLongValue(int64_t& value) { return ReadNumber(value, 0); }
  bool ReadLong(int64_t& value) { return ReadNumber(value, _maskValue); }
  bool ReadByteArrayValue(Bytes& bytes);
  bool ReadStringValue(std::string& text);
  /// Text is never masked.
  bool ReadString(std::string& text) { return ReadStringValue(text); }
  bool ReadMask();

  void WriteShortValue(int16_t value) { WriteNumber(value, sizeof(value)); }
  void WriteShort(int16_t value) { WriteNumber(value ^ _maskValue, sizeof(value)); }
  void WriteIntValue(int32_t value) { WriteNumber(value, sizeof(value)); }
  void WriteInt(int32_t value) { WriteNumber(value ^ _maskValue, sizeof(value)); }
  void WriteLongValue(int64_t value) { WriteNumber(value, sizeof(value)); }
  void WriteLong(int64_t value) { WriteNumber(value ^ _maskValue, sizeof(value)); }
  /// These raise for more than 32,767 bytes.
  void WriteByteArrayValue(std::string_view bytes);
  void WriteStringValue(std::string_view text) { WriteByteArrayValue(text); }
  void WriteString(std::string_view text) { WriteByteArrayValue(text); }
  void WriteMask();

 private:
  template <class Integer>
  bool ReadNumber(Integer& value, int64_t mask) {
    if (_size - _pos < static_cast<int>(sizeof(value))) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(value); ++i) bits |= uint64_t{static_cast<uint8_t>(_buffer[_pos++])} << 8 * i;
    value = static_cast<Integer>(bits ^ static_cast<uint64_t>(mask));
    return true;
  }
  void WriteNumber(int64_t value, size_t byteCount);
  void WriteBytes(std::string_view bytes);

  /// Empty until the first write, so that reading a package does not pay for a step.
  Bytes _buffer;
  int _pos = 0;
  int _size = 0;
  int32_t _maskValue;
};

}  // namespace darbi

#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/base/files.h"

namespace darbi {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from files as they are");

/// Reads little-endian numbers from bytes that it does not own. Whatever would pass their end raises.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : _rest(bytes) {}

  size_t Remaining() const { return _rest.size(); }
  /// The next byte, which stays unread.
  uint8_t Current() const { return ByteReader(*this).Read<uint8_t>(); }

  std::string_view ReadBytes(int64_t count) {
    if (count < 0 || count > std::ssize(_rest)) [[unlikely]] {
      FailLength(count);
    }
    const std::string_view bytes = _rest.substr(0, count);
    _rest.remove_prefix(count);
    return bytes;
  }

  template <class Number>
  Number Read() {
    Number number;
    std::memcpy(&number, ReadBytes(sizeof number).data(), sizeof number);
    return number;
  }

  /// A 16-bit length and that many bytes.
  std::string_view ReadBlock() { return ReadBytes(Read<int16_t>()); }

 private:
  [[noreturn]] void FailLength(int64_t count) const;

  std::string_view _rest;
};

/// Appends what a `ByteReader` reads.
class ByteWriter {
 public:
  size_t Pos() const { return _bytes.size(); }
  Bytes Take() { return std::move(_bytes); }

  void WriteBytes(std::string_view bytes) { _bytes += bytes; }

  template <class Number>
  void Write(Number number) {
    _bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
  }

  /// Raises for more than 32,767 bytes.
  void WriteBlock(std::string_view bytes);

 private:
  Bytes _bytes;
};

/// Fills the front of the span from where it reads, and answers how many bytes it put there; fewer at the end.
using ReadFunction = std::function<size_t(std::span<char>)>;

/// One array for the parts of a file that are read one after the other. It grows in steps of `BufferStepSize` to hold
/// the largest part so far and never shrinks, so reading a file of the same size again allocates nothing.
class ByteBuffer {
 public:
  static constexpr size_t BufferStepSize = 1 << 20;

  /// Replaces what it holds by one read of `count` bytes into its front. The bytes that came back, which are fewer
  /// when the source ends first; they last until the next read.
  std::string_view Read(const ReadFunction& read, size_t count);
  size_t Capacity() const { return _capacity; }

 private:
  std::unique_ptr<char[]> _buffer;
  size_t _capacity = 0;
};

}  // namespace darbi

#pragma once

#include <cstdint>
#include <span>

namespace darbi {

enum class SeekOrigin { Begin, Current, End };

/// Bytes that can be read from any position. Failures raise.
class ByteStream {
 public:
  virtual ~ByteStream() = default;

  /// Answers how many bytes it has read; 0 at the end.
  virtual size_t Read(std::span<char> buffer) = 0;
  /// Answers the new position.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Length() const = 0;

 protected:
  /// Where that seek leads, counted from the beginning.
  int64_t SeekTarget(int64_t offset, SeekOrigin origin) const {
    switch (origin) {
      case SeekOrigin::Begin:
        return offset;
      case SeekOrigin::Current:
        return Position() + offset;
      case SeekOrigin::End:
        return Length() + offset;
    }
    return 0;
  }
};

}  // namespace darbi

/*
 * Raises the length errors, writes length-prefixed texts, and gathers one part of a source at a
 * time into a reused array.
 */
#include "foundation/config/file/byte_buffer.h"

#include <algorithm>
#include <limits>

#include "engine/base/error.h"

namespace darbi {

void ByteReader::FailLength(int64_t count) const { Fail("{} bytes are wanted where {} are left", count, _rest.size()); }

void ByteWriter::WriteBlock(std::string_view bytes) {
  // A length of 32,768 would read back as a negative one.
  constexpr int16_t kLongest = std::numeric_limits<int16_t>::max();
  if (std::ssize(bytes) > kLongest) Fail("a text of {} bytes is longer than {}", bytes.size(), kLongest);
  Write(static_cast<int16_t>(bytes.size()));
  WriteBytes(bytes);
}

std::string_view ByteBuffer::Read(const ReadFunction& read, size_t count) {
  // Growing copies nothing, so views from earlier reads end here. A wish for 1,048,577 bytes takes
  // two steps, 2,097,152.
  if (!_buffer || count > _capacity) {
    // Both change only once the memory is there, so a failed growth leaves the buffer as it was.
    const size_t capacity = std::max((count + BufferStepSize - 1) / BufferStepSize, size_t{1}) * BufferStepSize;
    _buffer = std::make_unique_for_overwrite<char[]>(capacity);
    _capacity = capacity;
  }
  size_t filled = 0;
  // One call may bring less than was asked for; only 0 ends the part early.
  while (filled < count) {
    const size_t got = read(std::span(_buffer.get() + filled, count - filled));
    if (got == 0) break;
    filled += got;
  }
  return {_buffer.get(), filled};
}

}  // namespace darbi

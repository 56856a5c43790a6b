/*
 * Reads and writes little-endian numbers and length-prefixed texts at a cursor over one byte
 * array. A masked number is combined with the mask by XOR, so the same step hides and restores it,
 * and a plain one is read with mask 0. Reading and writing share the cursor, while `_size` marks
 * the end of the valid bytes. Missing bytes make a read answer false, but a write that does not
 * fit raises.
 */
#include "foundation/binxml/encrypt_buffer.h"

#include <limits>

#include "build_settings.h"
#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/random.h"

namespace darbi {
namespace {
constexpr auto kScramble = static_cast<int32_t>(settings::kBinXmlScramble);
constexpr int kLowestMask = 0x01000000;
}  // namespace

EncryptBuffer::EncryptBuffer() : EncryptBuffer(Random::MaskRange(kLowestMask, std::numeric_limits<int>::max())) {}

bool EncryptBuffer::Read(const std::filesystem::path& fileName) {
  try {
    // Read into a local first, so that a failure leaves the old bytes and cursor as they were.
    Bytes bytes = Files::Read(fileName);
    if (!std::in_range<int>(bytes.size())) Fail("{} is too large", fileName.string());
    _buffer = std::move(bytes);
  } catch (const Error& error) {
    Log::Error(error.what());
    return false;
  }
  _size = CountOf(_buffer);
  _pos = 0;
  return true;
}

bool EncryptBuffer::Write(const std::filesystem::path& fileName) const {
  try {
    Files::Write(fileName, Written());
    return true;
  } catch (const Error& error) {
    Log::Error(error.what());
    return false;
  }
}

bool EncryptBuffer::Seek(int pos) {
  // The end itself is a valid position, though a number cannot be read there.
  if (pos < 0 || pos > _size) return false;
  _pos = pos;
  return true;
}

void EncryptBuffer::EnsureCapability(int size) {
  // Added in 64 bits, so that the range check sees the true sum. Room is reserved in whole steps:
  // 3,000,000 needed bytes reserve 4,194,304, but the array's length becomes just 3,000,000.
  const int64_t needed = int64_t{_pos} + size;
  if (!std::in_range<int>(needed)) Fail("a binary XML package cannot hold {} bytes", needed);
  if (needed <= std::ssize(_buffer)) return;
  // Only reserved, since clearing a whole step takes longer than writing a small package.
  _buffer.reserve((needed + BufferStepSize - 1) / BufferStepSize * BufferStepSize);
  _buffer.resize(needed);
}

bool EncryptBuffer::ReadByteArrayValue(Bytes& bytes) {
  int16_t length = 0;
  // When the length is refused, the cursor already stands behind it.
  if (!ReadShortValue(length) || length < 0 || length > _size - _pos) return false;
  bytes.assign(_buffer, _pos, length);
  _pos += length;
  return true;
}

bool EncryptBuffer::ReadStringValue(std::string& text) {
  if (!ReadByteArrayValue(text)) return false;
  // The cursor has moved by the stored length by now, so a conversion that changes the text's
  // length does not disturb the next read.
  text = Text::ValidUtf8(text);
  return true;
}

bool EncryptBuffer::ReadMask() { return ReadNumber(_maskValue, kScramble); }

void EncryptBuffer::WriteByteArrayValue(std::string_view bytes) {
  if (!std::in_range<int16_t>(bytes.size())) Fail("a text of {} bytes is too long for binary XML", bytes.size());
  WriteShortValue(static_cast<int16_t>(bytes.size()));
  WriteBytes(bytes);
}

// Stores scramble XOR mask, from which `ReadMask` gets the mask by applying the scramble again.
void EncryptBuffer::WriteMask() { WriteInt(kScramble); }

void EncryptBuffer::WriteNumber(int64_t value, size_t byteCount) {
  char bytes[sizeof(value)];
  // The low byte comes first, and the bytes beyond `byteCount` are dropped: 0x1234 in two bytes is
  // 34 12. A masked short therefore uses just the mask's low half.
  for (size_t i = 0; i < sizeof(value); ++i) bytes[i] = static_cast<char>(value >> 8 * i);
  WriteBytes({bytes, byteCount});
}

void EncryptBuffer::WriteBytes(std::string_view bytes) {
  EnsureCapability(CountOf(bytes));
  std::ranges::copy(bytes, _buffer.begin() + _pos);
  _pos += CountOf(bytes);
  // Writing again over earlier bytes does not shorten the valid range.
  _size = std::max(_size, _pos);
}

}  // namespace darbi

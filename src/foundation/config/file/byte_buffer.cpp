#include "foundation/config/file/byte_buffer.h"

#include <limits>

#include "engine/base/error.h"

namespace darbi {

void ByteReader::FailLength(int64_t count) const { Fail("{} bytes are wanted where {} are left", count, _rest.size()); }

void ByteWriter::WriteBlock(std::string_view bytes) {
  constexpr int16_t kLongest = std::numeric_limits<int16_t>::max();
  if (std::ssize(bytes) > kLongest) Fail("a text of {} bytes is longer than {}", bytes.size(), kLongest);
  Write(static_cast<int16_t>(bytes.size()));
  WriteBytes(bytes);
}

}  // namespace darbi

/*
 * Packs and unpacks gzip data in memory through one zlib loop, and appends text to files. Compress
 * and Depress each open a stream, register its end in a ScopeExit and let Pump drive it, so the
 * zlib state is released even when Check raises in the middle.
 */
#include "foundation/toolkits/compression.h"

#include <fstream>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/base/scope_exit.h"

namespace darbi::ToolKits {
namespace {

// Adding 16 to zlib's window bits selects the gzip header and trailer instead of zlib's own. Both
// directions must use it.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

/// A stream that has no memory to work in says nothing about the data: that is raised as what it is.
void Check(const z_stream& stream, int status) {
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  // Input that runs out too soon arrives here as Z_BUF_ERROR, for which inflate leaves no message;
  // hence the fallback text.
  if (status != Z_OK && status != Z_STREAM_END) Fail("bad gzip data: {}", stream.msg ? stream.msg : "it ends early");
}

/// Feeds all the input through `step` until the stream ends.
Bytes Pump(z_stream& stream, std::string_view input, int (*step)(z_streamp, int), int flush) {
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  Bytes output;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    char piece[4096];
    stream.next_out = reinterpret_cast<Bytef*>(piece);
    stream.avail_out = sizeof(piece);
    status = step(&stream, flush);
    Check(stream, status);
    // What the step left unused is taken off: with 1000 of 4096 places left, 3096 bytes are
    // appended.
    output.append(piece, sizeof(piece) - stream.avail_out);
  }
  return output;
}

void Append(const std::filesystem::path& fileName, std::string_view text) {
  std::ofstream file(fileName, std::ios::app | std::ios::binary);
  // The flush brings a write error out while it can still be raised; the stream's destructor would
  // swallow it.
  if (!(file << text << std::flush)) Fail("cannot write {}", fileName.string());
}

}  // namespace

Bytes Compress(std::string_view bytes) {
  z_stream stream{};
  Check(stream,
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY));
  const ScopeExit end([&] { deflateEnd(&stream); });
  // Z_FINISH says that no more input follows. Deflate then answers Z_OK while output remains, and
  // Z_STREAM_END once the trailer is out.
  return Pump(stream, bytes, deflate, Z_FINISH);
}

Bytes Depress(std::string_view bytes) {
  z_stream stream{};
  Check(stream, inflateInit2(&stream, kGzipWindowBits));
  const ScopeExit end([&] { inflateEnd(&stream); });
  return Pump(stream, bytes, inflate, Z_NO_FLUSH);
}

void RecodeMsg(std::string_view msg, const std::filesystem::path& fileName) {
  Append(fileName, std::string(msg) + '\n');
}

void CleanMsg(const std::filesystem::path& fileName) { Append(fileName, ""); }

}  // namespace darbi::ToolKits

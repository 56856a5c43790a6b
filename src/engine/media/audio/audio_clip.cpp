/*
 * Decodes a sound from its bytes. Text that opens with a brace is read as JSON that gives only a
 * length; anything else must be a WAV file, whose length is the size of its data divided by its
 * bytes per second. The samples are kept as they came.
 */
#include "engine/media/audio/audio_clip.h"

#include "engine/json/json.h"

namespace darbi {
namespace {

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
/// Where the format chunk gives the bytes per second.
constexpr size_t kByteRateOffset = 8;

struct SilentClip {
  DARBI_RECORD(SilentClip);
  DARBI_FIELD(float, Length);
};

size_t ReadSize(std::string_view bytes, size_t offset) {
  if (offset + 4 > bytes.size()) Fail("the WAV file is cut short");
  size_t value = 0;
  // The lowest byte comes first: 10 B1 02 00 in hex is 176400. Without the cast, a byte above 7F
  // could be negative and would fill the upper bits.
  for (size_t i = 0; i < 4; ++i) value |= size_t{static_cast<unsigned char>(bytes[offset + i])} << 8 * i;
  return value;
}

std::string_view FindChunk(std::string_view file, std::string_view name) {
  for (size_t at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
    const size_t size = ReadSize(file, at + name.size());
    const std::string_view body = file.substr(at + kChunkHeaderSize, size);
    // `substr` silently stops at the end of the file, so a body shorter than its stated size means
    // that data is missing.
    if (body.size() < size) Fail("the WAV file is cut short");
    if (file.substr(at).starts_with(name)) return body;
    // Chunks start at even offsets.
    at += kChunkHeaderSize + size + size % 2;
  }
  Fail("the WAV file has no \"{}\" chunk", name);
}

float WaveLength(std::string_view file) {
  if (file.size() < kFileHeaderSize || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") {
    Fail("this is not a WAV file");
  }
  const size_t byteRate = ReadSize(FindChunk(file, "fmt "), kByteRateOffset);
  if (byteRate == 0) Fail("the WAV file has a rate of 0");
  // For example, 352800 bytes at 176400 per second last 2 s.
  return static_cast<float>(FindChunk(file, "data").size()) / static_cast<float>(byteRate);
}

}  // namespace

std::shared_ptr<AudioClip> AssetType<AudioClip>::Decode(const std::string& name, std::string_view bytes) {
  if (Text::Trim(bytes).starts_with('{')) {
    return std::make_shared<AudioClip>(AudioClip{name, FromJsonText<SilentClip>(bytes, kStrictJson).Length, {}});
  }
  return std::make_shared<AudioClip>(AudioClip{name, WaveLength(bytes), Bytes(bytes)});
}

}  // namespace darbi

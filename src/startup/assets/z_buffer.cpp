/*
 * Supplies the pieces for reading the packed script file: the two keys, integer and name helpers,
 * the two decoders, and byte sources over a file or memory. A reader takes bytes from an
 * `IZBuffer`, which moves on with each successful read, and then unscrambles them in place.
 * Failures to open or read come back as null, false or -1, while an empty key raises.
 */
#include "startup/assets/z_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "startup/path_mgr.h"

namespace darbi {

using namespace settings;

// Files packed by one build are read by another: the pieces may change their letters, never their lengths.
static_assert(ZBufferUtil::ProjectName.size() == 4 && ZBufferUtil::SplitString.size() == 1);
// These lengths add up to key 1: 4 + 1 + 3 + 1 + 21 = 30 bytes.
static_assert(ZBufferUtil::EncType.size() == 3 && ZBufferUtil::EncName.size() == 21);
// Likewise for key 2: 4 + 1 + 4 + 1 + 3 + 4 = 17 bytes.
static_assert(kScriptKeyFirstWord.size() == 4 && ZBufferUtil::S520.size() == 3 && kScriptKeySecondWord.size() == 4);

const Bytes& ZBufferUtil::GetEncodeKey1() {
  static const Bytes _encodeKey1 = fmt::format("{0}{1}{2}{1}{3}", ProjectName, SplitString, EncType, EncName);
  return _encodeKey1;
}

const Bytes& ZBufferUtil::GetEncodeKey2() {
  static const Bytes _encodeKey2 =
      fmt::format("{0}{1}{2}{1}{3}{4}", ProjectName, SplitString, kScriptKeyFirstWord, S520, kScriptKeySecondWord);
  return _encodeKey2;
}

int32_t ZBufferUtil::GetInt(std::string_view buffer, size_t offset) {
  uint32_t value = 0;
  // The bytes 00 00 01 02 give 258. Without the cast to unsigned, a byte from 0x80 up could be
  // sign-extended and overwrite the higher bytes.
  for (size_t i = 0; i < sizeof(value); ++i) value = value << 8 | static_cast<uint8_t>(At(buffer, offset + i));
  return static_cast<int32_t>(value);
}

uint32_t ZBufferUtil::HashCode(std::string_view data) {
  uint32_t hash = 0;
  // Wraps at 32 bits by design of the unsigned type; "ab" gives 97 * 31 + 98 = 3105. The result
  // picks a script's table, so it must stay the same as the writer's.
  for (const char each : data) hash = hash * 31 + static_cast<uint8_t>(each);
  return hash;
}

std::string_view ZBufferUtil::ScriptName(std::string_view path) {
  // Without a slash, `rfind` gives npos, and npos + 1 is 0, so the whole path is the file.
  // "ui/main.lua" ends up as "main".
  const std::string_view file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.rfind('.'));
}

void XDecoder::Decode(std::span<char> buffer, std::string_view key) {
  if (key.empty() && !buffer.empty()) Fail("a key of the packed script file is empty");
  // The key starts afresh at each call. A stretch decoded in parts comes out right only if each
  // part but the last is a multiple of the key's length.
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<char>(buffer[i] ^ key[i % key.size()]);
}

void DDecoder::Decode(std::span<char> buffer, const XCodecDic& codecDic) {
  // The cast keeps bytes from 0x80 up from becoming negative indexes. Each byte stands alone, so
  // data may be decoded in parts of any size.
  for (char& each : buffer) each = codecDic[static_cast<uint8_t>(each)];
}

std::unique_ptr<ZFileBuffer> ZFileBuffer::Open(const std::string& path) {
  if (!Files::Exists(path)) {
    Log::Error("Lua TempFile:{} Not Exists", path);
    return nullptr;
  }
  auto buffer = std::make_unique<ZFileBuffer>();
  buffer->_stream.open(path, std::ios::binary);
  if (!buffer->_stream) {
    Log::Error("FileBuffer Open:{} Exception:{}", path, std::strerror(errno));
    return nullptr;
  }
  std::error_code error;
  buffer->_size = static_cast<int64_t>(std::filesystem::file_size(path, error));
  if (error) {
    Log::Error("GetBuffer from {} Exception:{}", path, error.message());
    return nullptr;
  }
  return buffer;
}

int32_t IZBuffer::ReadInt() {
  char bytes[sizeof(int32_t)];
  // Four FF bytes also give -1, so that value alone does not prove a failed read.
  return ReadBuffer(bytes) ? ZBufferUtil::GetInt({bytes, sizeof(bytes)}, 0) : -1;
}

bool ZFileBuffer::ReadBuffer(std::span<char> buffer) {
  if (_stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) return true;
  // Reaching the end too early sets no bad bit and so is not logged; the caller just gets false.
  if (_stream.bad()) Log::Error("FileBuffer Read Buffer Exception:{}", std::strerror(errno));
  return false;
}

bool ZFileBuffer::Seek(int32_t offset) {
  // A read past the end leaves the stream failed, and `seekg` would then refuse to move.
  _stream.clear();
  if (_stream.seekg(offset)) return true;
  Log::Error("FileBuffer Seek Exception:{}", std::strerror(errno));
  return false;
}

bool ZMemBuffer::ReadBuffer(std::span<char> buffer) {
  // Subtracting cannot wrap, since the position never passes the size. With 10 bytes and position
  // 8, a read of 3 fails and leaves the position at 8.
  if (buffer.size() > _bytes.size() - _position) return false;
  std::ranges::copy(std::string_view(_bytes).substr(_position, buffer.size()), buffer.begin());
  _position += buffer.size();
  return true;
}

bool ZMemBuffer::Seek(int32_t offset) {
  if (offset < 0 || offset >= Size()) return false;
  _position = static_cast<size_t>(offset);
  return true;
}

std::unique_ptr<IZBuffer> ZBufferFactory::GetBuffer() {
  const std::string path = PathMgr::LuaTempFilePath();
  try {
    return ZFileBuffer::Open(path);
  } catch (const std::exception& error) {
    Log::Error("GetBuffer from {} Exception:{}", path, ExceptionText(error));
    return nullptr;
  }
}

}  // namespace darbi

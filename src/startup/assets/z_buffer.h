#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

#include "build_settings.h"
#include "engine/base/files.h"

namespace darbi {

/// What the reader and the writer of the packed script file share. The file is laid out as
///
///     header   magic, file count, offset of the file table; scrambled with key 2
///     keys     an unused integer, the count, then each key's size and its bytes, scrambled with key 1
///     tables   the count, then each table's key index and its 256 bytes, scrambled with that key
///     data     each script, substituted through the table that its name's hash picks
///     files    for each: entry size, key index, data offset, checksum, data size, and the name, scrambled
///
/// with every integer in 32 bits, big-endian. The scrambling hides the scripts from a casual look, no more.
namespace ZBufferUtil {

inline constexpr int ZfileHeaderSize = 12;
inline constexpr int32_t ZfileMagicData = settings::kScriptFileMagic;
inline constexpr int MaxKeySize = 64;
inline constexpr int CodecDicSize = 256;
inline constexpr int DecodeTempBufferSize = 1 << 20;

inline constexpr int kMaxFileCount = 10000;
inline constexpr int kMaxKeyCount = 10;
inline constexpr int kMaxTableCount = 10;
/// The bytes of a file table's entry before its name.
inline constexpr int kEntryHeadSize = 20;
inline constexpr int kMaxNameSize = 256;

/// Key 1, of 30 bytes, unscrambles the key table; key 2, of 17, the header. Both are built from the build's settings
/// once, and kept.
const Bytes& GetEncodeKey1();
const Bytes& GetEncodeKey2();

int32_t GetInt(std::string_view buffer, size_t offset);
uint32_t HashCode(std::string_view data);

/// What a script is filed under: the last part of its path, without the last extension.
std::string_view ScriptName(std::string_view path);

}  // namespace ZBufferUtil

/// A permutation of the byte values.
using XCodecDic = std::array<char, ZBufferUtil::CodecDicSize>;

namespace XDecoder {
/// XORs with the repeated key, and so is its own inverse. Raises for an empty key, unless there is nothing to do.
void Decode(std::span<char> buffer, std::string_view key);
}  // namespace XDecoder

namespace DDecoder {
/// Replaces each byte by the table's entry for it.
void Decode(std::span<char> buffer, const XCodecDic& codecDic);
}  // namespace DDecoder

/// The packed file, open for reading.
class ZFileBuffer {
 public:
  /// Null, after logging why, when the file cannot be opened.
  static std::unique_ptr<ZFileBuffer> Open(const std::string& path);

  /// -1 when four bytes cannot be read.
  int32_t ReadInt();
  /// True only when it was filled.
  bool ReadBuffer(std::span<char> buffer);
  bool Seek(int32_t offset);
  int64_t Size() const { return _size; }

 private:
  std::ifstream _stream;
  int64_t _size = 0;
};

}  // namespace darbi

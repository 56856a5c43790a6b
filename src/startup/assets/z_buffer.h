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

/// The pieces of the two keys, from the build's settings.
inline constexpr std::string_view ProjectName = settings::kScriptKeyProjectName;
inline constexpr std::string_view SplitString = settings::kScriptKeySplitString;
inline constexpr std::string_view EncType = settings::kScriptKeyEncType;
inline constexpr std::string_view EncName = settings::kScriptKeyEncName;
inline constexpr std::string_view S520 = settings::kScriptKeyS520;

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

/// A source of the packed file's bytes, read from the front and moved about by absolute offsets.
class IZBuffer {
 public:
  virtual ~IZBuffer() = default;

  /// The next big-endian integer; -1 when four bytes cannot be read.
  int32_t ReadInt();
  /// True only when the whole of `buffer` was filled.
  virtual bool ReadBuffer(std::span<char> buffer) = 0;
  virtual bool Seek(int32_t offset) = 0;
  virtual int64_t Size() const = 0;
};

/// The packed file, open for reading. Any offset can be sought; a read past the end fails.
class ZFileBuffer final : public IZBuffer {
 public:
  /// Null, after logging why, when the file cannot be opened.
  static std::unique_ptr<ZFileBuffer> Open(const std::string& path);

  bool ReadBuffer(std::span<char> buffer) override;
  bool Seek(int32_t offset) override;
  int64_t Size() const override { return _size; }

 private:
  std::ifstream _stream;
  int64_t _size = 0;
};

/// Bytes in memory, which it keeps. A seek at or past the end fails, and so does a read of more than remains.
class ZMemBuffer final : public IZBuffer {
 public:
  explicit ZMemBuffer(Bytes bytes) : _bytes(std::move(bytes)) {}

  bool ReadBuffer(std::span<char> buffer) override;
  bool Seek(int32_t offset) override;
  int64_t Size() const override { return std::ssize(_bytes); }

 private:
  Bytes _bytes;
  size_t _position = 0;
};

namespace ZBufferFactory {
/// The extracted script file; null, after logging why, when it cannot be opened.
std::unique_ptr<IZBuffer> GetBuffer();
}  // namespace ZBufferFactory

}  // namespace darbi

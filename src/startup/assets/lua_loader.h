#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "startup/assets/z_buffer.h"

namespace darbi {

/// Reads the packed script file: its tables once, and each script when it is asked for. The file stays open.
class LuaLoader {
 public:
  static LuaLoader& Instance();
  /// Takes the file out of its bundle, unless that has been done, and decodes it.
  static bool Init();
  /// Closes the file; the next `Instance` has not decoded anything.
  static void Destroy();

  /// Opens the file and reads its tables. A file that is merely malformed fails without a message.
  bool Decode();
  /// The same from any source, which it keeps; a null one fails.
  bool Decode(std::unique_ptr<IZBuffer> buffer);
  bool Decoded() const { return _isDecoded; }

  /// The script that is filed under the name's last part, whatever its folders and extension; none when there is no
  /// such script or its entry is damaged. The text lasts until the next call.
  std::optional<std::string_view> DecodeData(std::string_view name);

  void Dispose() { _buffer.reset(); }

 private:
  struct ZFileHeader {
    int32_t FileCount = 0;
    int32_t InfoOffset = 0;
  };

  struct ZFileInfo {
    int32_t DataOffset = 0;
    /// Not verified.
    int32_t Crc = 0;
    int32_t DataEncodeSize = 0;
  };

  bool ReadHeader();
  bool ReadKeys();
  bool ReadTables();
  bool ReadFileTable();
  /// The next integer, when it is from 0 to `highest`.
  std::optional<int32_t> ReadUpTo(int32_t highest);
  /// That many bytes, unscrambled in the scratch buffer, where they last until the next read.
  std::optional<std::span<char>> ReadScrambled(int32_t size, std::string_view key);
  std::span<char> GetDecodeTempBuffer(size_t size);

  ZFileHeader _fileHeader;
  std::vector<Bytes> _keyTab;
  /// The inverses of the stored tables.
  std::vector<XCodecDic> _codecDicTab;
  /// Looked up by a part of the name that was asked for, without a copy.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, ZFileInfo, NameHash, std::equal_to<>> _fileInfoTab;
  std::unique_ptr<IZBuffer> _buffer;
  bool _isDecoded = false;

  /// The header, the keys, the tables, the names and every script of ordinary size are read and decoded here; a
  /// larger script gets memory of its own until the next call. Kept when the file is decoded again.
  Bytes _scratch;
  Bytes _oversized;
};

}  // namespace darbi

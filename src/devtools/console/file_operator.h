#pragma once

#include <array>
#include <fstream>
#include <optional>
#include <vector>

#include "devtools/console/debug_command.h"
#include "engine/base/files.h"

namespace darbi {

/// One file that is open for one developer client.
class FileOperator {
 public:
  static constexpr uint8_t FileOpTypeRead = 0;
  static constexpr uint8_t FileOpTypeWrite = 1;

  /// Takes the next file id, whether or not the file then opens.
  FileOperator(PeerPath fileName, int gmClientId, uint8_t type);

  PeerPath FileName;
  int GmClientId;
  int FileId;
  uint8_t Type;

  bool Open(bool append);
  void Close();
  /// For writing, the position; for reading, the length; 0 when it is not open.
  int64_t FileSize();
  bool IsAtEnd();
  bool Write(std::string_view bytes);
  /// The next piece of at most 2048 bytes, valid until the next read; none when it fails.
  std::optional<std::string_view> Read();

 private:
  static constexpr size_t kPieceSize = 2048;

  std::fstream _stream;
  /// Every piece is read into this.
  std::array<char, kPieceSize> _buffer{};
};

/// The console's "file" command, and the files that it has open: at most one for each client.
class DebugFiles {
 public:
  /// Fills the empty `answer`; false when there is none to send.
  bool Handle(const DebugCommand& command, Json& answer);
  void CloseFileOperator(int clientId);
  void CloseAllFile();

 private:
  /// Each adds its keys to the answer; false means that none is sent.
  bool Info(const DebugCommand& command, Json& answer);
  bool Open(const DebugCommand& command, Json& answer);
  bool Close(const DebugCommand& command, Json& answer);
  bool Write(const DebugCommand& command, Json& answer);
  bool Read(const DebugCommand& command, Json& answer);
  bool LuaPath(const DebugCommand& command, Json& answer);

  FileOperator* FileOf(int clientId);
  /// The client's file if it is the one that the command names; otherwise the answer says that it is not.
  FileOperator* NamedFile(const DebugCommand& command, Json& answer);

  std::vector<FileOperator> _fileOperators;
};

}  // namespace darbi

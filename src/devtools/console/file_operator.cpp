#include "devtools/console/file_operator.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "foundation/util/base64.h"
#include "foundation/util/md5_util.h"
#include "startup/path_mgr.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

constexpr int kStatusOk = 0;
constexpr int kStatusNoFile = 1;
constexpr int kStatusNoData = 2;
constexpr int kStatusFailed = 3;

struct FileIds {
  int next = 2;
};

std::optional<Bytes> TryDecode(std::string_view text) {
  try {
    return Base64::Decode(text);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

FileOperator::FileOperator(PeerPath fileName, int gmClientId, uint8_t type)
    : FileName(std::move(fileName)), GmClientId(gmClientId), FileId(Global<FileIds>().next++), Type(type) {}

bool FileOperator::Open(bool append) {
  const fs::path& path = FileName.usable;
  if (Type == FileOpTypeRead) {
    if (Files::Exists(path)) _stream.open(path, std::ios::binary | std::ios::in);
  } else if (!path.empty()) {
    std::error_code ignored;
    if (fs::create_directories(path.parent_path(), ignored)) Log::Info("OpenFile Path:{}", path.parent_path().string());
    if (!append && Files::Exists(path)) fs::remove(path, ignored);
    _stream.open(path, std::ios::binary | std::ios::app | std::ios::ate);
  }
  return _stream.is_open();
}

void FileOperator::Close() {
  Log::Info("Close:{}", FileName.shown.string());
  _stream.close();
}

int64_t FileOperator::FileSize() {
  // Writing is always at the end, so the position is the length there too.
  std::error_code error;
  const auto size = fs::file_size(FileName.usable, error);
  return _stream.is_open() && !error ? static_cast<int64_t>(size) : 0;
}

bool FileOperator::IsAtEnd() { return Type == FileOpTypeWrite || _stream.peek() == std::char_traits<char>::eof(); }

bool FileOperator::Write(std::string_view bytes) { return Type == FileOpTypeWrite && _stream << bytes << std::flush; }

std::optional<std::string_view> FileOperator::Read() {
  _stream.read(_buffer.data(), _buffer.size());
  const std::string_view piece(_buffer.data(), _stream.gcount());
  return Type == FileOpTypeRead && !_stream.bad() ? std::optional(piece) : std::nullopt;
}

bool DebugFiles::Handle(const DebugCommand& command, Json& answer) {
  static constexpr std::pair<std::string_view, bool (DebugFiles::*)(const DebugCommand&, Json&)> kOperations[] = {
      {"info", &DebugFiles::Info},   {"open", &DebugFiles::Open}, {"close", &DebugFiles::Close},
      {"write", &DebugFiles::Write}, {"read", &DebugFiles::Read}, {"lua_path", &DebugFiles::LuaPath}};

  answer.Set("message_id", "gm_res").Set("command_id", "file").Set("client_idx", command.ClientId());
  answer.Set("operate", command.Argument("operate"));
  for (const auto& [name, operation] : kOperations) {
    if (command.ArgumentAsString("operate") == name) return (this->*operation)(command, answer);
  }
  return false;
}

void DebugFiles::CloseFileOperator(int clientId) {
  if (FileOperator* file = FileOf(clientId)) {
    file->Close();
    _fileOperators.erase(_fileOperators.begin() + (file - _fileOperators.data()));
  }
}

void DebugFiles::CloseAllFile() {
  for (FileOperator& file : _fileOperators) file.Close();
  _fileOperators.clear();
}

bool DebugFiles::Info(const DebugCommand& command, Json& answer) {
  const auto path = command.GetFileName();
  if (!path) return false;
  std::error_code error;
  const auto size = fs::file_size(path->usable, error);
  const auto digest = error ? std::nullopt : MD5Util::GetMd5(path->usable, 0, 0);
  if (digest) answer.Set("size", size).Set("md5", *digest);
  answer.Set("status", digest ? kStatusOk : kStatusNoFile);
  return true;
}

bool DebugFiles::Open(const DebugCommand& command, Json& answer) {
  const auto path = command.GetFileName();
  if (!path || command.ClientId() < 0) {
    Log::Error(path ? "OpenFile No ClientId" : "OpenFile No Name");
    return false;
  }
  CloseFileOperator(command.ClientId());
  const auto type = static_cast<uint8_t>(command.ArgumentAsInt("type", -1));
  if (type != FileOperator::FileOpTypeRead && type != FileOperator::FileOpTypeWrite) {
    Log::Error("OpenFile Type Invalid:{}", int{type});
    return false;
  }

  FileOperator file(*path, command.ClientId(), type);
  const bool isOpen = file.Open(command.ArgumentAsInt("append", 0) != 0);
  answer.Set("file_id", file.FileId).Set("status", isOpen ? kStatusOk : kStatusNoFile);
  answer.Set("size", file.FileSize()).Set("type", type);
  Log::Info("Open File:{}{}", path->shown.stem().string(), isOpen ? " Success" : " Failed");
  if (isOpen) _fileOperators.push_back(std::move(file));
  return true;
}

bool DebugFiles::Close(const DebugCommand& command, Json& answer) {
  if (const FileOperator* file = FileOf(command.ClientId())) {
    const std::string name = file->FileName.shown.stem();
    CloseFileOperator(command.ClientId());
    Log::Info("Close File:{} OK", name);
  }
  answer.Set("status", kStatusOk);
  return true;
}

bool DebugFiles::Write(const DebugCommand& command, Json& answer) {
  FileOperator* file = NamedFile(command, answer);
  if (!file) return true;
  if (const auto data = command.ArgumentAsString("data")) {
    const auto bytes = TryDecode(*data);
    answer.Set("status", bytes && file->Write(*bytes) ? kStatusOk : kStatusFailed).Set("size", file->FileSize());
  } else {
    answer.Set("status", kStatusNoData);
  }
  return true;
}

bool DebugFiles::Read(const DebugCommand& command, Json& answer) {
  FileOperator* file = NamedFile(command, answer);
  if (!file) return true;
  if (file->IsAtEnd()) {
    answer.Set("eof", 1).Set("status", kStatusOk);
  } else {
    const auto piece = file->Read();
    answer.Set("eof", 0).Set("status", piece ? kStatusOk : kStatusFailed);
    answer.Set("data", piece ? Json(Base64::Encode(*piece)) : Json());
  }
  return true;
}

bool DebugFiles::LuaPath(const DebugCommand&, Json& answer) {
  answer.Set("path", PathMgr::DebugLuaPath());
  return true;
}

FileOperator* DebugFiles::FileOf(int clientId) {
  const auto found = std::ranges::find(_fileOperators, clientId, &FileOperator::GmClientId);
  return found == _fileOperators.end() ? nullptr : &*found;
}

FileOperator* DebugFiles::NamedFile(const DebugCommand& command, Json& answer) {
  FileOperator* file = FileOf(command.ClientId());
  if (file && file->FileId == command.ArgumentAsInt("file_id", -1)) return file;
  answer.Set("status", kStatusNoFile);
  return nullptr;
}

}  // namespace darbi

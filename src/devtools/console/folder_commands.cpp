/*
 * Carries out one-shot console commands on files and folders: listing a folder, deleting a file,
 * logging a file's MD5, and changing version.txt under the patch folder. The first three take
 * their path from the DebugCommand, while the version edit builds its own. Only the listing fills
 * an answer; the others report through the log, if at all. No state is kept between calls.
 */
#include "devtools/console/folder_commands.h"

#include <set>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "engine/base/text.h"
#include "foundation/util/base64.h"
#include "foundation/util/md5_util.h"
#include "startup/path_mgr.h"

namespace darbi::FolderCommands {
namespace {

namespace fs = std::filesystem;

// The set hands the names over sorted, and Base64 carries bytes that JSON text could not hold:
// "ab" goes out as "YWI=".
Json EncodeNames(const std::set<std::string>& names) {
  Json::Array encoded;
  for (const std::string& name : names) encoded.emplace_back(Base64::Encode(name));
  return encoded;
}

// fs::remove takes a file or an empty folder; on a folder with content it sets the error code, and
// the result is false.
bool RemoveFile(const fs::path& path) {
  std::error_code ignored;
  return Files::Exists(path) && fs::remove(path, ignored);
}

void LowerVersion(const fs::path& path) {
  if (!Files::Exists(path)) return;
  const std::string old = Files::Read(path);
  std::vector<std::string> parts = Text::Split(old, ".");
  const auto second = parts.size() == 4 ? Text::ParseInt(parts[1]) : std::nullopt;
  if (!second) return Log::Info("Dec Version,OldVersion:{} Format Error", old);
  if (*second == 0) return;
  parts[1] = std::to_string(WrappingSubtract(*second, 1));
  const std::string lowered = fmt::format("{}", fmt::join(parts, "."));
  Files::Write(path, lowered);
  Log::Info("Change Version:{} To:{}", old, lowered);
}

}  // namespace

bool List(const DebugCommand& command, Json& answer) {
  const auto folder = command.GetFolderName();
  if (!folder) return false;
  answer.Set("id", command.ArgumentAsInt("id", -1)).Set("message_id", "gm_res").Set("command_id", "ls");
  answer.Set("client_idx", command.ClientId());
  std::set<std::string> folders, files;
  std::error_code error, ignored;
  // A folder that cannot be opened or read on sets the error and ends the loop. The answer still
  // goes out then, with its ids but without "paths" and "files".
  for (fs::directory_iterator entry(folder->usable, error), end; !error && entry != end; entry.increment(error)) {
    (entry->is_directory(ignored) ? folders : files).insert(entry->path().filename());
  }
  if (!error) answer.Set("paths", EncodeNames(folders)).Set("files", EncodeNames(files));
  return true;
}

void Remove(const DebugCommand& command) {
  if (const auto file = command.GetFileName()) RemoveFile(file->usable);
}

void LogDigest(const DebugCommand& command) {
  const auto file = command.GetFileName();
  if (!file) return;
  if (Files::Exists(file->usable)) {
    Log::Info("MD5:{}", MD5Util::GetMD5HashFromFile(file->usable));
  } else {
    Log::Info("Calc FileMd5:{} File Not Exists", file->shown.string());
  }
}

void EditVersion(const DebugCommand& command) {
  const std::string path = PathMgr::PatchAssetPath() + "/version.txt";
  const auto operate = command.ArgumentAsString("operate"), version = command.ArgumentAsString("version");
  if (operate == "rm") {
    if (RemoveFile(path)) Log::Info("Delete Version file:{}", path);
  } else if (operate == "dec") {
    LowerVersion(path);
  } else if (operate == "set" && version) {
    // The text is written exactly as given. "set" without a version falls through and changes
    // nothing.
    Files::Write(path, *version);
    Log::Info("Write Version:{}", *version);
  }
}

}  // namespace darbi::FolderCommands

#include "app/folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/command.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/bundles/package.h"

namespace darbi {
namespace {

std::filesystem::path PathInEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

/// Who holds the lock, by the number that the holder wrote into its file.
std::string HolderOf(int file) {
  char text[32] = {};
  const ssize_t count = pread(file, text, sizeof text - 1, 0);
  std::string_view holder(text, count > 0 ? static_cast<size_t>(count) : 0);
  holder = holder.substr(0, holder.find('\n'));
  return Text::ParseInt(holder) ? fmt::format("process {}", holder) : "another process";
}

}  // namespace

std::filesystem::path PackageFolder(const std::string& option) {
  std::filesystem::path folder = option;
  if (option.empty()) folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "package";
  if (!std::filesystem::is_directory(folder))
    throw UsageError(fmt::format("there is no package at {}", folder.string()));
  // Every package has it, and without it not even the first scene exists: a content folder, or a package half copied.
  if (!Files::Exists(folder / Package::kBuiltInBundle))
    throw UsageError(fmt::format("there is no package at {} (darbi pack makes one)", folder.string()));
  return folder;
}

std::filesystem::path DataFolder(const std::string& option) {
  if (!option.empty()) {
    if (std::filesystem::exists(option) && !std::filesystem::is_directory(option))
      throw UsageError(fmt::format("--data names {}, which is not a folder", option));
    return option;
  }
  if (const auto data = PathInEnvironment("XDG_DATA_HOME"); !data.empty()) return data / "darbi";
  if (const auto home = PathInEnvironment("HOME"); !home.empty()) return home / ".local/share/darbi";
  throw UsageError("there is no home folder: name a persistent folder with --data");
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Fail("cannot make the folder {}: {}", folder.string(), error.message());
  const std::filesystem::path path = folder / kLockFile;
  _file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (_file < 0) Fail("cannot open {}: {}", path.string(), std::strerror(errno));
  if (flock(_file, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    const std::string holder = reason == EWOULDBLOCK ? HolderOf(_file) : "";
    close(_file);
    if (reason == EWOULDBLOCK) Fail("the folder {} is in use by {}", folder.string(), holder);
    Fail("cannot lock {}: {}", path.string(), std::strerror(reason));
  }
  // Only for the message that a second process gives, so a failure here costs nothing: the lock is what counts.
  const std::string holder = fmt::format("{}\n", getpid());
  if (ftruncate(_file, 0) == 0) (void)!pwrite(_file, holder.data(), holder.size(), 0);
  // Only the owner may: until now another process may have been writing here.
  Files::RemoveLeftoverWrites(folder);
}

FolderLock::~FolderLock() { close(_file); }

}  // namespace darbi

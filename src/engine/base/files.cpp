/*
 * Reads, replaces, moves and deletes whole files; failures of these go to `Fail` with the path and
 * the system's reason. A write fills a side file in the target's own folder, forces its data to
 * disk and only then renames it over the target. The side file's name carries the id of the
 * writing process, and the sweep for leftovers parses that name to learn whether the writer still
 * runs. `AsideOf` and `WriterOf` must therefore agree on the format.
 */
#include "engine/base/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include <signal.h>
#include <unistd.h>

#include "engine/base/error.h"

namespace darbi {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Must be asked straight after the failing call, since a later library call may change `errno`.
std::error_code LastError() { return {errno, std::generic_category()}; }

/// A name beside the file that no other writer uses, in this process or another, so that two writes of one file never
/// take each other's bytes: the last rename wins, whole.
std::filesystem::path AsideOf(const std::filesystem::path& path) {
  static std::atomic<uint64_t> written = 0;
  // Process 812 writing "a.json" for the first time gets "a.json.812-1.writing"; the atomic count
  // keeps threads of one process apart.
  return fmt::format("{}.{}-{}.writing", path.string(), getpid(), ++written);
}

constexpr std::string_view kAsideEnd = ".writing";

/// The process whose write a side file's name tells, for a name that `AsideOf` can have made.
std::optional<pid_t> WriterOf(std::string_view name) {
  if (!name.ends_with(kAsideEnd)) return std::nullopt;
  name.remove_suffix(kAsideEnd.size());
  // Searched from the end, as the file's own name may hold dots and dashes: "a.json.812-1" has its
  // last dot at 6 and last dash at 10, which gives "812" and "1".
  const size_t dot = name.rfind('.'), dash = name.rfind('-');
  if (dot == name.npos || dot == 0 || dash == name.npos || dash < dot) return std::nullopt;
  const std::string_view pid = name.substr(dot + 1, dash - dot - 1), count = name.substr(dash + 1);
  const auto isNumber = [](std::string_view digits) {
    // Nineteen digits always fit in 64 bits, so `stoull` below cannot throw.
    return !digits.empty() && digits.size() <= 19 && digits.find_first_not_of("0123456789") == digits.npos;
  };
  // A real id has no leading zero, and `kill` would take 0 for the caller's whole process group.
  if (!isNumber(pid) || !isNumber(count) || pid.front() == '0') return std::nullopt;
  const uint64_t number = std::stoull(std::string(pid));
  if (!std::in_range<pid_t>(number)) return std::nullopt;
  return static_cast<pid_t>(number);
}

// Signal 0 delivers nothing and only tests for the process; `EPERM` means that it exists but
// belongs to someone else.
bool IsRunning(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM; }

std::error_code WriteThrough(const std::filesystem::path& path, std::string_view bytes) {
  const File file(std::fopen(path.c_str(), "wb"), std::fclose);
  // `fwrite` answers 0 for zero bytes, so empty content skips it. `fflush` must come before
  // `fdatasync`, which sees only what has left the stdio buffer.
  const bool isWritten = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
  // The result is built before `file` closes, so `fclose` cannot disturb the `errno` it reads.
  return isWritten ? std::error_code() : LastError();
}

}  // namespace

Bytes Files::Read(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) Fail("cannot read {}: {}", path.string(), error.message());
  const File file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) Fail("cannot read {}: {}", path.string(), LastError().message());
  Bytes bytes(size, '\0');
  // A file that shrank after its size was taken fails here; bytes added since then are not read.
  if (std::fread(bytes.data(), 1, size, file.get()) != size) Fail("cannot read all of {}", path.string());
  return bytes;
}

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

void Files::Write(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path aside = AsideOf(path);
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (!error) error = WriteThrough(aside, bytes);
  if (!error) std::filesystem::rename(aside, path, error);
  if (!error) return;
  // A second code, so that the clean-up does not overwrite the reason reported below.
  std::error_code ignored;
  std::filesystem::remove(aside, ignored);
  Fail("cannot write {}: {}", path.string(), error.message());
}

int Files::RemoveLeftoverWrites(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
  int removed = 0;
  // An error ends the walk quietly, and the count so far is still answered.
  for (int looks = 0; !error && entry != fs::recursive_directory_iterator() && looks < kMostLeftoverLooks; ++looks) {
    std::error_code ignored;
    // Not followed through a link: a side file is a plain file that a write made.
    if (entry->is_regular_file(ignored) && !entry->is_symlink(ignored)) {
      const std::optional<pid_t> writer = WriterOf(entry->path().filename().string());
      if (writer && !IsRunning(*writer) && fs::remove(entry->path(), ignored)) ++removed;
    }
    entry.increment(error);
  }
  return removed;
}

void Files::Remove(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (error) Fail("cannot delete {}: {}", path.string(), error.message());
}

void Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) Fail("cannot move {} to {}: {}", from.string(), to.string(), error.message());
}

bool Files::IsSafeRelativeName(std::string_view name) {
  // A zero byte would end the name early once it is passed on as a C string.
  if (name.find('\0') != std::string_view::npos) return false;
  std::string slashed(name);
  // Backslashes count as separators, so "a\..\b" is refused for its ".." part, while "a..b" is one
  // ordinary part and passes.
  std::ranges::replace(slashed, '\\', '/');
  const std::filesystem::path path(slashed);
  return !path.empty() && path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace darbi

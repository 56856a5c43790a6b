#pragma once

#include <filesystem>
#include <string>

namespace darbi {

/// The local server's own folder, in the package and in the persistent folder alike.
inline constexpr char kServerFolder[] = "server";

/// The folder that `--package` names, or else "package" beside the program. Raises a `UsageError` when it is missing
/// or holds no package.
std::filesystem::path PackageFolder(const std::string& option);

/// The folder that `--data` names, or else "darbi" in the user's data directory. It need not exist yet.
std::filesystem::path DataFolder(const std::string& option);

/// Keeps a folder for this process alone while it lives, so that two processes never write each other's files. The lock
/// is the system's, on `kLockFile` in the folder: it ends with the process however that ends, and a killed holder
/// leaves the file behind but not the lock.
class FolderLock {
 public:
  static constexpr char kLockFile[] = ".lock";

  /// Makes the folder when it is missing. Raises at once, naming the folder, when another process holds it. Once it
  /// holds the folder, it deletes what the writes of processes that were killed left in it.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int _file = -1;
};

}  // namespace darbi

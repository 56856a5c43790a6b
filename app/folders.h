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

}  // namespace darbi

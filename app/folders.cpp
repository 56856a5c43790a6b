#include "app/folders.h"

#include <cstdlib>

#include "app/command.h"
#include "engine/base/files.h"
#include "engine/bundles/package.h"

namespace darbi {
namespace {

std::filesystem::path PathInEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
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

}  // namespace darbi

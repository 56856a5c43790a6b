#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/base/files.h"
#include "engine/json/json.h"

namespace darbi {

/// What lies directly in a folder, sorted, so that the file system's order never shows. A missing folder is empty.
/// Hidden files and notes for people (".md") are left out.
std::vector<std::filesystem::path> SourceEntries(const std::filesystem::path& folder);

/// The files in and below a folder, in the same way. With an extension, a file that has another one is a mistake.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& folder, std::string_view extension = {});

/// Calls `pack(file, content)` for each of those, and puts the file's name in front of what it raises.
template <class Pack>
void ForEachSource(const std::filesystem::path& folder, std::string_view extension, Pack&& pack) {
  for (const std::filesystem::path& file : SourceFiles(folder, extension)) {
    const Bytes content = Files::Read(file);
    ReadAt(file.string(), [&] { pack(file, content); });
  }
}

/// The files that have taken a name which has to be unique.
class SourceNames {
 public:
  /// The file's name without folder and extension. Raises when another file has taken it.
  std::string Take(const std::filesystem::path& file);

 private:
  OrderedMap<std::string, std::filesystem::path> _files;
};

}  // namespace darbi

/*
 * Lists the source files below a folder in a repeatable order and hands out their names, each only
 * once per SourceNames.
 */
#include "app/pack/source_files.h"

#include <algorithm>

namespace darbi {

namespace fs = std::filesystem;

std::vector<fs::path> SourceEntries(const fs::path& folder) {
  if (!fs::exists(folder)) return {};
  if (!fs::is_directory(folder)) Fail("{}: this has to be a folder", folder.string());
  std::vector<fs::path> entries(fs::directory_iterator(folder), {});
  std::erase_if(entries, [](const fs::path& entry) {
    return entry.filename().string().starts_with('.') || entry.extension() == ".md";
  });
  std::ranges::sort(entries);
  return entries;
}

std::vector<fs::path> SourceFiles(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  for (const fs::path& entry : SourceEntries(folder)) {
    if (fs::is_directory(entry)) {
      // A subfolder's files take its place in the order: a.json, b/z.json, c.json.
      std::ranges::move(SourceFiles(entry, extension), std::back_inserter(files));
    } else if (extension.empty() || entry.extension() == extension) {
      files.push_back(entry);
    } else {
      Fail("{}: only {} files belong here", entry.string(), extension);
    }
  }
  return files;
}

std::string SourceNames::Take(const fs::path& file) {
  const std::string name = file.stem();
  // Folder and extension do not count, so a/x.json and b/x.png clash; the first file keeps the
  // name, and the message points to it.
  if (!_files.TryAdd(name, file)) Fail("the name \"{}\" is taken by {}", name, _files.At(name).string());
  return name;
}

}  // namespace darbi

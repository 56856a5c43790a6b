#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/containers.h"

namespace darbi {

/// One line of a patch list.
struct PatchData {
  /// Relative to the patch folder.
  std::string Name;
  /// In lower-case hex; digests are compared as exact text.
  std::string Md5;
  int Size = 0;
  /// The patch version whose folder on the content server holds the file; none for the version being fetched.
  std::optional<std::string> No;
};

/// Reads patch lists, and works out what the device lacks.
namespace PatchParser {

using PatchList = OrderedMap<std::string, PatchData>;

/// None for a line with too few fields. Raises for a size that is no number and a name that leaves the patch folder.
std::optional<PatchData> String2PatchData(std::string_view line);
/// Also raises when a file is named twice.
PatchList ParsePatchData(std::string_view text);

/// The list of the last committed patch, and that of the package. One that is missing or damaged is empty.
PatchList GetLocalPatchData();
PatchList GetPackageResData();

/// The entries that have to be fetched, in list order. Patch files that the package has caught up with are deleted.
/// A bad list raises before any file is touched.
std::vector<PatchData> GetNeedDownloadData(std::string_view listText);
/// The same for a list that has been parsed. The files named in `failed` have failed to load, and are checked by
/// their digest even where the committed list names them alike.
std::vector<PatchData> GetNeedDownloadData(const PatchList& wanted, const std::vector<std::string>& failed = {});

/// Of the patch files that have failed to load, those whose digest is not the one that the committed list gives: each
/// is to be fetched again as that list has it. Raises, naming the file, for one that the list does not name, or names
/// with the file's own digest, since fetching it again would not mend it.
std::vector<PatchData> GetDamagedData(const std::vector<std::string>& failed);

}  // namespace PatchParser
}  // namespace darbi

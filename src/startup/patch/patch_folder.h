#pragma once

#include <string>
#include <string_view>

/// The files of the patch folder.
namespace darbi::PatchFolder {

/// The patch version that is installed.
inline constexpr std::string_view kVersionFile = "version.txt";
/// The list of the last committed patch. The package and the content server call their lists the same.
inline constexpr std::string_view kListFile = "md5.txt";
/// The version of a patch whose files have begun to take their places, until it is committed.
inline constexpr std::string_view kUnfinishedFile = "patch_unfinished.txt";
/// A copy of the package's list.
inline constexpr std::string_view kPackageListFile = "md5_package.txt";

std::string PathOf(std::string_view name);
/// Raises when the file cannot be read.
std::string ReadText(std::string_view name);

/// The file's MD5 as patch lists write it.
std::string DigestOf(const std::string& path);

/// Deletes the temporary copy that was taken out of that patch file's bundle, if there is one, so that it is made anew.
void DeleteTempCopyOf(const std::string& name);

}  // namespace darbi::PatchFolder

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace darbi {

/// Raw bytes. They share the type of text, since files, requests and scripts all hand over either.
using Bytes = std::string;

/// Whole files. Any thread may call these; a failure raises an `Error` with the path and the reason.
namespace Files {

Bytes Read(const std::filesystem::path& path);

/// True for a file, false for a folder or nothing.
bool Exists(const std::filesystem::path& path);

/// Creates or replaces the file, and the folders above it. The bytes are written beside it, under a name of this write
/// alone, and then renamed: a crash leaves the old file or the new one, never a part, and of writers at once the last
/// one's file stays whole.
void Write(const std::filesystem::path& path, std::string_view bytes);

/// Deletes what writes of processes that no longer run left beside their files in `folder` and in the folders under
/// it, a kill in the middle of `Write` for one: files named as `Write` names them, whose process is gone. Nothing else
/// is touched, nor a side file of this process or of one that still runs; a file that cannot be deleted stays. It looks
/// at `kMostLeftoverLooks` entries at most. Answers how many it deleted.
int RemoveLeftoverWrites(const std::filesystem::path& folder);
inline constexpr int kMostLeftoverLooks = 20000;

/// Deletes a file, or a folder with all in it. Nothing being there is no failure.
void Remove(const std::filesystem::path& path);

/// Moves a file in one step, in place of any that is there.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

/// Whether a name from outside stays inside the folder that it will be joined to: it is not empty, not absolute, and
/// has no ".." part.
bool IsSafeRelativeName(std::string_view name);

}  // namespace Files
}  // namespace darbi

#pragma once

#include <filesystem>
#include <functional>

namespace darbi::test {

/// What the scripts print once the lobby is up: the patch version, a text of the tables, and whether the patched
/// scripts run.
inline constexpr char kPatchProbe[] = R"lua(
local versions = Assets.Script.Patch.VersionManager.Instance
print(string.format("probe %s|%s|%s", versions.PatchVersion, ConfigDataMgr.GetTextById(53), tostring(IsPatched ~= nil)))
)lua";
/// What it prints once patch 1.0.1 of `PackPatch` is installed.
inline constexpr char kPatchedProbe[] = "probe 1.0.1|Patched|true\n";

/// Packs a copy of the sample content in `folder` as patch 1.0.1, in which text 53 and the entry script differ, after
/// `change` has had the copy. Answers the folder that holds the patch's files and its list.
std::filesystem::path PackPatch(const std::filesystem::path& folder,
                                const std::function<void(const std::filesystem::path& source)>& change = {});

}  // namespace darbi::test

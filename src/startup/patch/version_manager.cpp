/*
 * Settles at start-up which patch version is in force, and compares version texts. Init reads two
 * texts from the package over several frames, then either takes the version that the patch folder
 * holds or has ResetToPackage wipe the patches and begin again from the package's version. Patches
 * survive a start only when the stored application version matches and the version file exists.
 * PatchVersion is settled before the callback runs, so code that depends on it has to wait for
 * that call.
 */
#include "startup/patch/version_manager.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "engine/loop/application.h"
#include "engine/network/http.h"
#include "startup/patch/patch_folder.h"
#include "startup/path_mgr.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {

/// Leaves `text` empty when the read fails.
Routine ReadPackageText(std::string_view name, std::optional<std::string>& text) {
  const auto call = Http::ReadPackageFile(fmt::format("{}/{}", PathMgr::PackageResPath(), name));
  while (!call->IsDone()) co_await NextFrame();
  if (call->response) text = Text::WithoutByteOrderMark(call->response->body);
}

}  // namespace

ResVersion::ResVersion(std::string_view text) {
  const std::vector<std::string> parts = Text::Split(text, ".");
  // The initial PatchVersion, "1.0", has two parts and so stays 0.0.0, for which only a version of
  // package 0 can be a patch.
  if (parts.size() < 3) return;
  const auto number = [&](const std::string& part) {
    const std::optional<int> value = Text::ParseInt(part);
    if (!value) Fail("{} is not a patch version", Text::Quote(text));
    return *value;
  };
  PackageVersion = number(parts[0]);
  MajorVersion = number(parts[1]);
  MinorVersion = number(parts[2]);
}

bool ResVersion::IsPatchFor(const ResVersion& installed) const {
  // The minor number counts only when the majors are equal: 3.2.0 is a patch for 3.1.9, but
  // neither 3.1.9 itself nor 4.0.0 is.
  return PackageVersion == installed.PackageVersion &&
         std::tie(MajorVersion, MinorVersion) > std::tie(installed.MajorVersion, installed.MinorVersion);
}

VersionManager& VersionManager::Instance() { return Global<VersionManager>(); }

Routine VersionManager::Init(std::function<void()> callBack) {
  std::optional<std::string> version, data;
  co_await ReadPackageText(PatchFolder::kVersionFile, version);
  InstallVersion = version.value_or("");
  co_await ReadPackageText("Config/v.bytes", data);
  VersionData = data.value_or("");

  const std::string stored = KeyValueStore::GetText(kVersionNameKey);
  const std::string current = Application::Settings().appVersion;
  Log::Info("StoreVersionName is:{},CurrentVersionName:{},InstallVersion:{}", stored, current, InstallVersion);

  const std::string versionFile = PatchFolder::PathOf(PatchFolder::kVersionFile);
  // Without the test for an empty text, a store that holds no name would match an application
  // version that is empty too.
  if (stored == current && !stored.empty() && Files::Exists(versionFile)) {
    PatchVersion = PatchFolder::ReadText(PatchFolder::kVersionFile);
    Log::Info("Read PatchVersion:{} from file:{}", PatchVersion, versionFile);
  } else {
    co_await ResetToPackage();
    Log::Info("Write PatchVersion:{} to file:{}", PatchVersion, versionFile);
  }
  Log::Info("Load PatchVersion is:{}", PatchVersion);
  if (callBack) callBack();
}

Routine VersionManager::ResetToPackage() {
  // The old patches go first: were the new name stored and they stayed, the next start would trust them.
  ClearAllPack();
  KeyValueStore::SetText(kVersionNameKey, Application::Settings().appVersion);
  StartupConfig::Instance().ClearCache();

  std::optional<std::string> list;
  co_await ReadPackageText(PatchFolder::kListFile, list);
  if (!list) Log::Error("No md5 in package,reinstall");
  // Set outside the try block, so that this run has its version even when the disk refuses the
  // files.
  PatchVersion = InstallVersion;
  // A full disk must not hold the start here for ever. Without its version file the next start settles this again.
  try {
    // The version file is written last because Init takes its presence as the sign of a finished
    // reset. If the list cannot be written, the version file is skipped as well.
    Files::Write(PatchFolder::PathOf(PatchFolder::kPackageListFile), list.value_or(""));
    Files::Write(PatchFolder::PathOf(PatchFolder::kVersionFile), InstallVersion);
  } catch (const Error& error) {
    Log::Exception(error);
  }
}

bool VersionManager::IsNeedUpgrade(std::string_view lowestVersion) const {
  if (lowestVersion.empty()) return false;
  const std::vector<std::string> ours = Text::Split(Application::Settings().appVersion, ".");
  const std::vector<std::string> lowest = Text::Split(lowestVersion, ".");
  // Parts are compared as numbers and the first difference decides: 1.9 is older than 1.10, and
  // 1.2 against 1.2.5 ends without a difference, so no upgrade is asked for.
  for (size_t i = 0; i < std::min(ours.size(), lowest.size()); ++i) {
    // A part that is no number counts as 0 here, whereas ResVersion raises for it.
    const int have = Text::ParseInt(ours[i]).value_or(0);
    const int need = Text::ParseInt(lowest[i]).value_or(0);
    if (have != need) return have < need;
  }
  return false;
}

void VersionManager::ClearAllPack() {
  // The data folder goes too, since its temporary copies may have been taken out of the patches
  // that are being deleted.
  for (const std::string& folder : {PathMgr::PatchRootPath(), PathMgr::DataFilePath()}) Files::Remove(folder);
}

}  // namespace darbi

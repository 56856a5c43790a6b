/*
 * Composes paths by appending fixed names to the package's location or to the persistent data
 * folder, so a change to one of these roots, or to Platform, moves everything built on it.
 */
#include "startup/path_mgr.h"

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/bundles/package.h"
#include "engine/loop/application.h"

namespace darbi::PathMgr {
namespace {

// Holds the one path here that can be changed at run time: WindowsStreamPath hands out a reference
// to it, while the other functions build a new text for each call.
struct ScriptPaths {
  std::string windowsStreamPath = StreamingAssetsPath();
};

}  // namespace

std::string Platform() { return "android"; }

std::string StreamingAssetsPath() { return Package::AssetsUrl(); }
std::string& WindowsStreamPath() { return Global<ScriptPaths>().windowsStreamPath; }
std::string PackageAssetPath() { return Package::Path() + "!assets/Pack/" + Platform(); }
std::string PackageResPath() { return StreamingAssetsPath() + "/Pack/" + Platform(); }

std::string DeviceFilePath() { return Application::Settings().dataFolder.string(); }
// Patches and temporary copies lie in sibling folders, so wiping one leaves the other in place.
std::string PatchRootPath() { return DeviceFilePath() + "/Pack"; }
std::string PatchAssetPath() { return PatchRootPath() + "/" + Platform(); }

std::string DataFilePath() { return DeviceFilePath() + "/NData"; }
std::string LuaTempFilePath() { return DataFilePath() + "/run.dat"; }
std::string ConfigTempFilePath() { return DataFilePath() + "/Config.bytes"; }
std::string ArborTempFilePath() { return DataFilePath() + "/b.bytes"; }
std::string ArborPatchTempFilePath() { return DataFilePath() + "/bx.bytes"; }
std::string DebugLuaPath() { return DataFilePath() + "/dbg"; }

std::string ConfigFilePath() { return ""; }
std::string ResourceFilePath() { return ""; }

std::string GetHtmlTempFielPath(std::string_view fileName, std::string_view extend) {
  // The extension has to bring its own dot: "page" and ".html" give "page.html".
  return fmt::format("{}/{}{}", DataFilePath(), fileName, extend);
}

bool IsExistFile(std::string_view fileName, std::string_view extend) {
  return Files::Exists(GetHtmlTempFielPath(fileName, extend));
}

}  // namespace darbi::PathMgr

#pragma once

#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace darbi {

/// The one place where the client's folders and file names are composed. No folder ends with a slash.
namespace PathMgr {

/// The platform's folder in the addresses of the configuration and content servers.
std::string Platform();

/// The package's asset folder, as an address.
std::string StreamingAssetsPath();
/// Starts as `StreamingAssetsPath`. Only the scripts use it.
std::string& WindowsStreamPath();
/// The package's bundles, as `Bundle::Open` reaches them.
std::string PackageAssetPath();
/// The same folder as an address, for the package's text files.
std::string PackageResPath();

/// The persistent data folder.
std::string DeviceFilePath();
/// Everything that patches have brought.
std::string PatchRootPath();
/// Downloaded patch files and their bookkeeping.
std::string PatchAssetPath();

/// The folder of the temporary copies, which is wiped when the application's version changes.
std::string DataFilePath();
std::string LuaTempFilePath();
std::string ConfigTempFilePath();
/// The behaviour-tree package, and its patch package.
std::string ArborTempFilePath();
std::string ArborPatchTempFilePath();
/// Scripts pushed by the developer console.
std::string DebugLuaPath();

/// Both are empty; the scripts still read them.
std::string ConfigFilePath();
std::string ResourceFilePath();

/// A file of the scripts among the temporary copies.
std::string GetHtmlTempFielPath(std::string_view fileName, std::string_view extend);
bool IsExistFile(std::string_view fileName, std::string_view extend);

}  // namespace PathMgr

/// A file that is taken out of a bundle at start-up, for a reader that opens it as a plain file.
struct TempAssetInfo {
  DARBI_RECORD(TempAssetInfo);
  /// Without extension.
  DARBI_FIELD(std::string, AssetBundleName);
  DARBI_FIELD(std::string, TempPath);
  DARBI_FIELD(std::string, AssetName);
  /// The copy is made only when the bundle has been downloaded as a patch.
  DARBI_FIELD(bool, IsPatch);
};

}  // namespace darbi

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/loop/routine.h"

namespace darbi {

/// A patch version, "package.major.minor".
struct ResVersion {
  /// A text of fewer than three parts is 0.0.0, and further parts are ignored. Raises when a part is no number.
  explicit ResVersion(std::string_view text);

  /// Patches only move forward within one package version; a new one arrives as a new application.
  bool IsPatchFor(const ResVersion& installed) const;

  int PackageVersion = 0;
  int MajorVersion = 0;
  int MinorVersion = 0;
};

/// Keeps track of the versions of the package and of the patch on top of it.
class VersionManager : public Tracked {
 public:
  /// The stored application version of the last start.
  static constexpr char kVersionNameKey[] = "ST_VersionName";

  static VersionManager& Instance();

  /// Reads the versions and then calls back. The first start of an application version throws away every patch and
  /// temporary copy.
  Routine Init(std::function<void()> callBack);

  /// Whether the application is older than that version. Only as many parts as both have are compared.
  bool IsNeedUpgrade(std::string_view lowestVersion) const;

  /// Deletes all patches and temporary copies.
  void ClearAllPack();

  /// The patch version that is built into the package.
  std::string InstallVersion;
  /// A text of the package, for the scripts.
  std::string VersionData;
  /// The patch version on the device.
  std::string PatchVersion = "1.0";

 private:
  Routine ResetToPackage();
};

}  // namespace darbi

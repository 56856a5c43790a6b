#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/bundles/bundle.h"

namespace darbi {

/// The content of each file of a package, by its path in the package.
using PackageFiles = std::map<std::string, Bytes>;

/// Collects a package in memory, so that nothing is written before all of it is known to be right.
class PackageBuilder {
 public:
  /// One that comes with the application, and that no patch replaces.
  BundleWriter& BuiltInBundle() { return _builtIn; }
  /// The bundle of that name, which is part of the package from now on, even if it stays empty.
  BundleWriter& NamedBundle(const std::string& name) { return _bundles[name]; }

  /// An asset that the game finds by its name alone, through the asset-path table.
  void AddListedAsset(const std::string& bundle, std::string_view kind, const std::string& name, Bytes content);

  /// A plain file beside the bundles.
  void AddBundleFolderFile(const std::string& name, Bytes content);
  /// A plain file anywhere in the package.
  void AddFile(const std::string& path, Bytes content) { _files[path] = std::move(content); }

  /// Packs the bundles, and adds the asset-path table and the patch list.
  PackageFiles Finish();

 private:
  std::string PatchList() const;

  BundleWriter _builtIn;
  std::map<std::string, BundleWriter> _bundles;
  std::string _pathTable;
  PackageFiles _files;
};

/// Whether a package may be written there: the folder is missing, empty, or an earlier package.
bool CanHoldPackage(const std::filesystem::path& folder);

/// Puts the package in the folder's place. It is written beside it first, so a failure leaves the folder as it was.
void WritePackage(const PackageFiles& files, const std::filesystem::path& folder);

}  // namespace darbi

#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/bundles/bundle.h"
#include "foundation/binxml/bin_xml_writer.h"
#include "foundation/config/record_type.h"

namespace darbi {

/// The content of each file of a package, by its path in the package.
using PackageFiles = std::map<std::string, Bytes>;

/// What the parts of a content folder hold, by the names that other parts use for them, so that the references between
/// them can be checked once all are packed.
struct PackedContent {
  struct Table {
    /// The source file, as the messages name it.
    std::string file;
    ConfigTable<void> rows;
  };
  /// By record type; a text table by its first language.
  OrderedMap<std::string, Table> tables;
  /// By name, with their source files.
  OrderedMap<std::string, std::pair<std::string, XmlDocument>> trees;
  /// Asset names by kind, listed and built in alike; scenes under `kSceneKind`.
  std::map<std::string, std::set<std::string>, std::less<>> assets;

  bool HasAsset(std::string_view kind, const std::string& name) const;
};

/// Collects a package in memory, so that nothing is written before all of it is known to be right.
class PackageBuilder {
 public:
  /// An asset of the bundle that comes with the application, and that no patch replaces.
  void AddBuiltInAsset(std::string_view kind, const std::string& name, Bytes content);
  /// The bundle of that name, which is part of the package from now on, even if it stays empty.
  BundleWriter& NamedBundle(const std::string& name) { return _bundles[name]; }

  /// An asset that the game finds by its name alone, through the asset-path table.
  void AddListedAsset(const std::string& bundle, std::string_view kind, const std::string& name, Bytes content);

  /// A plain file beside the bundles.
  void AddBundleFolderFile(const std::string& name, Bytes content);
  /// A plain file anywhere in the package.
  void AddFile(const std::string& path, Bytes content) { _files[path] = std::move(content); }

  /// What has been packed so far.
  PackedContent& Content() { return _content; }

  /// Packs the bundles, and adds the asset-path table and the patch list.
  PackageFiles Finish();

 private:
  std::string PatchList() const;

  BundleWriter _builtIn;
  std::map<std::string, BundleWriter> _bundles;
  std::string _pathTable;
  PackageFiles _files;
  PackedContent _content;
};

/// Whether a package may be written there: the folder is missing, empty, or an earlier package.
bool CanHoldPackage(const std::filesystem::path& folder);

/// Puts the package in the folder's place. It is written beside it first, so a failure leaves the folder as it was.
void WritePackage(const PackageFiles& files, const std::filesystem::path& folder);

}  // namespace darbi

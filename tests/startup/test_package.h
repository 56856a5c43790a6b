#pragma once

#include <filesystem>
#include <string>

#include "engine/bundles/bundle.h"

namespace darbi::test {

/// Writes the running engine's package from assets in memory, so that the game's loaders find them for real:
///
///     TestPackage().AddTemplate("Arena", R"({"name": "Arena"})").AddScene("Map1", R"({"objects": []})").Install();
///
/// A second package in the same test adds to the first, as long as it writes other bundles.
class TestPackage {
 public:
  /// An asset of any kind for `ResMgr`: it gets a line in the asset-path table, and a bundle of its own unless one is
  /// named.
  TestPackage& Add(std::string_view kind, const std::string& name, Bytes content, const std::string& bundle = "");
  TestPackage& AddTemplate(const std::string& name, std::string json);
  TestPackage& AddBytes(const std::string& name, Bytes content);

  /// An asset in a bundle that the game opens by name, such as "Config/Config". The table does not list it.
  TestPackage& AddToBundle(const std::string& bundle, std::string_view kind, std::string_view name, Bytes content);
  TestPackage& AddText(const std::string& bundle, std::string_view name, Bytes content);

  /// What comes with the application itself. All of it has to be in one package, installed before any is asked for.
  TestPackage& AddScene(std::string_view name, std::string json);
  TestPackage& AddBuiltIn(std::string_view kind, std::string_view name, Bytes content);

  /// Writes the package, and has `AssetResLoader` read the asset-path table if it lists anything.
  void Install();
  /// Writes the bundles into the patch folder instead, as if they had been downloaded.
  void InstallAsPatch() const;

  /// Where the package's bundles and lists lie.
  static std::filesystem::path BundleFolder();

 private:
  void WriteBundles(const std::filesystem::path& folder) const;

  OrderedMap<std::string, BundleWriter> _bundles;
  std::optional<BundleWriter> _builtIn;
  std::string _pathTable;
};

}  // namespace darbi::test

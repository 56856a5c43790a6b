/*
 * Collects assets in memory and writes them out as the bundles of a package or a patch. The Add
 * methods only gather and return the object, so calls can be chained; nothing reaches the disk
 * before Install() or InstallAsPatch(). Add() also notes in a path table which bundle holds the
 * asset, and Install() publishes that table.
 */
#include "tests/startup/test_package.h"

#include "engine/bundles/package.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/res_mgr.h"
#include "startup/path_mgr.h"

namespace darbi::test {
namespace {

constexpr char kTableBundle[] = "Config/ResFilePath";
constexpr char kTableAsset[] = "ResPath";

// Empty when no table has been installed yet, whether the bundle or the asset is missing.
std::string InstalledPathTable() {
  const auto bundle = Bundle::Open(AssetBundleLoadState::GetAssetBundlePackagePath(kTableBundle, kBundleExtension));
  return bundle ? AssetLoaderUtil::LoadText(*bundle, kTableAsset).value_or("") : "";
}

}  // namespace

TestPackage& TestPackage::Add(std::string_view kind, const std::string& name, Bytes content,
                              const std::string& bundle) {
  // Without a bundle name the asset gets a bundle of its own: "ui/a" gives the table line
  // "ui/a,Assets/ui/a".
  const std::string bundleName = "Assets/" + (bundle.empty() ? name : bundle);
  _pathTable += fmt::format("{},{}\n", name, bundleName);
  return AddToBundle(bundleName, kind, name, std::move(content));
}

TestPackage& TestPackage::AddTemplate(const std::string& name, std::string json) {
  return Add(AssetType<Template>::kKind, name, std::move(json));
}

TestPackage& TestPackage::AddBytes(const std::string& name, Bytes content) {
  return Add(TextAsset::kBytesKind, name, std::move(content));
}

TestPackage& TestPackage::AddToBundle(const std::string& bundle, std::string_view kind, std::string_view name,
                                      Bytes content) {
  _bundles.GetOrAdd(bundle).Add(kind, name, std::move(content));
  return *this;
}

TestPackage& TestPackage::AddText(const std::string& bundle, std::string_view name, Bytes content) {
  return AddToBundle(bundle, TextAsset::kTextKind, name, std::move(content));
}

TestPackage& TestPackage::AddScene(std::string_view name, std::string json) {
  return AddBuiltIn(kSceneKind, name, std::move(json));
}

TestPackage& TestPackage::AddBuiltIn(std::string_view kind, std::string_view name, Bytes content) {
  // Created on first use, so that Install() leaves the built-in bundle alone when nothing was
  // added to it.
  if (!_builtIn) _builtIn.emplace();
  _builtIn->Add(kind, name, std::move(content));
  return *this;
}

void TestPackage::Install() {
  // The installed lines are kept in front of the new ones, so a second package adds to the first
  // instead of hiding its assets. This has to precede WriteBundles(), as the table is itself a
  // bundle.
  if (!_pathTable.empty()) AddText(kTableBundle, kTableAsset, InstalledPathTable() + _pathTable);
  WriteBundles(BundleFolder());
  if (_builtIn) Files::Write(std::filesystem::path(Package::Path()) / Package::kBuiltInBundle, _builtIn->Pack());
  // Comes last because the loader reads the table from the files just written.
  if (!_pathTable.empty()) AssetResLoader::Instance().LoadResPathData();
}

// Writes the bundles alone: neither the lines gathered by Add() nor the built-in assets go into a
// patch.
void TestPackage::InstallAsPatch() const { WriteBundles(PathMgr::PatchAssetPath()); }

std::filesystem::path TestPackage::BundleFolder() { return Package::Resolve(PathMgr::PackageAssetPath()); }

void TestPackage::WriteBundles(const std::filesystem::path& folder) const {
  for (const auto& [name, bundle] : _bundles)
    Files::Write(folder / (name + std::string(kBundleExtension)), bundle.Pack());
}

}  // namespace darbi::test

/*
 * Collects assets and plain files in memory, turns them into one map from path to bytes, and puts
 * that map on disk in place of a folder. Assets must be added before Finish, which packs the
 * bundles and moves the files out of the builder.
 */
#include "app/pack/package_builder.h"

#include <cstdlib>

#include "engine/base/scope_exit.h"
#include "engine/base/text.h"
#include "engine/bundles/package.h"
#include "foundation/util/md5_util.h"
#include "startup/assets/asset_bundle_loader.h"

namespace darbi {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBundleFolder = "assets/Pack/android/";
constexpr char kPatchList[] = "md5.txt";

/// Names go into lists whose fields are separated by commas.
void CheckListable(std::string_view name) {
  if (name.find_first_of(",\r\n") != name.npos) Fail("the name \"{}\" cannot have a comma or a line break", name);
}

}  // namespace

bool PackedContent::HasAsset(std::string_view kind, const std::string& name) const {
  const auto names = assets.find(kind);
  return names != assets.end() && names->second.contains(name);
}

void PackageBuilder::AddListedAsset(const std::string& bundle, std::string_view kind, const std::string& name,
                                    Bytes content) {
  // Both names are checked before anything is added, so a refused name leaves no trace in the
  // bundle or the table.
  CheckListable(name);
  CheckListable(bundle);
  NamedBundle(bundle).Add(kind, name, std::move(content));
  _pathTable += fmt::format("{},{}\n", name, bundle);
  _content.assets[std::string(kind)].insert(name);
}

void PackageBuilder::AddBuiltInAsset(std::string_view kind, const std::string& name, Bytes content) {
  _builtIn.Add(kind, name, std::move(content));
  _content.assets[std::string(kind)].insert(name);
}

void PackageBuilder::AddBundleFolderFile(const std::string& name, Bytes content) {
  CheckListable(name);
  AddFile(std::string(kBundleFolder) + name, std::move(content));
}

PackageFiles PackageBuilder::Finish() {
  // The order matters: the path table is itself an asset and has to be in its bundle before the
  // bundles are packed, and the patch list reads the packed files. The built-in bundle comes after
  // the list and so is not in it.
  NamedBundle("Config/ResFilePath").Add(TextAsset::kTextKind, "ResPath", _pathTable);
  for (const auto& [name, bundle] : _bundles) AddBundleFolderFile(name + std::string(kBundleExtension), bundle.Pack());
  AddBundleFolderFile(kPatchList, PatchList());
  AddFile(std::string(Package::kBuiltInBundle), _builtIn.Pack());
  return std::move(_files);
}

std::string PackageBuilder::PatchList() const {
  std::string list;
  for (const auto& [path, content] : _files) {
    if (!path.starts_with(kBundleFolder) || !path.ends_with(kBundleExtension)) continue;
    list += fmt::format("{},{},{}\n", path.substr(kBundleFolder.size()), Text::ToLower(MD5Util::GetMD5(content)),
                        content.size());
  }
  return list;
}

bool CanHoldPackage(const fs::path& folder) {
  if (!fs::exists(folder)) return true;
  return fs::is_directory(folder) && (fs::is_empty(folder) || Files::Exists(folder / kBundleFolder / kPatchList));
}

void WritePackage(const PackageFiles& files, const fs::path& folder) {
  // The extra "x" absorbs a trailing slash: "out/" becomes "out/x", whose parent is "out".
  // Otherwise the work folder would be named inside the target, not beside it.
  const fs::path target = fs::weakly_canonical(fs::absolute(folder) / "x").parent_path();
  fs::create_directories(target.parent_path());
  std::string workName = target.string() + ".packing-XXXXXX";
  if (!mkdtemp(workName.data())) Fail("cannot create a folder beside {}", target.string());
  const fs::path work = workName;
  // After a success this also deletes the old package, which by then lies in the work folder.
  const ScopeExit tidy([&] { fs::remove_all(work); });

  for (const auto& [path, content] : files) Files::Write(work / "new" / path, content);
  if (fs::exists(target)) fs::rename(target, work / "old");
  // An error code instead of an exception leaves the chance to move the old folder back.
  std::error_code error;
  fs::rename(work / "new", target, error);
  if (!error) return;
  if (fs::exists(work / "old")) fs::rename(work / "old", target);
  Fail("cannot write {}: {}", target.string(), error.message());
}

}  // namespace darbi

/*
 * Redirects single interface items to replacements listed in a patch table. `Init` reads the
 * table's lines into a map and registers `GetPatchedURL` with the toolkit, which then asks it
 * about addresses. Images can also carry their replacement themselves: `SetPatchedUrl` notes it
 * and `GetPatchedItem` follows it. Separately, a list of extra packages is loaded and removed as
 * one group. All state sits in one global `Table`.
 */
#include "startup/assets/z_res_manager.h"

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/bundles/package.h"
#include "engine/widgets/packages/packages.h"
#include "services/log/log_x_manager.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/ui_loader.h"

namespace darbi::ZResManager {
namespace {

constexpr char kTableBundle[] = "VIZO/ZResConfig";
constexpr char kTableAsset[] = "ZResConfig";

// An address is "ui://", the package's id and the item's.
constexpr size_t kPackageIdStart = 5;
// The id has a fixed length because the address has no separator between its two parts.
constexpr size_t kPackageIdLength = 8;

// The flag gates `GetPatchedURL`, and `resPackages` remembers what `LoadResPackages` loaded, so
// that the same packages can be removed.
struct Table {
  bool haveZRes = false;
  OrderedMap<std::string, std::string> resConfig;
  std::vector<std::string> resPackages;
};

void ReadLine(const std::string& line) {
  const std::string_view trimmed = Text::Trim(line);
  if (trimmed.empty()) return;
  const std::vector<std::string> fields = Text::Split(trimmed, ",");
  if (fields.size() != 2) return Log::Error("Read GUI PatchedRes,but line:{} format error", line);
  // An address listed twice keeps its first replacement. The fields are not trimmed singly, so a
  // space beside the comma becomes part of the address.
  ResConfig().TryAdd(fields[0], fields[1]);
}

std::optional<std::string> Listed(const std::string& url) {
  const std::string* replacement = ResConfig().Find(url);
  // Returns a copy, which stays valid when `Init` clears the table.
  return replacement ? std::optional(*replacement) : std::nullopt;
}

}  // namespace

bool& HaveZRes() { return Global<Table>().haveZRes; }
OrderedMap<std::string, std::string>& ResConfig() { return Global<Table>().resConfig; }

void Init() {
  gui::Packages::SetRedirect(GetPatchedURL);
  // Cleared before the text is looked for, so when there is none the old replacements stop
  // applying although the flag stays set.
  ResConfig().Clear();
  const std::optional<std::string> text = LoadZResConfig();
  if (!text) return LogXManager::Log(LogLevel::LogLevelInfo, "Has No VIZO Res Patch");
  const std::vector<std::string> lines = Text::Lines(*text);
  // The first line is a header.
  for (size_t index = 1; index < lines.size(); ++index) ReadLine(lines[index]);
  HaveZRes() = true;
}

std::optional<std::string> LoadZResConfig() {
  // Asks for the patch path first, so that without a patch no bundle is opened.
  if (!AssetBundleLoadState::GetAssetBundlePatchPath(kTableBundle)) return std::nullopt;
  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow(kTableBundle);
  if (!bundle) return std::nullopt;
  std::optional<std::string> text = AssetLoaderUtil::LoadText(*bundle, kTableAsset);
  AssetBundleLoader::Instance().UnloadAssetBundle(kTableBundle, false);
  return text;
}

std::optional<std::string> LoadZResConfigByResources() {
  const std::shared_ptr<Asset> asset = Package::LoadResource(kTableBundle, TextAsset::kTextKind);
  if (!asset) return std::nullopt;
  std::string text = asset->As<TextAsset>()->Text();
  // The text has been copied by now, so the asset can go.
  asset->Destroy();
  return text;
}

std::optional<std::string> GetPatchedURL(std::string_view url) {
  return HaveZRes() ? Listed(std::string(url)) : std::nullopt;
}

void SetPatchedUrl(gui::PackageItem& item) {
  const bool canBePatched = item.type == gui::ItemType::Image && !item.packageId.empty();
  // Written in either case, so that a replacement noted from an earlier table is wiped.
  item.patchedUrl = canBePatched ? Listed(item.Url()) : std::nullopt;
}

std::shared_ptr<gui::PackageItem> GetPatchedItem(const std::shared_ptr<gui::PackageItem>& item) {
  // Follows one step: a replacement that is itself marked as patched is not followed further. A
  // null item comes back as null.
  const auto patched = item && item->patchedUrl ? gui::Packages::FindItem(*item->patchedUrl) : nullptr;
  return patched ? patched : item;
}

std::optional<ItemAddress> SplitPackageId(std::string_view url) {
  constexpr size_t kItemIdStart = kPackageIdStart + kPackageIdLength;
  if (url.size() <= kItemIdStart) return std::nullopt;
  return ItemAddress{std::string(url.substr(kPackageIdStart, kPackageIdLength)), std::string(url.substr(kItemIdStart))};
}

void LoadResPackages(std::string_view line) {
  // Runs before the check for a blank line, so a blank list just removes the previous packages.
  UnloadResPackages();
  if (Text::Trim(line).empty()) return;
  for (const std::string& name : Text::Split(Text::Trim(line), ",")) {
    UiLoader::Instance().Load(name);
    // `Load` logs its failures rather than reporting them, so the name is noted either way.
    Global<Table>().resPackages.push_back(name);
  }
}

void UnloadResPackages() {
  // The list is emptied by the exchange before the removals start.
  for (const std::string& name : std::exchange(Global<Table>().resPackages, {})) gui::Packages::Remove(name);
}

}  // namespace darbi::ZResManager

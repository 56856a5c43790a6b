/*
 * Hands interface packages to the widget toolkit. `Load` opens the package's bundle, fetches the
 * description and gives the toolkit a function that fetches textures; both go through `LoadUiRes`,
 * which picks the bundle from the resource's name. Resource names must therefore follow the
 * pattern that `GetUiAssetBundleNameByObjectName` takes apart.
 */
#include "startup/assets/ui_loader.h"

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/media/render/texture.h"
#include "engine/widgets/packages/packages.h"
#include "services/log/log_x_manager.h"
#include "services/player/game_data.h"
#include "startup/assets/asset_bundle_loader.h"

namespace darbi {
namespace {

constexpr char kDescriptionBundle[] = "VIZO/ui";
constexpr char kDescriptionSuffix[] = "_fui";
/// It is needed before any patch, so it carries its description in its own bundle.
constexpr std::string_view kStartPackage = "StartLoading";
constexpr std::string_view kTranslatedBackground = "ui://ml5ojxwzoqpu29";

// Bundle names are in lower case: "StartLoading" is found in "VIZO/startloading".
std::string BundleOf(std::string_view packageName) { return "VIZO/" + Text::ToLower(packageName); }

}  // namespace

UiLoader& UiLoader::Instance() { return Global<UiLoader>(); }

void UiLoader::Load(const std::string& name) {
  LoadUiAssetBundle(name);
  // For package "Main" and file "atlas0.png" this asks for "Main_atlas0". It refers to `name` by
  // reference, so it must not be called after `Load` has returned.
  const auto textures = [&](std::string_view file) {
    const std::string assetName = name + "_" + std::filesystem::path(file).stem().string();
    return AssetAs<Texture>(LoadUiRes(assetName, AssetType<Texture>::kKind));
  };
  try {
    const auto description = AssetAs<TextAsset>(LoadUiRes(name + kDescriptionSuffix, TextAsset::kTextKind));
    if (!description) Fail("the package {} has no description", name);
    gui::Packages::Add(name, description->Text(), textures);
  } catch (const Error& error) {
    Log::Error(error.what());
  }
}

void UiLoader::LoadBeforePatch(const std::string& name) {
  // The package's own copy has to be opened before `Load`, whose lookups know nothing of this
  // fallback.
  if (!LoadUiAssetBundle(name)) AssetBundleLoader::Instance().LoadPackageCopyNow(BundleOf(name));
  Load(name);
}

void UiLoader::Unload(const std::string& name) {
  // The package goes first, because the unload below destroys the assets its items use.
  gui::Packages::Remove(name);
  AssetBundleLoader::Instance().UnloadAssetBundle(BundleOf(name), true);
}

std::shared_ptr<Asset> UiLoader::LoadUiRes(const std::string& name, std::string_view kind) {
  // "Main_fui" goes to the shared description bundle, "StartLoading_fui" to "VIZO/startloading".
  if (name.ends_with(kDescriptionSuffix) && !Text::Contains(name, kStartPackage)) return LoadUiDesc(name, kind);
  const std::shared_ptr<Bundle> bundle = LoadUiAssetBundle(GetUiAssetBundleNameByObjectName(name));
  return bundle ? AssetLoaderUtil::LoadAsset(*bundle, name, kind) : nullptr;
}

std::shared_ptr<Asset> UiLoader::LoadUiDesc(const std::string& name, std::string_view kind) {
  // Opened at the first request and then kept. A failure is not remembered, so the next request
  // tries again.
  if (!_uiDescAssetBundle) {
    LogXManager::Log(LogLevel::LogLevelInfo, "Load UiDesc AssetBundle");
    _uiDescAssetBundle = AssetBundleLoader::Instance().LoadNow(kDescriptionBundle).get();
  }
  if (_uiDescAssetBundle) return AssetLoaderUtil::LoadAsset(*_uiDescAssetBundle, name, kind);
  Log::Error("LoadUiDesc,Desc AssetBundle Not found");
  return nullptr;
}

std::shared_ptr<Bundle> UiLoader::LoadUiAssetBundle(std::string_view name) {
  return AssetBundleLoader::Instance().LoadNow(BundleOf(name));
}

std::string UiLoader::GetUiAssetBundleNameByObjectName(std::string_view name) {
  // "Main_atlas0" gives "main", and a name without an underscore is kept whole. The cut is at the
  // first underscore, so a package's name must not contain one. A leading underscore would leave
  // nothing before it, hence the exception.
  return Text::ToLower(name.starts_with('_') ? name : name.substr(0, name.find('_')));
}

void UiLoader::SetStartBg(gui::Figure& image) {
  // Language 0 keeps the picture that the view already has, as does a missing item.
  if (GameData::Lang() == 0) return;
  if (const auto item = gui::Packages::FindItem(kTranslatedBackground)) image.Picture = item->picture;
}

}  // namespace darbi

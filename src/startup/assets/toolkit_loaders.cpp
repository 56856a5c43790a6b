/*
 * Feeds the widget toolkit fonts, shaders and interface texts out of bundles. Fonts and texts are
 * read once and their bundle is closed again, while the shader bundle stays open because shaders
 * are asked for by name later. `ShaderLoader::Init` has to run before the toolkit's shader
 * requests reach `LoadShader`.
 */
#include "startup/assets/toolkit_loaders.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/media/render/material.h"
#include "engine/widgets/resources.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"
#include "startup/assets/asset_bundle_loader.h"

namespace darbi {
namespace {

constexpr char kShaderBundle[] = "Shader/VIZO_Shader";
constexpr char kLanguageBundle[] = "Config/Language";

struct Shaders {
  /// False also once somebody has unloaded it.
  Handle<Bundle> bundle;
  // Keyed by the name with "-" in it. Shaders found by the engine are not entered here.
  OrderedMap<std::string, std::shared_ptr<Shader>> loaded;
};

}  // namespace

void FontLoader::RegisterFont(const std::string& name, const std::string& alias) {
  const std::string bundleName = "Font/" + name;
  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow(bundleName);
  if (!bundle) return;
  const auto font = AssetAs<Font>(AssetLoaderUtil::LoadAsset(*bundle, name, AssetType<Font>::kKind));
  // Passing false closes the bundle but leaves the loaded font alive for the registry.
  AssetBundleLoader::Instance().UnloadAssetBundle(bundleName, false);
  gui::Fonts::Register(alias, {name, font});
}

void FontLoader::Clear() {
  gui::Fonts::Clear();
  // Comes after the registry is emptied, since a font still registered would count as used.
  Bundle::ReleaseUnusedAssets();
}

void ShaderLoader::Init() {
  gui::SetShaderLookup(LoadShader);
  // Replaces the whole struct, so a repeated call also forgets the shaders cached so far.
  Global<Shaders>() = {.bundle = AssetBundleLoader::Instance().LoadNow(kShaderBundle).get()};
  if (!Global<Shaders>().bundle) Log::Error("Load VIZO Shader Failed");
}

std::shared_ptr<Shader> ShaderLoader::LoadShader(std::string_view name) {
  const std::string assetName = Text::Replace(name, "/", "-");
  Shaders& shaders = Global<Shaders>();
  // For "A/B" the key is "A-B". A cached shader is served even when the bundle has gone.
  if (auto known = shaders.loaded.GetOr(assetName)) return known;
  if (auto shader = shaders.bundle ? shaders.bundle->Load<Shader>(assetName) : nullptr) {
    return shaders.loaded.Set(assetName, std::move(shader));
  }
  return Shader::Find(assetName);
}

void LangStringLoader::LoadLangString() {
  const auto language = ConfigDataMgr::GetLanguageConfig();
  const std::shared_ptr<Bundle> bundle = language ? AssetBundleLoader::Instance().LoadNow(kLanguageBundle) : nullptr;
  if (!bundle) return;
  // The text is copied into a string, so the bundle can then be unloaded with everything in it.
  const std::string assetName = "Vizo_Texts_" + language->ShortName;
  const std::optional<std::string> xml = AssetLoaderUtil::LoadText(*bundle, assetName);
  // Also when it lacks the language: left in the cache, it would hide the patch that brings it.
  AssetBundleLoader::Instance().UnloadAssetBundle(kLanguageBundle, true);
  try {
    if (xml) gui::Strings::SetSource(*xml);
  } catch (const Error& error) {
    Log::Error("{}: {}", assetName, error.what());
  }
}

}  // namespace darbi

/*
 * Describes the native paths, configuration, versions and loaders to the script module, with one
 * function for each group. RegisterAssets hands these functions to the script layer, and each
 * fills the Module that it is given. The strings are the names that scripts go by, so they have to
 * stay as they are when something on the C++ side is renamed. Where a plain pointer does not fit,
 * a lambda drops an argument, turns nil into a native value or wraps the result.
 */
#include "startup/assets/bindings.h"

#include "engine/bundles/bindings.h"
#include "engine/network/http_message.h"
#include "engine/script/module.h"
#include "engine/widgets/packages/packages.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/res_mgr.h"
#include "startup/assets/scene_loader.h"
#include "startup/assets/toolkit_loaders.h"
#include "startup/assets/ui_loader.h"
#include "startup/assets/z_res_manager.h"
#include "startup/patch/version_manager.h"
#include "startup/path_mgr.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {

using script::AssetValue;
using script::Module;
using script::Overload;
using OptionalText = std::optional<std::string>;

// Puts the scripts' namespace before a class name: "FontLoader" becomes
// "Assets.Script.AssetLoader.FontLoader".
std::string LoaderPath(std::string_view className) { return fmt::format("Assets.Script.AssetLoader.{}", className); }

void BindPaths(Module& module) {
  using namespace PathMgr;
  // A static property is read like a field in the scripts, although a path such as
  // ArborTempFilePath is a function in C++. The last two entries are functions for the scripts as
  // well. The spelling inside the quotes is the one that a script has to use.
  module.Statics("PathMgr")
      .StaticProperty("Platform", &Platform)
      .StaticProperty("StreamingAssetsPath", &StreamingAssetsPath)
      .StaticProperty("WindowsStreamPath", &WindowsStreamPath)
      .StaticProperty("PackageAssetPath", &PackageAssetPath)
      .StaticProperty("PackageResPath", &PackageResPath)
      .StaticProperty("PatchAssetPath", &PatchAssetPath)
      .StaticProperty("DeviceFilePath", &DeviceFilePath)
      .StaticProperty("DataFilePath", &DataFilePath)
      .StaticProperty("LuaTempFilePath", &LuaTempFilePath)
      .StaticProperty("ConfigTempFilePath", &ConfigTempFilePath)
      .StaticProperty("ArborTempFilePath", &ArborTempFilePath)
      .StaticProperty("ArborPatchTempFilePath", &ArborPatchTempFilePath)
      .StaticProperty("DebugLuaPath", &DebugLuaPath)
      .StaticProperty("ConfigFilePath", &ConfigFilePath)
      .StaticProperty("ResourceFilePath", &ResourceFilePath)
      .Static("GetHtmlTempFielPath", &GetHtmlTempFielPath)
      .Static("IsExistFile", &IsExistFile);
}

void BindConfiguration(Module& module) {
  // FetchStartupConfig is entered twice under one name, without arguments and with a callback that
  // takes an int; Overload picks the C++ function, since the bare member pointer would be
  // ambiguous. SetServerId goes through a lambda because a script may pass nil, which arrives as
  // an empty text.
  module.Class<StartupConfig>(LoaderPath("StartupConfig"))
      .StaticProperty("Instance", &StartupConfig::Instance)
      .Property("ConfigName", &StartupConfig::ConfigName)
      .Property("PackageVersion", &StartupConfig::PackageVersion)
      .Method("Init", &StartupConfig::Init)
      .Method("FetchStartupConfig", Overload<>(&StartupConfig::FetchStartupConfig))
      .Method("FetchStartupConfig", Overload<std::function<void(int)>>(&StartupConfig::FetchStartupConfig))
      // A response is a table with its "status" and "body", or nil.
      .Method("OnConfigServerRes",
              [](StartupConfig& config, const script::Value& /*request*/, const script::Table& response) {
                // Nil becomes a null pointer, so OnConfigServerRes has to handle null as the case
                // without a response.
                if (!response) return config.OnConfigServerRes(nullptr);
                // A table without a "body" gives an empty body, not an error, so a response that
                // has only a status still gets through.
                const HttpResponse answer{.status = response.Get<int>("status"),
                                          .body = response.Get<OptionalText>("body").value_or("")};
                // The answer is a local of this lambda, so the pointer is good for the length of
                // this call only and must not be kept.
                config.OnConfigServerRes(&answer);
              })
      .Method("ConfigItemAsString",
              [](const StartupConfig& config, const std::string& key, const OptionalText& defaultValue) {
                // The default is applied here and not in StartupConfig. It counts only when the
                // item is absent: an item that is present but empty is returned as it is. With
                // neither an item nor a default, the script gets nil.
                const OptionalText value = config.ConfigItemAsString(key);
                return value ? value : defaultValue;
              })
      .Method("ConfigItemAsInt", &StartupConfig::ConfigItemAsInt, 0)
      .Method("ConfigItemAsIntArray", &StartupConfig::ConfigItemAsIntArray)
      .Method("ConfigItemAsStringArray", &StartupConfig::ConfigItemAsStringArray)
      .Method("GetServerId", &StartupConfig::GetServerId)
      .Method("SetServerId", [](StartupConfig& config, const OptionalText& id) { config.SetServerId(id.value_or("")); })
      .Method("ClearCache", &StartupConfig::ClearCache);

  // This class lies outside the loaders' namespace, so its name is written in full. It has a
  // constructor beside Instance, so a script can also make a manager of its own, apart from the
  // shared one. IsNeedUpgrade takes nil for the lowest version and passes it on as an empty text.
  module.Class<VersionManager>("Assets.Script.Patch.VersionManager")
      .Constructor<>()
      .StaticProperty("Instance", &VersionManager::Instance)
      .Property("InstallVersion", &VersionManager::InstallVersion)
      .Property("VersionData", &VersionManager::VersionData)
      .Property("PatchVersion", &VersionManager::PatchVersion)
      .Method("Init", &VersionManager::Init)
      .Method("IsNeedUpgrade", [](const VersionManager& versions,
                                  const OptionalText& lowest) { return versions.IsNeedUpgrade(lowest.value_or("")); })
      .Method("ClearAllPack", &VersionManager::ClearAllPack);
}

void BindBundleLoader(Module& module) {
  using State = AssetBundleLoadState;
  // Scripts pass one of these as the mode to New and to LoadAssetBundle below.
  module.Statics(LoaderPath("LoadMode"))
      .Constant("LoadSync", LoadMode::LoadSync)
      .Constant("LoadAsync", LoadMode::LoadAsync);
  // The values that follow a function stand in for trailing arguments which a script leaves out,
  // so their order and types must match the last parameters: kBundleExtension for the extension,
  // false for the flag of Unload. IsError and Bundle are bound with a setter too, so scripts can
  // write them as well as read them.
  module.Class<State>(LoaderPath("AssetBundleLoadState"))
      .Static(
          "New",
          [](const std::string& name, LoadMode mode, std::string_view extension) {
            // The state is made as a shared pointer, so the script and native code can hold the
            // same one and it lives until the last of them lets go.
            return std::make_shared<State>(name, mode, extension);
          },
          kBundleExtension)
      .Static("GetAssetBundlePatchPath", &State::GetAssetBundlePatchPath, kBundleExtension)
      .Static("GetAssetBundlePackagePath", &State::GetAssetBundlePackagePath, kBundleExtension)
      .Static("GetAssetBundleObbStream", &State::GetAssetBundleObbStream, kBundleExtension)
      .Property("IsDone", &State::IsDone)
      .Property("IsError", &State::IsError, &State::SetIsError)
      .Property("Bundle", &State::GetBundle, &State::SetBundle)
      .Method("GetLoadMode", &State::GetLoadMode)
      .Method("IsSyncLoad", &State::IsSyncLoad)
      .Method("GetAssetBundleName", &State::GetAssetBundleName)
      .Method("Unload", &State::Unload, false);

  // The scripts' flags `ignoreMiss` here and `printLog` below have no effect.
  module.Class<AssetBundleLoader>(LoaderPath("AssetBundleLoader"))
      .StaticProperty("Instance", &AssetBundleLoader::Instance)
      .Method(
          "LoadAssetBundle",
          [](AssetBundleLoader& loader, const std::string& name, LoadMode mode, std::string_view extension,
             bool /*ignoreMiss*/) { return loader.LoadAssetBundle(name, mode, extension); },
          kBundleExtension, false)
      .Method("UnloadAssetBundle", &AssetBundleLoader::UnloadAssetBundle, false)
      .Method("Update", &AssetBundleLoader::Update)
      .Method("Clear", &AssetBundleLoader::Clear);

  // IsCacheing is a data member that nothing in AssetResLoader's own methods reads. SceneLoadStart
  // and SceneLoadEnd belong together in that order: the second drops what was not asked for since
  // the first.
  module.Class<AssetResLoader>(LoaderPath("AssetResLoader"))
      .StaticProperty("Instance", &AssetResLoader::Instance)
      .Property("IsCacheing", &AssetResLoader::IsCacheing)
      .Method("LoadResPathData", &AssetResLoader::LoadResPathData)
      .Method(
          "Load",
          [](AssetResLoader& loader, const std::string& name, bool /*printLog*/) {
            // Load reports its failures in the log whatever the script passes for the flag. A
            // failed load hands a null asset to the wrapper.
            return AssetValue{loader.Load(name)};
          },
          true)
      .Method("SceneLoadStart", &AssetResLoader::SceneLoadStart)
      .Method("SceneLoadEnd", &AssetResLoader::SceneLoadEnd)
      .Method("UnloadAll", &AssetResLoader::UnloadAll);

  module.Class<SceneLoader>(LoaderPath("SceneLoader"))
      .StaticProperty("Instance", &SceneLoader::Instance)
      .Property("IsDone", &SceneLoader::IsDone)
      .Method("Init", &SceneLoader::Init)
      .Method("Dispose", &SceneLoader::Dispose)
      .Method("LoadSceneSync", &SceneLoader::LoadSceneSync)
      .Method("LoadSceneAsync", &SceneLoader::LoadSceneAsync)
      .Method("ShowFightViewScene", &SceneLoader::ShowFightViewScene);
}

void BindInterfaceLoaders(Module& module) {
  // The font functions need no object, so they are entered as statics and scripts call them
  // without an Instance.
  module.Statics(LoaderPath("FontLoader"))
      .Static("RegisterFont", &FontLoader::RegisterFont)
      .Static("Clear", &FontLoader::Clear);

  // GetUiAssetBundleNameByObjectName is static in C++ but a method for the scripts; the lambda
  // takes the loader that they call it on and ignores it. SetStartBg is static on both sides.
  module.Class<UiLoader>(LoaderPath("UiLoader"))
      .StaticProperty("Instance", &UiLoader::Instance)
      .Method("Load", &UiLoader::Load)
      .Method("Unload", &UiLoader::Unload)
      .Method(
          "LoadUiRes",
          [](UiLoader& loader, const std::string& name, const OptionalText& /*extension*/, std::string_view kind) {
            // The script's second argument, the extension, is accepted and dropped, so the kind
            // has to come third: LoadUiRes("a", nil, "b") loads "a" with the kind "b".
            return AssetValue{loader.LoadUiRes(name, kind)};
          },
          "")
      .Method(
          "LoadUiDesc",
          [](UiLoader& loader, const std::string& name, std::string_view kind) {
            // There is no extension here, unlike in LoadUiRes, so the kind is the second argument.
            return AssetValue{loader.LoadUiDesc(name, kind)};
          },
          "")
      .Method("LoadUiAssetBundle", &UiLoader::LoadUiAssetBundle)
      .Method("GetUiAssetBundleNameByObjectName",
              [](UiLoader&, std::string_view name) { return UiLoader::GetUiAssetBundleNameByObjectName(name); })
      .Static("SetStartBg", &UiLoader::SetStartBg);

  // Everything here is static, so there is no Instance. SplitPackageId is the entry that needs a
  // lambda: C++ answers with one optional pair, while scripts expect a flag and two output
  // arguments.
  module.Statics(LoaderPath("ZResManager"))
      .StaticProperty("HaveZRes", &ZResManager::HaveZRes)
      .StaticProperty("ResConfig", &ZResManager::ResConfig)
      .Static("Init", &ZResManager::Init)
      .Static("GetPatchedURL", &ZResManager::GetPatchedURL)
      .Static("SetPatchedUrl", &ZResManager::SetPatchedUrl)
      .Static("GetPatchedItem", &ZResManager::GetPatchedItem)
      .Static("SplitPackageId",
              [](std::string_view url, OptionalText& pkgId, OptionalText& resId) {
                // No value means that the URL could not be split; the script then gets false and
                // nil for both parts.
                const auto address = ZResManager::SplitPackageId(url);
                // Both outputs are assigned in either case, so no earlier value of the caller's
                // remains after a failure. The conversion to OptionalText is spelled out because
                // the two branches of the conditional need a common type, which a text and nullopt
                // do not have.
                pkgId = address ? OptionalText(address->pkgId) : std::nullopt;
                resId = address ? OptionalText(address->resId) : std::nullopt;
                return address.has_value();
              })
      .Static("LoadResPackages", &ZResManager::LoadResPackages)
      .Static("UnloadResPackages", &ZResManager::UnloadResPackages)
      .Static("LoadZResConfig", &ZResManager::LoadZResConfig)
      .Static("LoadZResConfigByResources", &ZResManager::LoadZResConfigByResources);
}

}  // namespace

void RegisterAssets() {
  // The braced list has to deduce a single element type, so a function added here needs the same
  // signature as the others. They are handed over in the order of the list.
  for (const script::Binder binder : {BindPaths, BindConfiguration, BindBundleLoader, BindInterfaceLoaders}) {
    script::AddBinder(binder);
  }
}

}  // namespace darbi

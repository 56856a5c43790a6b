/*
 * Finds assets by short name through a table read from a bundle, and caches them by bundle and
 * name. LoadResPathData must run first; Load then answers from the cache or opens the bundle and
 * marks the asset as used. SceneLoadStart clears the marks and SceneLoadEnd drops whatever is
 * still unmarked. Built-in resources go through a cache of their own, which scene changes leave
 * alone.
 */
#include "startup/assets/res_mgr.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/bundles/asset_ref.h"
#include "engine/bundles/package.h"
#include "startup/assets/asset_bundle_loader.h"

namespace darbi {
namespace {

constexpr char kPathTableBundle[] = "Config/ResFilePath";
constexpr char kPathTableAsset[] = "ResPath";

struct BuiltInCache {
  OrderedMap<std::string, std::shared_ptr<Asset>> _cacheDic;
};

/// How scenes and templates reach the assets that their fields name.
std::shared_ptr<Asset> FindListed(const std::string& name) {
  AssetResLoader& loader = AssetResLoader::Instance();
  // Load would log an error for an unlisted name; asking first makes it a quiet null.
  return loader.IsListed(name) ? loader.Load(name) : nullptr;
}

}  // namespace

AssetResLoader& AssetResLoader::Instance() { return Global<AssetResLoader>(); }

void AssetResLoader::LoadResPathData() {
  _resPathData.Clear();
  // Set before the table is read, so the finder is in place even when reading fails; it then
  // answers null.
  NamedAssets::SetFinder(FindListed);
  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow(kPathTableBundle);
  if (!bundle) return Log::Error("Load ResPath Config Failed");
  const std::optional<std::string> table = AssetLoaderUtil::LoadText(*bundle, kPathTableAsset);
  // The text is already a copy, so the bundle can go at once, and it goes before the check so that
  // a failure releases it too.
  AssetBundleLoader::Instance().UnloadAssetBundle(kPathTableBundle, true);
  if (!table) return Log::Error("Load ResPath Config Failed2");

  for (const std::string& line : Text::Lines(*table, Text::EmptyPieces::Drop)) {
    const std::vector<std::string> fields = Text::Split(line, ",");
    // Fields after the second are ignored: "a,b,c" files asset a under bundle b.
    if (fields.size() < 2) {
      Log::Error("ResPath Config line:{} Invalid", line);
    } else {
      _resPathData.TryAdd(fields[0], fields[1]);
    }
  }
}

std::shared_ptr<Asset> AssetResLoader::Load(const std::string& name) {
  const std::string* bundleName = _resPathData.Find(name);
  if (!bundleName) {
    Log::Error("Load Object name:{} Not found", name);
    return nullptr;
  }

  auto* siblings = _currentLoadedObjects.Find(*bundleName);
  LoadedObject* cached = siblings ? siblings->Find(name) : nullptr;
  // One that was destroyed with its bundle is loaded again.
  if (cached && !cached->Obj->IsDestroyed()) {
    cached->Used = true;
    return cached->Obj;
  }

  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow(*bundleName);
  if (!bundle) {
    Log::Error("Load AssetBundle:{} Failed", *bundleName);
    return nullptr;
  }
  std::shared_ptr<Asset> asset = AssetLoaderUtil::LoadAsset(*bundle, name);
  if (!asset) {
    Log::Error("Load Asset:{} From AssetBundle:{} Failed", name, *bundleName);
    return nullptr;
  }
  // Used starts as true, so an asset loaded during a scene change survives its end.
  _currentLoadedObjects.GetOrAdd(*bundleName).Set(name, {asset});
  return asset;
}

void AssetResLoader::SceneLoadStart() {
  for (auto& [bundleName, objects] : _currentLoadedObjects) {
    for (auto& [name, object] : objects) object.Used = false;
  }
}

void AssetResLoader::SceneLoadEnd() {
  // The exchange empties the member first, so the loop walks the old map while the used assets
  // move into the new one.
  for (auto& [bundleName, objects] : std::exchange(_currentLoadedObjects, {})) {
    for (auto& [name, object] : objects) {
      if (object.Used) _currentLoadedObjects.GetOrAdd(bundleName).Set(name, std::move(object));
    }
    // A bundle with one used asset out of two is in the new map and stays; with none used it is
    // missing there and is unloaded.
    if (!_currentLoadedObjects.Contains(bundleName)) AssetBundleLoader::Instance().UnloadAssetBundle(bundleName, false);
  }
  // This has to follow the loop: the old map holds the dropped assets until the loop ends, and
  // only then can they count as unused.
  UnloadAll();
}

void AssetResLoader::UnloadAll() { Bundle::ReleaseUnusedAssets(); }

void ResMgr::detail::LogUndecodable(const Error& error) { Log::Error(error.what()); }

std::shared_ptr<Asset> ResMgr::LoadBuiltIn(const std::string& resPath) {
  auto& cache = Global<BuiltInCache>()._cacheDic;
  // The test is for an entry, not for its value, so a remembered null is returned too and a
  // missing resource is looked for and logged once.
  if (const auto* known = cache.Find(resPath)) return *known;
  const std::shared_ptr<Asset> asset = Package::LoadResource(resPath);
  if (!asset) Log::Error("资源不存在 path = {}", resPath);
  return cache.Set(resPath, asset);
}

}  // namespace darbi

#pragma once

#include "engine/base/containers.h"
#include "engine/bundles/asset.h"

namespace darbi {

/// Loads assets by their short names, through the asset-path table, and keeps them until a scene passes without
/// asking for them.
class AssetResLoader {
 public:
  static AssetResLoader& Instance();

  /// Reads the table that says which bundle holds which asset. Before that, every load fails.
  void LoadResPathData();
  bool IsListed(const std::string& name) const { return _resPathData.Contains(name); }

  /// Logs an error and answers null when it fails.
  std::shared_ptr<Asset> Load(const std::string& name);

  /// These go round a scene change. What was not asked for in between is dropped, and bundles left empty are unloaded.
  void SceneLoadStart();
  void SceneLoadEnd();
  /// Releases the assets that nobody holds. The cache is untouched.
  void UnloadAll();

  /// The scripts' own flag.
  bool IsCacheing = false;

 private:
  struct LoadedObject {
    std::shared_ptr<Asset> Obj;
    bool Used = true;
  };

  /// The bundle's name by the asset's.
  OrderedMap<std::string, std::string> _resPathData;
  /// By the bundle's name, then by the asset's.
  OrderedMap<std::string, OrderedMap<std::string, LoadedObject>> _currentLoadedObjects;
};

namespace ResMgr {
namespace detail {
void LogUndecodable(const Error& error);
}

/// The asset of that name. Null, with an error line, when it is missing; null without one when it is not a T. A damaged
/// asset raises its error, for a caller that names it in its own words.
template <class T>
std::shared_ptr<T> LoadOrRaise(const std::string& resPath) {
  return AssetAs<T>(AssetResLoader::Instance().Load(resPath));
}

/// The same, with a damaged asset's error logged and null in its place.
template <class T>
std::shared_ptr<T> Load(const std::string& resPath) {
  try {
    return LoadOrRaise<T>(resPath);
  } catch (const Error& error) {
    detail::LogUndecodable(error);
    return nullptr;
  }
}

/// One of the application's built-in resources. The answer is remembered, also when there is none.
std::shared_ptr<Asset> LoadBuiltIn(const std::string& resPath);

}  // namespace ResMgr
}  // namespace darbi

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/scene/scene_object.h"

namespace darbi {

/// Keeps the fight's scene objects for reuse, by the asset they were made from. Idle objects lie under an inactive
/// holder, each with its own active flag untouched. The pool goes with its scene.
class ObjectPoolMgr final : public Component {
 public:
  /// The asset that stands in for a hidden effect. Every path that contains this name is filed under it.
  static constexpr const char* kEmptyEffect = "EmptyEffect";

  /// Says whether an idle object will do.
  using Filter = bool (*)(const SceneObject& object);

  /// Makes the pool when the scene has none.
  static ObjectPoolMgr& Instance();
  /// The holder; false while there is no pool.
  static Handle<SceneObject> PoolTr();
  /// Whether its parent or grandparent is the holder.
  static bool IsInPool(Handle<SceneObject> tr);

  /// An idle or new object, set active and with its trails cleared. It is still under the holder: the caller gives it
  /// a parent. Never none: for an asset that cannot be loaded, which is logged, an empty object stands in.
  Handle<SceneObject> Spawn(const std::string& resPath, Filter suits = nullptr);
  /// Takes an object back, under that path. Doing so twice, or with a destroyed object, changes nothing.
  void DestroyImmediate(const std::string& resPath, Handle<SceneObject> go);
  /// The same under the path that it came from, its `PoolKey`.
  void GiveBack(Handle<SceneObject> go);

  /// A new instance under the holder that is not filed as idle; none when the asset cannot be loaded.
  Handle<SceneObject> Cache(const std::string& resPath, bool printLog);
  /// Makes and answers one idle instance; none when the path has one already or cannot be loaded.
  Handle<SceneObject> SpawnObj(const std::string& resPath, bool printLog);
  int IdleCount(const std::string& resPath) const;
  /// How many instances the pool has made so far: it grows by one whenever a path has none idle.
  int64_t MadeCount() const { return _made; }

  /// These destroy idle objects: all but one of each path, all of them, and those of the paths that are not listed.
  void CleanMultiEffect();
  void CleanAllEffect();
  void CleanUnuseEffect(const OrderedMap<std::string, uint8_t>& LoadObject);

 private:
  using IdleObjects = std::vector<Handle<SceneObject>>;

  void OnCreate() override;
  Handle<SceneObject> TakeIdle(const std::string& key, Filter suits);

  Handle<SceneObject> _holder;
  OrderedMap<std::string, IdleObjects> _unusingDic;
  /// How many objects have been made under each path.
  OrderedMap<std::string, int64_t> _madeByPath;
  int64_t _made = 0;
  /// The children that the holder has room for.
  size_t _holderRoom = 0;
};

}  // namespace darbi

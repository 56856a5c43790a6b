/*
 * Hooks spawning into the engine and the scripts. `RegisterSpawning` registers three component
 * classes by name, then hands over `BindSpawning` as a function, to be run with the script module
 * that it fills.
 */
#include "arena/spawning/register.h"

#include "arena/spawning/cache_mgr.h"
#include "arena/spawning/spawn_manager.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"
#include "foundation/config/records/dungeons.h"

namespace darbi {
namespace {

using script::Overload;

// Two C++ methods share the script name `CacheDropEffect`, one for an int and one for a dungeon
// row. `Overload` has to name the parameter type of each, since a plain pointer to the method
// would be ambiguous.
void BindSpawning(script::Module& module) {
  module.Class<CacheMgr>("CacheMgr")
      .StaticProperty("Instance", &CacheMgr::Instance)
      .Property("LoadObject", &CacheMgr::LoadObject)
      .Method("StartCache", &CacheMgr::StartCache)
      .Method("AsynLoad", &CacheMgr::AsynLoad)
      .Method("StartGC", &CacheMgr::StartGC)
      .Method("ResetCacheData", &CacheMgr::ResetCacheData)
      .Method("CacheMonster", &CacheMgr::CacheMonster)
      .Method("CacheChooseEffect", &CacheMgr::CacheChooseEffect)
      .Method("CacheDropEffect", Overload<int>(&CacheMgr::CacheDropEffect))
      .Method("CacheDropEffect", Overload<const DungeonConfig&>(&CacheMgr::CacheDropEffect))
      .Method("CacheSoundEffect", &CacheMgr::CacheSoundEffect)
      .Method("AddAudioId", &CacheMgr::AddAudioId);
}

}  // namespace

void RegisterSpawning() {
  RegisterComponent<SpawnMgr>("SpawnMgr");
  RegisterComponent<SpawnManager>("SpawnManager");
  RegisterComponent<StatsMgr>("StatsMgr");
  script::AddBinder(BindSpawning);
}

}  // namespace darbi

// What `LuaUseKit` lets the scripts ask of the arena and its spawner.
#include "arena/arena_mgr.h"
#include "arena/scripting/bindings.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "engine/script/module.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

// How far ahead of the leader SpawnDrop sets its item down.
constexpr float kTestDropDistance = 6;

// Looked up at each call, since the binding is made once but arenas come and go.
ArenaMgr& Arena() { return Require(ArenaMgr::Instance(), "the arena"); }
SpawnMgr& Spawner() { return Require(SpawnMgr::Instance(), "the arena"); }
Leader& TheLeader() { return Require(Leader::Instance(), "the leader"); }

// A count of 0 or less spawns nothing.
void TestSpawnMonster(int monsterId, int count) {
  for (int i = 0; i < count; ++i) Spawner().TestSpawnEnemy(monsterId);
}

void SpawnDrop(int dropId) {
  const SceneObject& marker = TheLeader().Object();
  const Handle<Prop> prop = Spawner().SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(dropId));
  // A drop that yields no item is a failure here and names the drop, where the level's
  // CallDropSpawn just returns.
  Require(prop, fmt::format("the item of drop {}", dropId));
  // A leader at (10, 0, 4) facing along z gets the item at (10, 0, 10).
  prop->Object().SetPosition(marker.Position() + marker.Forward() * kTestDropDistance);
  prop->AddEffect();
}

}  // namespace

void BindFightHelpers(script::Module& module) {
  // The string is the full name by which scripts find these functions. ShowBulletLayer shows the
  // layer for 1 only; any other number hides it.
  module.Statics("Assets.NLua.Scripts.LuaUseKit")
      .Static("GetKillMonsterCount", [] { return Require(StatsMgr::Instance(), "the arena").KillMonsterCount; })
      .Static("ShowBulletLayer", [](int show) { Spawner().ShowBulletLayer(show == 1); })
      .Static("SetAbilityRecommend", [](int key, int value) { Arena().abilityRecommend.Set(key, value); })
      .Static("TestSpawnMonster", &TestSpawnMonster)
      .Static("SpawnDrop", &SpawnDrop);
}

}  // namespace darbi

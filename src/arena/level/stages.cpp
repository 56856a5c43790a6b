// The level script's endless stages and world boss.
#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/cache_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "engine/base/text.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

constexpr int kEndlessCaptionText = 1083;
constexpr int kStageNumberText = 1084;

PlayerData& Data() { return Player::Inst().Data; }
WorldBossData& BossData() { return Require(Data().WorldBossData, "the player's world boss"); }

}  // namespace

// Endless stages

int SceneController::UnlimitedIndex() { return Instance()->_unlimitedIndex; }

// Runs on the map's agent, which holds the second agent and reuses it for each later stage. The
// steps are: unload the old tree, look up the row, set the stage's values, load, and start the
// tree from the loader's callback.
void SceneController::CreateSubSceneCtrl(int index) {
  if (!_subSceneController) {
    _subSceneController = SceneObject::Create("subSceneController")->AddComponent<SceneController>();
  }
  Instance()->_unlimitedIndex = index;
  // Done before the row is looked up, so the old stage's tree no longer runs even if the new stage
  // fails to start.
  ResetSubSceneCtrl();

  const auto stage = ConfigDataMgr::GetConfigData<InfiniteFightConfig>(index);
  if (!stage) {
    // The stage is not started, and nothing else in an endless chapter goes on without one: the start fails, once,
    // named, as a dungeon's does.
    const SceneMgr& scenes = SceneMgr::inst();
    // The dungeon row may be absent here; the message then names row 0.
    std::string line =
        fmt::format("InfiniteFightConfig has no row {}, so the endless stage of DungeonConfig row {} does not start",
                    index, scenes.DungeonData ? scenes.DungeonData->ID : 0);
    SceneMgr::inst().AbandonStart(std::move(line));
    return;
  }
  // The boxes are counted now, because `RunCreateSubSceneCtrl` empties the list once loading is
  // done.
  Data().CurBoxNum = 1;
  Data().MaxBoxNum = CountOf(Data().UnlimitedBoxs);
  Instance()->_subFileName = stage->StageName;
  SceneMgr::inst().DungeonAttLv = stage->DungeonAttLv;
  SceneMgr::inst().DropForMonster = stage->DropForMonster;

  ObjectPoolMgr::Instance().CleanMultiEffect();
  // The callback holds a handle and tests it, as the map and this agent with it may be gone before
  // loading ends.
  const auto start = [self = Handle(this)] {
    if (self) self->RunCreateSubSceneCtrl();
  };
  CacheMgr::Instance().StartCache(stage->StageName, start, false);
  StartRoutine(CacheMgr::Instance().AsynLoad());
}

// Each stage counts its kills from 0. Needs the second agent, so it may run only after
// `CreateSubSceneCtrl` has made it.
void SceneController::ResetSubSceneCtrl() {
  StatsMgr::Instance()->KillMonsterCount = 0;
  _subSceneController->UnloadTrees();
}

void SceneController::RunCreateSubSceneCtrl() {
  _subSceneController->InitPlayer(Instance()->_subFileName);
  // The list is emptied before the first drop, so a box falls once only, even if its drop fails or
  // another stage starts.
  for (const int box : std::exchange(Data().UnlimitedBoxs, {})) {
    // Guarded one by one: a box that fails does not cost the ones after it.
    Guarded([&] { CallDropRandom(box, 0, {.posType = Placement::AheadOfLeader}); });
  }
}

void SceneController::MoveNextStage() {
  Data().SaveLastFightData();
  FightEndCtrl::SendDungeonEnd(true, true);
}

double SceneController::GetTeamPower() {
  // With no group for the player's heroes the power is 0. Empty handles in the group are passed
  // over below.
  const auto* heroes = ArenaMgr::Instance()->AllHeroDic.Find(GameData::MasterHeroGroupId);
  if (!heroes) return 0;
  double power = 0;
  for (const auto& [heroId, hero] : *heroes) {
    // Cut to a whole number for each hero, before the sum and not after it.
    if (hero) power += static_cast<double>(static_cast<int64_t>(hero->Power));
  }
  return power;
}

bool SceneController::CanMoveMoreStage() {
  const auto stage = ConfigDataMgr::RequireConfigData<InfiniteFightConfig>(UnlimitedIndex());
  const auto power = static_cast<float>(Truncate<int64_t>(GetTeamPower()));
  // Meeting the bar exactly is enough: a ratio of 0.5 and a team power of 1000 ask for 500, so 500
  // passes and 499 does not. Both sides are floats, so very large powers compare to about seven
  // digits.
  return stage->PowerRatio * static_cast<float>(stage->TeamPower) <= power;
}

// The number comes from the map's agent through `UnlimitedIndex`, so it is the same whichever tree
// calls.
void SceneController::CallUnlimitedTips(int id) {
  FightViewCtrl::Instance()->FightTips(id, std::to_string(UnlimitedIndex()));
  ShowCaption(ConfigDataMgr::GetTextById(kEndlessCaptionText),
              Text::Format(ConfigDataMgr::GetTextById(kStageNumberText), UnlimitedIndex()));
}

// The world boss

void SceneController::SetWorldBossAtt(const OrderedMap<XInt32, XDouble>& attrs, Battler& unit) {
  for (const auto& [id, protectedValue] : attrs) {
    const auto attribute = static_cast<AttributeEnum>(id.GetRawValue());
    double value = protectedValue.GetRawValue();
    // The table holds bonuses, while the unit takes factors: 0.25 becomes 1.25 for a multiplying
    // attribute and 0.75 for a reducing one. Other attributes are set as they stand.
    if (AttributeUtil::IsMultAttr(attribute)) {
      value = value + 1;
    } else if (AttributeUtil::IsSubMultAttr(attribute)) {
      value = 1 - value;
    }
    unit.SetAttribute(unit, attribute, value);
  }
}

Handle<Monster> SceneController::PlaceWorldBoss(const Placement& placement) {
  const WorldBossData& data = BossData();
  OrderedMap<XInt32, XDouble> attributes;
  // Read first, so that a level without a row places no boss.
  if (!ArenaMgr::Instance()->IsFightEnd) {
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. The `1LL` makes the
    // subtraction 64 bits wide, so it cannot overflow.
    attributes = At(data.allWorldBossAttrs, data.curWorldBossLv.GetRawValue() - 1LL, "the world boss's levels");
  }
  const Handle<Monster> boss = CallMonster(data.curWorldBossId.GetRawValue(), placement);
  if (!boss) return nullptr;
  SetWorldBossAtt(attributes, *boss);
  // Reached only when a monster was placed; a failed call leaves the boss before it as the one
  // that `WorldBossDie` asks about.
  _worldBoss = OneLife(boss);
  return boss;
}

void SceneController::StartCallWorldBoss(const Placement& placement) {
  const Handle<Monster> boss = PlaceWorldBoss(placement);
  // After the attributes, so that the saved hit points are what stands in the end.
  if (boss) boss->SetAttribute(boss, AttributeEnum::HP, BossData().curWorldBossHP.GetRawValue());
}

void SceneController::CallWorldBoss(const Placement& placement) {
  const int level = WrappingAdd(BossData().curWorldBossLv.GetRawValue(), 1);
  // Stored before the boss is placed, because `PlaceWorldBoss` takes its attributes from this
  // level.
  BossData().curWorldBossLv = level;
  // With three levels, going from 2 to 3 still places a boss (3 < 3 is false), and going from 3 to
  // 4 wins. The win also asks that this agent has placed a boss and that the fight has not ended.
  if (CountOf(BossData().allWorldBossAttrs) < level && _worldBoss && !ArenaMgr::Instance()->IsFightEnd) {
    // From here `WorldBossDie` answers false, so the tree does not see the same death again.
    _worldBoss.reset();
    FightEndCtrl::Instance()->FightEndNow(true, true);
  } else if (const Handle<Monster> boss = PlaceWorldBoss(placement)) {
    boss->SetAttribute(boss, AttributeEnum::HP, boss->GetAttribute(AttributeEnum::MAXHP));
  }
}

// False until this agent has placed a boss. After that, a body that has gone counts as dead just
// like one that still lies there; the life is tested first, as a boss that has gone cannot be
// asked.
bool SceneController::WorldBossDie() const { return _worldBoss && (!*_worldBoss || (*_worldBoss)->IsDead()); }

}  // namespace darbi

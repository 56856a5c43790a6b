// The level's word when a goal of kills is out of reach, so that a dungeon that can no longer end does not fall
// silent.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/stats/stats_mgr.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/monsters.h"
#include "services/player/game_data.h"

namespace darbi {
namespace {

/// How long the level has to be quiet before it speaks: longer than any pause between the waves of a level.
constexpr float kQuietSeconds = 10;
/// The same for a dungeon that only its level script ends, whose script may wait a while on purpose.
constexpr float kScriptQuietSeconds = 30;

/// The goal types that only deaths of monsters can meet.
bool IsGoalOfKills(int type) { return type == 1 || type == 2 || type == 4; }
/// The goal types that a death or a pick can meet; a dungeon of any other ends only through its level script.
bool IsJudgedGoal(int type) { return IsGoalOfKills(type) || type == 3 || type == 6; }

int Kills() {
  const Handle<StatsMgr> stats = StatsMgr::Instance();
  return stats ? stats->KillMonsterCount : 0;
}

}  // namespace

void SceneController::WatchGoal() {
  if (_hasSpokenOfGoal || Instance() != this) return;
  const SceneMgr& scenes = SceneMgr::inst();
  const ArenaMgr& arena = *ArenaMgr::Instance();
  const std::vector<int>* goal = scenes.DungeonData ? &scenes.DungeonData->Goal : nullptr;
  const bool isOfKills = goal && goal->size() >= 2 && IsGoalOfKills((*goal)[0]);
  const bool isScripts = goal && goal->size() >= 2 && !IsJudgedGoal((*goal)[0]);
  const bool isQuiet =
      (isOfKills || (isScripts && arena.LivingHeros(GameData::EnemyHeroGroupId).empty())) && !arena.IsFightEnd &&
      arena.Monsters.empty() && _placementsUnderWay == 0 && scenes.SceneData &&
      std::ranges::all_of(ConfigDataMgr::MonsterSpawnConfigDatas(), [&](const auto& entry) {
        return entry.second->MapID != scenes.SceneData->MapID || _calledSpawnRows.Contains(entry.first);
      });
  if (!isQuiet) {
    _quietSince = -1;
    return;
  }
  if (_quietSince < 0) _quietSince = Time::Now();
  if (Time::Now() - _quietSince < (isOfKills ? kQuietSeconds : kScriptQuietSeconds)) return;
  _hasSpokenOfGoal = true;
  if (!isOfKills) {
    // The script may still end it, so the fight goes on; the line tells an author where to look.
    Log::Error(
        "DungeonConfig row {}: Goal [{}, {}]: no death or pick ends a dungeon of goal type {}, only its level script, "
        "and the level has been quiet for {} seconds: every spawn row of scene {} has been called, and no monster or "
        "enemy hero is alive or on its way",
        scenes.DungeonData->ID, (*goal)[0], (*goal)[1], (*goal)[0], kScriptQuietSeconds, scenes.SceneData->MapID);
    return;
  }
  _goalOutOfReach = fmt::format(
      "DungeonConfig row {}: Goal [{}, {}] cannot be met any more: every spawn row of scene {} has been called, no "
      "monster is alive or on its way, and {} have been killed",
      scenes.DungeonData->ID, (*goal)[0], (*goal)[1], scenes.SceneData->MapID, Kills());
  Log::Error("{}", _goalOutOfReach);
}

}  // namespace darbi

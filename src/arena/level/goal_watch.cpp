// The level's word when a goal is out of reach, so that a dungeon that can no longer end does not fall silent; and
// what the level lets be seen of its next move.
#include <cmath>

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
#include "units/ai/arbos_event_mgr.h"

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

std::optional<double> SceneController::NextMoveAt() const {
  std::optional<double> soonest;
  // A time that is no number, or endless, is no move that comes.
  const auto note = [&soonest](double seconds) {
    if (std::isfinite(seconds)) soonest = std::min(soonest.value_or(seconds), seconds);
  };
  for (const SceneController* agent : {this, static_cast<const SceneController*>(_subSceneController.Get())}) {
    if (!agent) continue;
    if (agent->_restTime >= 0) note(agent->_restTime);
    if (const std::optional<double> end = agent->SoonestWaitEnd()) note(*end - Time::PreciseNow());
  }
  if (const std::optional<float> event = ArbosEventMgr::Inst().SoonestEventEnd()) note(*event);
  if (!soonest || *soonest > kLongestFightSeconds) return std::nullopt;
  return Time::PreciseNow() + std::max(*soonest, 0.0);
}

bool SceneController::IsParked() const {
  for (const SceneController* agent : {this, static_cast<const SceneController*>(_subSceneController.Get())}) {
    if (agent && !agent->TreeAgent::IsParked(kLongestFightSeconds)) return false;
  }
  return !NextMoveAt();
}

void SceneController::WatchGoal() {
  if (_hasSpokenOfGoal || Instance() != this) return;
  const SceneMgr& scenes = SceneMgr::inst();
  const ArenaMgr& arena = *ArenaMgr::Instance();
  const SceneController* stage = _subSceneController.Get();
  const std::vector<int>* goal = scenes.DungeonData ? &scenes.DungeonData->Goal : nullptr;
  const bool isOfKills = goal && goal->size() >= 2 && IsGoalOfKills((*goal)[0]);
  const bool isScripts = goal && goal->size() >= 2 && !IsJudgedGoal((*goal)[0]);
  // Quiet on what is there to see, and no tree of the level can act before a fight is over: a tree that polls, or
  // waits less than that, may still bring something in, by ways that only its author knows.
  const bool isQuiet = (isOfKills || (isScripts && arena.LivingHeros(GameData::EnemyHeroGroupId).empty())) &&
                       !arena.IsFightEnd && arena.Monsters.empty() && _placementsUnderWay == 0 &&
                       (!stage || stage->_placementsUnderWay == 0) && scenes.SceneData &&
                       std::ranges::all_of(ConfigDataMgr::MonsterSpawnConfigDatas(),
                                           [&](const auto& entry) {
                                             return entry.second->MapID != scenes.SceneData->MapID ||
                                                    _calledSpawnRows.Contains(entry.first) ||
                                                    (stage && stage->_calledSpawnRows.Contains(entry.first));
                                           }) &&
                       IsParked();
  if (!isQuiet) {
    _quietSince = -1;
    return;
  }
  const float now = Time::Now();
  if (_quietSince < 0) _quietSince = now;
  if (now - _quietSince < (isOfKills ? kQuietSeconds : kScriptQuietSeconds)) return;
  _hasSpokenOfGoal = true;
  if (!isOfKills) {
    // The script may still end it, by ways that no one but its author sees (the time since the start, a counter of
    // its own): a warning, and the fight goes on. The line tells an author where to look.
    Log::Warning(
        "DungeonConfig row {}: Goal [{}, {}]: no death or pick ends a dungeon of goal type {}, only its level script, "
        "and the level has been quiet for {} seconds: every spawn row of scene {} has been called, no monster or "
        "enemy hero is alive or on its way, and the level's trees wait on nothing that ends within {:.0f} seconds",
        scenes.DungeonData->ID, (*goal)[0], (*goal)[1], (*goal)[0], kScriptQuietSeconds, scenes.SceneData->MapID,
        kLongestFightSeconds);
    return;
  }
  _goalOutOfReach = fmt::format(
      "DungeonConfig row {}: Goal [{}, {}] cannot be met any more: every spawn row of scene {} has been called, no "
      "monster is alive or on its way, and {} have been killed",
      scenes.DungeonData->ID, (*goal)[0], (*goal)[1], scenes.SceneData->MapID, Kills());
  Log::Error("{}", _goalOutOfReach);
}

}  // namespace darbi

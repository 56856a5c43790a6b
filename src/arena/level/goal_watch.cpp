// The level's word when a goal is out of reach, so that a dungeon that can no longer end does not fall silent; and
// what the level lets be seen of its next move.
#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/ranges.h>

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
#include "projectiles/bullets/bullet_mgr.h"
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

std::vector<SceneController::Move> SceneController::EndingMoves() const {
  std::vector<Move> moves;
  const double now = Time::PreciseNow();
  for (const SceneController* agent : {this, static_cast<const SceneController*>(_subSceneController.Get())}) {
    if (!agent) continue;
    // Each stage of an endless chapter has moves of its own.
    const std::string whose = agent == this ? "the map's" : fmt::format("stage {}'s", _unlimitedIndex);
    // A time that is no number, or endless, is no move that comes.
    if (agent->_restTime >= 0 && std::isfinite(agent->_restTime)) {
      moves.push_back({fmt::format("{} stage timer", whose), now + agent->_restTime});
    }
    for (const RunningWait& wait : agent->RunningWaits()) {
      moves.push_back({fmt::format("{} tree's wait at node {}", whose, wait.slot), wait.end});
    }
  }
  for (const auto& [id, secondsLeft] : ArbosEventMgr::Inst().EndingEvents()) {
    moves.push_back({fmt::format("event {}", id), now + std::max(secondsLeft, 0.0f)});
  }
  // A monster on its way is the level's next move too, whoever sent what brings it.
  for (BulletMgr::MonsterCall& call : BulletMgr::Instance().MonsterCallsToCome()) {
    moves.push_back({std::move(call.what), call.at});
  }
  return moves;
}

std::vector<SceneController::Move> SceneController::NextMoves() const {
  std::vector<Move> moves = EndingMoves();
  // Once quiet and parked, the level is on its way to saying that its goal of kills cannot be met, however slowly the
  // game's time runs.
  const std::vector<int>* goal = SceneMgr::inst().DungeonData ? &SceneMgr::inst().DungeonData->Goal : nullptr;
  if (_quietSince >= 0 && !_hasSpokenOfGoal && goal && goal->size() >= 2 && IsGoalOfKills((*goal)[0])) {
    moves.push_back({fmt::format("the level's word on its goal"), _quietSince + kQuietSeconds});
  }
  std::erase_if(moves,
                [until = Time::PreciseNow() + kLongestFightSeconds](const Move& move) { return move.at > until; });
  return moves;
}

bool SceneController::IsParked(double from) const {
  const double until = from + kLongestFightSeconds;
  for (const SceneController* agent : {this, static_cast<const SceneController*>(_subSceneController.Get())}) {
    if (!agent) continue;
    // A tree that has ended starts over at its root on the next tick, and may then do anything.
    if (agent->HasCurrentTree() && (agent->_status == TreeStatus::Success || agent->_status == TreeStatus::Failure)) {
      return false;
    }
    if (!agent->TreeAgent::IsParked(until - Time::PreciseNow())) return false;
  }
  return std::ranges::none_of(EndingMoves(), [until](const Move& move) { return move.at <= until; });
}

bool SceneController::IsQuiet(bool evenWithRowsUncalled) const {
  const SceneMgr& scenes = SceneMgr::inst();
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  const SceneController* stage = _subSceneController.Get();
  const std::vector<int>* goal = scenes.DungeonData ? &scenes.DungeonData->Goal : nullptr;
  if (!arena || !goal || goal->size() < 2) return false;
  const bool isOfKills = IsGoalOfKills((*goal)[0]);
  const bool isScripts = !IsJudgedGoal((*goal)[0]);
  return (isOfKills || (isScripts && arena->LivingHeros(GameData::EnemyHeroGroupId).empty())) && !arena->IsFightEnd &&
         arena->Monsters.empty() && _placementsUnderWay == 0 && (!stage || stage->_placementsUnderWay == 0) &&
         // A call that comes only after the longest fight, counted from the start of the quiet, or never, holds
         // nothing back.
         std::ranges::none_of(BulletMgr::Instance().MonsterCallsToCome(),
                              [until = (_quietSince < 0 ? Time::PreciseNow() : _quietSince) + kLongestFightSeconds](
                                  const BulletMgr::MonsterCall& call) { return call.at <= until; }) &&
         scenes.SceneData && (evenWithRowsUncalled || UncalledSpawnRows().empty());
}

std::vector<std::pair<int, int>> SceneController::UncalledSpawnRows() const {
  const SceneMgr& scenes = SceneMgr::inst();
  const SceneController* stage = _subSceneController.Get();
  std::vector<std::pair<int, int>> rows;
  if (!scenes.SceneData) return rows;
  for (const auto& [id, row] : ConfigDataMgr::MonsterSpawnConfigDatas()) {
    if (row->MapID == scenes.SceneData->MapID && !_calledSpawnRows.Contains(id) &&
        !(stage && stage->_calledSpawnRows.Contains(id))) {
      rows.emplace_back(id, row->Group);
    }
  }
  return rows;
}

void SceneController::WatchUncalledRows() {
  if (_hasSpokenOfUncalledRows || _hasSpokenOfGoal || Instance() != this) return;
  const SceneMgr& scenes = SceneMgr::inst();
  const std::vector<int>* goal = scenes.DungeonData ? &scenes.DungeonData->Goal : nullptr;
  // Only a goal of kills waits on the rows; with every row called, `WatchGoal` speaks instead.
  const bool isStill = goal && goal->size() >= 2 && IsGoalOfKills((*goal)[0]) && IsQuiet(true) &&
                       IsParked(_stillSince < 0 ? Time::PreciseNow() : _stillSince);
  const std::vector<std::pair<int, int>> uncalled = isStill ? UncalledSpawnRows() : std::vector<std::pair<int, int>>{};
  if (uncalled.empty()) {
    _stillSince = -1;
    return;
  }
  const double now = Time::PreciseNow();
  if (_stillSince < 0) _stillSince = now;
  if (now - _stillSince < kQuietSeconds) return;
  _hasSpokenOfUncalledRows = true;
  // A script may still call the rows, by ways that only its author knows: a warning, and the fight goes on.
  std::vector<std::string> rows;
  for (const auto& [id, group] : uncalled) {
    // A row of Tag 0 takes no part in its group's calls, and calling the group would place nothing of it.
    const bool isTagged = ConfigDataMgr::RequireConfigData<MonsterSpawnConfig>(id)->Tag != 0;
    rows.push_back(isTagged ? fmt::format("{} (group {})", id, group)
                            : fmt::format("{} (Tag 0, which no call of group {} places)", id, group));
  }
  Log::Warning(
      "DungeonConfig row {}: Goal [{}, {}] is not met, with {} killed, and nothing brings it nearer: no monster is "
      "alive or on its way, the level's trees wait on nothing that ends within {:.0f} seconds, and nothing has called "
      "spawn {} {} of scene {}, which only a script could still call",
      scenes.DungeonData->ID, (*goal)[0], (*goal)[1], Kills(), kLongestFightSeconds, rows.size() == 1 ? "row" : "rows",
      fmt::join(rows, ", "), scenes.SceneData->MapID);
}

void SceneController::WatchGoal() {
  if (_hasSpokenOfGoal || Instance() != this) return;
  const SceneMgr& scenes = SceneMgr::inst();
  const std::vector<int>* goal = scenes.DungeonData ? &scenes.DungeonData->Goal : nullptr;
  const bool isOfKills = goal && goal->size() >= 2 && IsGoalOfKills((*goal)[0]);
  // Quiet on what is there to see, and no tree of the level can act before a fight is over: a tree that polls, or
  // waits less than that, may still bring something in, by ways that only its author knows.
  const bool isQuiet = IsQuiet() &&
                       // Measured from the start of the quiet, so that a wait that ends only just over the
                       // longest fight after it holds nothing back either.
                       IsParked(_quietSince < 0 ? Time::PreciseNow() : _quietSince);
  if (!isQuiet) {
    _quietSince = -1;
    return;
  }
  const double now = Time::PreciseNow();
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
  // What it still waits on comes too late, or never; bullets of one row that wait alike are named once.
  std::set<std::string> named;
  for (const BulletMgr::MonsterCall& call : BulletMgr::Instance().MonsterCallsToCome()) {
    if (!named.insert(call.what).second) continue;
    const double seconds = call.at - now;
    if (!std::isfinite(seconds)) {
      _goalOutOfReach += fmt::format("; the level waits on {}, which never comes", call.what);
    } else {
      _goalOutOfReach +=
          fmt::format("; the level waits on {}, which comes in {} seconds, later than the longest fight", call.what,
                      fmt::format(fmt::runtime(seconds < 1e9 ? "{:.0f}" : "{:.3g}"), seconds));
    }
  }
  Log::Error("{}", _goalOutOfReach);
}

}  // namespace darbi

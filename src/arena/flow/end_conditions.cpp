/*
 * Turns a dead unit or a picked prop into a verdict by comparing it with the dungeon's rows of
 * numbers. Judge looks for a wiped-out squad first, then for the loss of a protected unit, and
 * only then at the goal, so a defeat outranks a victory in the same moment. Nothing is kept
 * between calls: living heroes and kills are read from the arena and the statistics, which must
 * already count the death being judged.
 */
#include "arena/flow/end_conditions.h"

#include "arena/arena_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/monsters.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

/// With any other type, only the level script ends the dungeon.
enum class GoalType { KillMonster = 1, KillSpawn = 2, PickDropGroup = 3, KillCount = 4, BeatEnemyHeroes = 6 };
enum FailureType : int { kSquadDead = 1, kUnitDead = 2 };
/// As the battler type of a failure row, it switches the row off.
constexpr int kNoBattlerType = -1;

int LivingHeroCount(int group) { return CountOf(ArenaMgr::Instance()->LivingHeros(group)); }

/// Only the first row can ask for this.
bool IsSquadDead(const Rows<int>& failures, Handle<Component> obj) {
  const bool applies = !failures.empty() && !failures.front().empty() && failures.front().front() == kSquadDead;
  // Only a hero's death can lose the dungeon this way; when a monster dies, the squad is not even
  // counted.
  return applies && obj.As<Hero>() && LivingHeroCount(GameData::MasterHeroGroupId) == 0;
}

bool IsProtectedUnit(const Rows<int>& failures, Handle<Battler> unit) {
  return unit && std::ranges::any_of(failures, [&](const std::vector<int>& row) {
           // A row reads type, battler type, unit id: {2, 5, 1001} protects the unit of battler
           // type 5 with ID 1001. The length is tested first, so a short row is never read past
           // its end.
           return row.size() >= 3 && row[0] == kUnitDead && row[1] != kNoBattlerType && row[1] == unit->BattlerType &&
                  row[2] == unit->ID;
         });
}

bool IsGoalReached(const std::vector<int>& goal, Handle<Component> obj) {
  if (goal.size() < 2) return false;
  const int value = goal[1];
  const Handle<Monster> monster = obj.As<Monster>();
  // Summons do not meet the two goals that name a monster or a spawn, though KillCount below
  // accepts their deaths as well.
  const bool isOwnMonster = monster && !obj.As<Summon>();
  switch (static_cast<GoalType>(goal[0])) {
    case GoalType::KillMonster:
      return isOwnMonster && Require(monster->Data, "the monster's row").MonsterID == value;
    case GoalType::KillSpawn:
      return isOwnMonster && monster->SpawnId() == value;
    case GoalType::PickDropGroup:
      return obj.As<Prop>() && obj.As<Prop>()->RandomDropGroupId() == value;
    case GoalType::KillCount:
      // At least, not exactly: {4, 30} is won at the thirtieth kill, and still at the thirty-first
      // if that is the first one judged.
      return monster && StatsMgr::Instance()->KillMonsterCount >= value;
    case GoalType::BeatEnemyHeroes:
      // The value is how many enemies may still stand: {6, 0} asks for all of them, {6, 1} is won
      // with one alive.
      return obj.As<Hero>() && LivingHeroCount(GameData::EnemyHeroGroupId) <= value;
  }
  return false;
}

}  // namespace

Verdict Judge(const DungeonConfig& dungeon, Handle<Component> obj) {
  if (IsSquadDead(dungeon.FailureConditions, obj)) return Verdict::Lost;
  if (IsProtectedUnit(dungeon.FailureConditions, obj.As<Battler>())) return Verdict::LostForGood;
  return IsGoalReached(dungeon.Goal, obj) ? Verdict::Won : Verdict::Open;
}

}  // namespace darbi

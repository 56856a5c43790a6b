/*
 * Takes a dying monster from the script notice and its loot to the body's return to the pool.
 * RunDeath drives the order: loot, tallies, the base death, then removal from the arena's lists
 * before the death action plays. DropLoot and ShowDieAction do not depend on the tallies, and a
 * summon's own death reuses both.
 */
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "engine/math/random.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/weighted_picks.h"
#include "projectiles/audio/audio_mgr.h"
#include "ui/fight/fight_progress_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/monster.h"

namespace darbi {
namespace {

constexpr int kWeightColumn = 4;

}  // namespace

void Monster::RunDeath(bool isAddPro) {
  TellScripts(ScriptKind::Monster, ScriptState::Died);
  if (!IsSuicide()) DropLoot();
  CountDeath();
  // The base gets true whatever the caller passed; isAddPro decides only whether the fight's
  // progress hears of the kill.
  Battler::RunDeath(true);

  ArenaMgr& arena = *ArenaMgr::Instance();
  RemoveFirst(arena.Monsters, this);
  RemoveFirst(arena.Battlers, this);
  RemoveFirst(arena.ArrowMonsters, this);
  ShowDieAction();
  if (const auto progress = FightProgressCtrl::Instance(); progress && isAddPro) progress->KillMonster();
  if (IsBoss()) arena.RemoveBoss(*this);
}

void Monster::CountDeath() const {
  StatsMgr& stats = *StatsMgr::Instance();
  const MonsterConfig& config = Row();
  // A suicide has a tally of its own and still counts as a kill below.
  if (IsSuicide()) stats.SuicideMonsterIdCount.Plus(config.MonsterID, 1);
  stats.AliveMonsterTypeCount.Sub(config.Type, 1);
  --stats.AliveMonsterCount;
  stats.AliveMonsterRandGroupCount.Sub(_randId, 1);
  stats.AliveMonsterGroupCount.Sub(_monsterGroupId, 1);
  stats.KillMonsterIdCount.Plus(config.MonsterID, 1);
  stats.KillMonsterTypeCount.Plus(config.Type, 1);
  stats.KillMonsterGroupCount.Plus(_monsterGroupId, 1);
  if (config.IsCount) ++stats.KillMonsterCount;
}

// Drops

void Monster::DropItems(const std::vector<int>& dropGroups, std::string_view table, int id, std::string_view field) {
  DropGroups(dropGroups, {.minDistance = 1, .maxDistance = 3, .spread = 360}, table, id, field);
}

void Monster::DropCondition() { DropItems(Row().ConditionDrop, "MonsterConfig", Row().MonsterID, "ConditionDrop"); }

void Monster::DropLoot() {
  DropItems(Row().Drop, "MonsterConfig", Row().MonsterID, "Drop");
  if (Row().DungeonDrop) {
    const SceneMgr& scenes = SceneMgr::inst();
    DropItems(scenes.DropForMonster.GetOr(Row().Type), "DungeonConfig", scenes.DungeonData ? scenes.DungeonData->ID : 0,
              "DropForMonster");
  }
}

// The death action

void Monster::ShowDieAction() {
  // A faulty row costs the action, not the return to the pool.
  float delay = kCorpseSeconds;
  // The delay changes only once PlayDeathRow has returned, so a row that fails halfway, or a draw
  // that picks none, leaves kCorpseSeconds.
  Guarded([&] {
    if (const std::vector<float>* special = DrawSpecialDeath()) {
      delay = PlayDeathRow(*special, 1);
    } else if (!Row().DeadDisAppear.empty()) {
      // The pick drops the weightless rows from its list, and the monster's row is not this monster's to change.
      Rows<float> rows = Row().DeadDisAppear;
      if (const auto* row = ToolKits::GetRandomID(rows, kWeightColumn)) delay = PlayDeathRow(*row, 0);
    }
  });
  Destroy(delay);
}

// SpeDead holds a chance, then a key. The first row whose column 0 equals the key wins; on null
// the ordinary weighted draw follows.
const std::vector<float>* Monster::DrawSpecialDeath() const {
  if (!countData || countData->SpeDead.empty()) return nullptr;
  // Inclusive on purpose: a chance of 30 comes up 31 times in 100.
  if (Random::Range(0, 100) > countData->SpeDead[0]) return nullptr;
  const int key = At(countData->SpeDead, 1, "a hit's SpeDead");
  for (const std::vector<float>& row : Row().SpeDeadDisAppear) {
    if (!row.empty() && Truncate(row[0]) == key) return &row;
  }
  return nullptr;
}

// A special row has its key in front, so its columns start at 1. {7, 20, 5, 1.5, 300} from 1 and
// {20, 5, 1.5, 300, 10} from 0 both give effect 20, animation 5, a delay of 1.5 and sound 300; the
// last 10 is the draw's weight.
float Monster::PlayDeathRow(const std::vector<float>& row, int first) {
  const auto column = [&](int index) { return At(row, first + index, "a monster's death row"); };
  AudioMgr::Play(Truncate(column(3)), Position());
  GetEffect(Truncate(column(0)), false);
  MyCtrl->animationStateCtrl->CrossFade(RoleStateEnum::Die, Truncate(column(1)));
  return column(2);
}

}  // namespace darbi

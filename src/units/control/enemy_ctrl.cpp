/*
 * Sets up a monster's controller from its config and attribute rows: first the general setup, then
 * the avoidance settings, and last the AI with the row's behaviour tree.
 */
#include "units/control/enemy_ctrl.h"

#include "arena/flow/scene_mgr.h"
#include "foundation/config/records/monsters.h"
#include "units/ai/ai_controller.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// A monster's avoidance priority is this less its type; a summon's is this.
constexpr int kBasePriority = 4;
constexpr float kPvpSummonRadius = 0.1f;

}  // namespace

void EnemyCtrl::Init(Monster& monster) {
  const MonsterConfig& row = Require(monster.Data, "the monster's row");
  const float speed = Require(monster.AttData, "the monster's attribute row").SpeedPer;
  // A row of type 1 gets priority 4 - 1 = 3. For a summon, the block below replaces this with 4,
  // or with 0 in PVP.
  Init(row.Skills, speed, row.AttackDistance, WrappingSubtract(kBasePriority, row.Type), row.Collision);

  NavMeshAgent& agent = *MyNavAgent;
  agent.AvoidanceLevel = monster.IsSummon() ? Avoidance::None : Avoidance::Low;
  if (monster.IsSummon()) {
    const bool isPvp = SceneMgr::inst().IsPVPChapter();
    agent.AvoidancePriority = isPvp ? 0 : kBasePriority;
    if (isPvp) agent.Radius = kPvpSummonRadius;
  }
  MyAiController->Init(monster, row.Btree);
}

}  // namespace darbi

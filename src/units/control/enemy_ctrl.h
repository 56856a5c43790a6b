#pragma once

#include "units/control/battler_ctrl.h"

namespace darbi {

class Monster;

/// The controller of a monster.
class EnemyCtrl : public BattlerCtrl {
 public:
  using BattlerCtrl::Init;
  void Init(Monster& monster);

  /// Plays no animation, on purpose.
  void Idle() override { roleStateCtrl->SetIdle(); }
  /// A monster's cast is never the player's.
  TreeStatus DoSkill(int skillId, bool /*isActive*/) override { return BattlerCtrl::DoSkill(skillId, false); }
};

}  // namespace darbi

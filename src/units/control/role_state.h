#pragma once

#include <string>

namespace darbi {

class Battler;

/// The states of a unit, by the numbers that tables and trees use.
enum class RoleStateEnum {
  None = -1,
  Idle,
  Run,
  SkillBegin,
  SkillRunning,
  /// Only a skill of a higher priority may interrupt the running one.
  ForbidOperate,
  ForbidTurn,
  ForbidMove,
  ForbidSkill,
  ForbidHitBack,
  Fighting,
  Die,
  HitBack,
  Vertigo,
  /// Being knocked back.
  Damage,
  Born,
  /// Being moved by its own skill.
  Rush,
  NoPick,
  Invincible,
  ForbidDebuff,
  Taunt,
  HideModel,
  /// The stick counts as pushed.
  AlwaysMove,
  Frozen,
  ReduceSpd,
  /// Only its own camp may pick it, with or without `NoPick`.
  CampPick,
};

/// Its name, or the number of a value that has none.
std::string StateName(RoleStateEnum state);

namespace RoleStateCtrl {
/// Whether it is one of the states that `ForbidDebuff` keeps off.
bool IsDeState(RoleStateEnum state);
}  // namespace RoleStateCtrl

namespace StateEventHandler {
/// Does to the unit what entering (`flag`) or leaving the state does, which for most states is nothing.
void HandleEvent(RoleStateEnum state, Battler& battler, bool flag);
}  // namespace StateEventHandler

}  // namespace darbi

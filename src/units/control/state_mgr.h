#pragma once

#include "combat/buffs/buff_state.h"
#include "combat/skills/skill_state.h"
#include "units/control/role_state.h"

namespace darbi {

/// Whether a unit stands or runs. While it is blocked, it cannot start running.
class MoveState {
 public:
  bool IsBlock = false;

  void InitState() { *this = {}; }
  void SetState(RoleStateEnum state) { _roleState = IsBlock ? RoleStateEnum::Idle : state; }
  bool IsState(RoleStateEnum state) const { return _roleState == state; }

 private:
  RoleStateEnum _roleState = RoleStateEnum::Idle;
};

/// What a unit may do now. It hands each state to the part that keeps it: movement, the counted states of buffs, the
/// running skills, or the unit's life.
class StateMgr {
 public:
  explicit StateMgr(Battler& battler);

  /// Starts afresh, without running any handler.
  void ClearState();
  void SetState(RoleStateEnum state);
  void RemoveState(RoleStateEnum state);
  /// A state that has no test logs an error and counts as held. `Die` is one of them: ask `IsDie`.
  bool HasState(RoleStateEnum state) const;

  bool IsIdle() const { return _moveState.IsState(RoleStateEnum::Idle); }
  bool IsMove() const { return _moveState.IsState(RoleStateEnum::Run); }
  void SetIdle() { _moveState.SetState(RoleStateEnum::Idle); }
  bool IsDie() const { return _isDie; }

  bool IsForbidMove() const { return _buffState.IsState(RoleStateEnum::ForbidMove) || IsDamage(); }
  bool CanMove() const { return !IsForbidMove(); }
  bool CanTurn() const { return !_buffState.IsState(RoleStateEnum::ForbidTurn) && !IsDamage(); }
  bool IsDamage() const { return _buffState.IsState(RoleStateEnum::Damage); }
  bool IsHideMode() const { return _buffState.IsState(RoleStateEnum::HideModel); }
  bool IsForbidSkill() const { return _buffState.IsState(RoleStateEnum::ForbidSkill); }

  bool CanUseSkill(const SkillConfig& skillConfig) { return _skillState.CanUseSkill(skillConfig); }
  void SetSkillState(const SkillConfig& skillConfig, bool flag) { _skillState.SetSkillState(skillConfig, flag); }
  void BreakSkill() { _skillState.BreakSkill(); }

 private:
  void BlockAll(bool isBlock);

  Handle<Battler> _battler;
  BuffState _buffState;
  MoveState _moveState;
  SkillState _skillState;
  bool _isDie = false;
};

}  // namespace darbi

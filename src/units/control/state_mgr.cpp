#include "units/control/state_mgr.h"

#include "engine/base/log.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

using enum RoleStateEnum;

/// The states that the buff part counts.
bool IsCounted(RoleStateEnum state) {
  return (state >= ForbidTurn && state <= ForbidHitBack) || state == Vertigo || state == Damage ||
         (state >= Rush && state <= CampPick);
}

/// These share one block, on purpose: the first of them to end lifts it.
bool BlocksRunning(RoleStateEnum state) {
  return state == ForbidMove || state == Vertigo || state == Damage || state == Rush || state == Frozen;
}

void PlaceAtLeader(Battler& battler) {
  const Handle<Leader> leader = Leader::Instance();
  if (leader && leader->CurHero) battler.Object().SetPosition(leader->CurHero->Position());
}

}  // namespace

StateMgr::StateMgr(Battler& battler) : _battler(battler), _buffState(battler), _skillState(battler) { ClearState(); }

void StateMgr::ClearState() {
  _buffState.InitState();
  _moveState.InitState();
  _skillState.InitState();
  _isDie = false;
}

void StateMgr::SetState(RoleStateEnum state) {
  if (IsCounted(state)) _buffState.SetState(state);

  if (BlocksRunning(state)) {
    SetIdle();
    _moveState.IsBlock = true;
  } else if (state == Idle || state == Run) {
    _moveState.SetState(state);
  } else if (state == ForbidOperate) {
    _skillState.SetState(state);
  } else if (state == ForbidSkill) {
    _skillState.SetIsBlock(true);
  } else if (state == Die) {
    _isDie = true;
    // Ahead of the block, so that the skill which it breaks can still give its states back.
    StateEventHandler::HandleEvent(Die, *_battler, true);
    BlockAll(true);
  }
}

void StateMgr::RemoveState(RoleStateEnum state) {
  if (IsCounted(state) && !_buffState.IsBlock && !_buffState.IsState(state)) {
    // A holder gave back what it never had: the buff part logs it, and the movement and its block stay as they are.
    _buffState.RemoveState(state);
    return;
  }
  if (state == HideModel) PlaceAtLeader(*_battler);
  if (IsCounted(state)) _buffState.RemoveState(state);
  if (state == Run || state == ForbidMove) SetIdle();

  if (BlocksRunning(state)) {
    _moveState.IsBlock = false;
  } else if (state == ForbidOperate) {
    _skillState.RemoveState(state);
  } else if (state == ForbidSkill) {
    _skillState.SetIsBlock(false);
  } else if (state == Die) {
    _isDie = false;
    BlockAll(false);
  }
}

bool StateMgr::HasState(RoleStateEnum state) const {
  switch (state) {
    case Idle:
    case Run:
      return _moveState.IsState(state);
    case SkillRunning:
      return _skillState.IsSkillRunning();
    case ForbidOperate:
      return _skillState.IsForbidOperate();
    case ForbidTurn:
      return !CanTurn();
    case ForbidMove:
      return IsForbidMove();
    default:
      if (IsCounted(state)) return _buffState.IsState(state);
      Log::Error("   缺失的状态判断请联系技术  _roleState={}", StateName(state));
      return true;
  }
}

void StateMgr::BlockAll(bool isBlock) {
  _moveState.IsBlock = isBlock;
  _buffState.IsBlock = isBlock;
  _skillState.SetIsBlock(isBlock);
}

}  // namespace darbi

/*
 * Carries out what entering or leaving a state does to a unit, and answers questions about the
 * states themselves. HandleEvent looks the state up in a table of handlers, which act on the
 * unit's agent, animation, skills or model; a state without an entry does nothing.
 */
#include "units/control/role_state.h"

#include "combat/skills/skill_controller.h"
#include "engine/media/animation/animator.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

using enum RoleStateEnum;

/// From `None` on.
constexpr std::string_view kStateNames[] = {
    "None",       "Idle",        "Run",           "SkillBegin", "SkillRunning", "ForbidOperate", "ForbidTurn",
    "ForbidMove", "ForbidSkill", "ForbidHitBack", "Fighting",   "Die",          "HitBack",       "Vertigo",
    "Damage",     "Born",        "Rush",          "NoPick",     "Invincible",   "ForbidDebuff",  "Taunt",
    "HideModel",  "AlwaysMove",  "Frozen",        "ReduceSpd",  "CampPick"};

constexpr RoleStateEnum kDebuffStates[] = {ForbidTurn, ForbidMove, ForbidSkill, HitBack,
                                           Vertigo,    Taunt,      Frozen,      ReduceSpd};

void OnForbidMove(Battler& battler, bool isEntering) {
  NavMeshAgent& agent = *battler.MyCtrl->MyNavAgent;
  if (!agent.IsEnabled() || battler.IsDead()) return;
  agent.SetStopped(isEntering);
  // Leaving the state lets the agent move again but does not bring the path back; a new
  // destination has to be set.
  if (isEntering) agent.ResetPath();
}

void OnForbidTurn(Battler& battler, bool isEntering) {
  battler.MyCtrl->MyNavAgent->AngularSpeed = isEntering ? 0.0f : static_cast<float>(battler.TurnSpeed);
}

void OnHideModel(Battler& battler, bool isEntering) { battler.ShowModel(!isEntering); }

void OnVertigo(Battler& battler, bool isEntering) {
  if (!isEntering) return;
  battler.MyCtrl->MySkillCtrl->BreakSkill();
  // Asked for after the skill is broken, so that this is the last animation request of the two.
  battler.MyCtrl->animationStateCtrl->CrossFade(Vertigo);
}

void OnFrozen(Battler& battler, bool isEntering) {
  if (isEntering) battler.MyCtrl->MySkillCtrl->BreakSkill();
  const float speed = isEntering ? 0 : 1;
  if (const Handle<Animator> animator = battler.MyCtrl->MyAnimator) {
    // Without an animator the speed is stored on the unit, so that the change is not lost.
    animator->SetSpeed(speed);
  } else {
    battler.AnimatorSpeed = speed;
  }
}

void OnDie(Battler& battler, bool isEntering) {
  if (!isEntering) return;
  battler.MyCtrl->MySkillCtrl->BreakSkill();
  // A unit that dies while frozen has its animator at speed 0, and its death would not play
  // without this.
  if (const Handle<Animator> animator = battler.MyCtrl->MyAnimator) animator->SetSpeed(1);
}

constexpr std::pair<RoleStateEnum, void (*)(Battler&, bool)> kHandlers[] = {
    {ForbidMove, OnForbidMove}, {ForbidTurn, OnForbidTurn}, {HideModel, OnHideModel},
    {Vertigo, OnVertigo},       {Frozen, OnFrozen},         {Die, OnDie}};

}  // namespace

std::string StateName(RoleStateEnum state) {
  const int number = static_cast<int>(state);
  // None is -1, so the index is one more than the number: Idle, 0, reads entry 1, and CampPick,
  // 24, reads entry 25, the last. A value outside that range, such as 30, gives "30".
  return state >= None && state <= CampPick ? std::string(kStateNames[number + 1]) : std::to_string(number);
}

bool RoleStateCtrl::IsDeState(RoleStateEnum state) { return Contains(kDebuffStates, state); }

void StateEventHandler::HandleEvent(RoleStateEnum state, Battler& battler, bool flag) {
  for (const auto& [handled, handler] : kHandlers) {
    if (handled == state) return handler(battler, flag);
  }
}

}  // namespace darbi

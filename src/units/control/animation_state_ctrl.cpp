/*
 * Maps a unit's state to an animation name and has the unit play it, with or without a fade. Both
 * state-based calls end in Show, which records the state and the time of the change; CrossFade
 * reads these to decide between a fade, a hard switch and nothing. The names can be replaced at
 * run time, as SetRunAnimBySpeed does for running.
 */
#include "units/control/animation_state_ctrl.h"

#include "engine/media/animation/animator.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/units.h"
#include "units/battler.h"

namespace darbi {
namespace {

/// A change within this many seconds of the last one is not faded.
constexpr float kShortestShowing = 0.2f;
/// As a part of the animation's length.
constexpr float kFadeTime = 0.2f;

}  // namespace

AnimationStateCtrl::AnimationStateCtrl(Battler& battler)
    : _battler(battler),
      _names{{RoleStateEnum::Die, "Die"},      {RoleStateEnum::Run, "Run"},      {RoleStateEnum::Idle, "Idle"},
             {RoleStateEnum::Vertigo, "Stun"}, {RoleStateEnum::HitBack, "Idle"}, {RoleStateEnum::ForbidMove, ""},
             {RoleStateEnum::Damage, "Damage"}} {}

void AnimationStateCtrl::CrossFade(RoleStateEnum state, int animId) {
  // This test comes before the one for the shown state, so within the first 0.2 seconds the same
  // state starts its animation again.
  if (Time::Now() - _lastPlayTime < kShortestShowing) {
    Play(state, animId);
  } else if (state != _curState) {
    Show(state, animId, true);
  }
}

void AnimationStateCtrl::Play(RoleStateEnum state, int animId) { Show(state, animId, false); }

void AnimationStateCtrl::Show(RoleStateEnum state, int animId, bool withFade) {
  // Recorded before the lookup, so a state without an animation also counts as shown. The last
  // animation then plays on, and its start time is kept.
  _curState = state;
  const auto action = animId != 0 ? ConfigDataMgr::RequireConfigData<ActionConfig>(animId) : nullptr;
  const std::string* name = action ? &action->Resource : _names.Find(state);
  if (!name) return;
  if (withFade) {
    CrossFade(*name, kFadeTime, Animator::kAnyLayer);
  } else {
    Play(*name, Animator::kAnyLayer, 0);
  }
  _lastPlayTime = Time::Now();
}

void AnimationStateCtrl::CrossFade(std::string_view aniName, float normalLizedTime, int layer) {
  _battler->CrossFade(aniName, layer, normalLizedTime);
}

void AnimationStateCtrl::Play(std::string_view aniName, int layer, float normalizedTime) {
  _battler->Play(aniName, layer, normalizedTime);
}

void AnimationStateCtrl::SetAnimationName(RoleStateEnum state, std::string_view animName) {
  _names.GetOrAdd(state) = animName;
  if (state != _curState) return;
  // Without this, CrossFade would take the state for already shown and could skip the new name.
  _curState = RoleStateEnum::None;
  CrossFade(state);
}

void AnimationStateCtrl::SetRunAnimBySpeed(const std::vector<float>& speedList) {
  // A list of any other length leaves the current name as it is.
  if (speedList.size() != 1 && speedList.size() != 2) return;
  const float speed = _battler->MoveSpd();
  // With [3, 6], a speed of 2 gives "Walk", 3 gives "Run" and 6 gives "Fast". With [5], 4 gives
  // "Run" and 5 gives "Fast".
  const bool walks = speedList.size() == 2 && speed < speedList.front();
  SetAnimationName(RoleStateEnum::Run, walks ? "Walk" : speed < speedList.back() ? "Run" : "Fast");
}

}  // namespace darbi

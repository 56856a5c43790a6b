/*
 * Carries a cast from DoSkill to ResetSkillData on a clock that restarts with each phase. OnFrame
 * compares that clock with the phase's length: once it is past, a pending event makes it tick the
 * tree, whose IsEventId call takes the event and starts the next phase, and without one the cast
 * ends. The windows, movement, sounds and turning are stepped from the same frame. SetSkillID has
 * to select a skill before DoSkill, which raises without one.
 */
#include "combat/skills/skill_controller.h"

#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "projectiles/audio/audio_mgr.h"
#include "units/ai/ai_controller.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"

// The life of a cast: its clock, its phases and its windows.
namespace darbi {
namespace {

void LogMissingSkill(int skillId, std::string_view reason) { Log::Error("缺少技能{}    {}", skillId, reason); }

}  // namespace

void SkillController::OnCreate() {
  _battlerCtrl = Object().GetComponent<BattlerCtrl>();
  _hero = Object().GetComponent<Battler>();
  // StepWindow and Release call through these pointers, which are null until set here.
  _operateWindow.hold = &BattlerCtrl::SetForbidOperate;
  _runWindow.hold = &BattlerCtrl::SetForbidMove;
  _turnWindow.hold = &BattlerCtrl::SetForbidTurn;
}

// Choosing a skill

ConfigRef<SkillConfig> SkillController::FindSkill(int skillId) {
  try {
    return ConfigDataMgr::RequireConfigData<SkillConfig>(skillId);
  } catch (const Error& error) {
    LogMissingSkill(skillId, error.what());
    return nullptr;
  }
}

bool SkillController::LoadSkillData(const std::vector<int>& list) {
  return std::ranges::all_of(list, [this](int id) {
    const ConfigRef<SkillConfig> skill = FindSkill(id);
    if (!skill) return false;
    if (LoadTree(skill->TreeID)) return true;
    Log::Error(skill->TreeID + "，行为树表加载异常");
    return false;
  });
}

bool SkillController::SetSkillID(int skillID) {
  // The same id loads again when no tree is current, so a failed load can be retried.
  if (!_curSkillConfig || _curSkillConfig->Id != skillID || !HasCurrentTree()) {
    const ConfigRef<SkillConfig> skill = FindSkill(skillID);
    if (!skill) {
      UnloadTrees();
      return false;
    }
    _curSkillConfig = skill;
    if (!SetCurrentTree(skill->TreeID)) {
      LogMissingSkill(skillID, "the tree \"" + skill->TreeID + "\" did not load");
      return false;
    }
  }
  // Set even when the skill is unchanged, because ResetSkillData clears it at the end of a cast.
  _isAttack = _curSkillConfig->Tpye == SkillType::NormalAttack;
  return true;
}

bool SkillController::CanUseSkill(const SkillConfig& skillConfig) const {
  return _battlerCtrl->roleStateCtrl->CanUseSkill(skillConfig);
}

// The clock

TreeStatus SkillController::DoSkill() {
  const SkillConfig& skill = Require(_curSkillConfig, "the selected skill");
  // Ending the running cast first gives back its windows and its rush state and drops its pending
  // events before the new clock starts.
  if (_isSkillBegin) ResetSkillData();
  _isSkillBegin = true;
  RestartClock();
  _battlerCtrl->SetSkillState(skill, true);
  if (_hero.As<Hero>()) GroupSkillEnergy(*_hero) -= static_cast<float>(skill.SkillCost.GetRawValue());
  return TreeStatus::Success;
}

void SkillController::RestartClock() {
  _starSkillTime = Time::Now();
  _durSkillTime = 0;
}

// At an attack speed of 2, a phase of 0.8 seconds lasts 0.4 in a normal attack and 0.8 in another
// skill. The delay that DoAnimation hands to After is not scaled.
float SkillController::Scaled(float seconds) const { return _isAttack ? seconds / _hero->AtkAniSpd() : seconds; }

void SkillController::OnFrame() {
  // The clock is a difference from _starSkillTime, so game time that passes while the unit is held
  // still counts once the steps resume.
  if (!_isSkillBegin || AiController::IsHeld(*_hero)) return;
  _durSkillTime = Time::Now() - _starSkillTime;
  if (_durSkillTime > _stopAnimatorTime) {
    if (_entityStates.empty()) {
      // The steps below then run on cleared state: windows from 0 to 0 count as over, and there is
      // no movement or turn left.
      ResetSkillData();
    } else {
      TickTree();
    }
  }

  StepWindow(_operateWindow);
  StepWindow(_runWindow);
  StepWindow(_turnWindow);
  StepMovement();
  for (const PlayedSound& sound : _audioSourceList) {
    if (sound) sound->Object().SetPosition(Object().Position());
  }
  if (_turn) StepTurn();
  if (_isLooking) StepLook();
}

// Phases

TreeStatus SkillController::DoAnimation(const std::string& name, float delayTime, float animatorTime, bool isRepeat,
                                        int isMix) {
  _isRepeat = isRepeat;
  // The length applies at once while the animation waits, so the delay is part of the phase and
  // does not lengthen it.
  _stopAnimatorTime = Scaled(animatorTime);
  return After(delayTime, [this, name, isMix] {
    _hero->Play(name, isMix, 0);
    // Only now, so that a layer which the animator has refused does not also spoil the cast's end.
    _layoutIndex = isMix;
  });
}

void SkillController::StopAnimationLayer() {
  if (_layoutIndex > 0) _hero->Play("None", _layoutIndex, 0);
}

TreeStatus SkillController::SetStateEvent(EntityStateEnum entityState, bool hasState, int eventId) {
  // The registered event also becomes the current one, which MoveEnd reads: after a Move event,
  // arrival cuts the present phase short before the event has fired.
  _curSkillStateInfo = _entityStates.Set(eventId, {entityState, eventId, hasState});
  return TreeStatus::Success;
}

bool SkillController::IsEventId(int eventId) {
  if (_durSkillTime <= _stopAnimatorTime) return false;
  const SkillStateInfo* pending = _entityStates.Find(eventId);
  if (!pending) {
    _curSkillStateInfo.reset();
    return false;
  }
  // Copied before the removal, since the pointer leads into the map.
  _curSkillStateInfo = *pending;
  _entityStates.Remove(eventId);
  if (!_isRepeat) StopAnimationLayer();
  // With the clock back at 0, a further IsEventId in the same tick returns false for any phase
  // length of zero or more, so one tick fires one event.
  RestartClock();
  return true;
}

// Windows

TreeStatus SkillController::SetWindow(Window& window, float startTime, float endTime) {
  window.start = Scaled(startTime);
  window.end = Scaled(endTime);
  return TreeStatus::Success;
}

void SkillController::StepWindow(Window& window) {
  // The end is tested first, so a window whose end is not after its start never holds. One from
  // 0.2 to 0.6 takes hold in the first frame past 0.2 and lets go in the first at or past 0.6;
  // isApplied keeps both calls to one.
  if (_durSkillTime >= window.end) {
    Release(window);
  } else if (_durSkillTime > window.start && !std::exchange(window.isApplied, true)) {
    (*_battlerCtrl.*window.hold)(true);
  }
}

void SkillController::Release(Window& window) {
  if (std::exchange(window.isApplied, false)) (*_battlerCtrl.*window.hold)(false);
}

// The end

void SkillController::ResetSkillData() {
  for (Window* window : {&_turnWindow, &_runWindow, &_operateWindow}) {
    Release(*window);
    window->start = window->end = 0;
  }
  _isSkillBegin = false;
  _stopAnimatorTime = _durSkillTime = _starSkillTime = 0;
  // A reset may come before any skill has been selected.
  if (_curSkillConfig) _battlerCtrl->SetSkillState(*_curSkillConfig, false);

  _movement = {};
  HoldRush(false);
  _randomRingPos = Math::kZero;
  _turn.reset();
  _isLooking = false;
  _battlerCtrl->EnableTurn = true;

  _isAttack = false;
  _entityStates.Clear();
  _curSkillStateInfo.reset();
  _findTarges.clear();
  StopAnimationLayer();
  EndWhatWasStarted();
}

void SkillController::BreakSkill() {
  ResetSkillData();
  StopAllRoutines();
  ShowSkillShake(0);
}

}  // namespace darbi

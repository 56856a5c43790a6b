/*
 * Turns touches, or a hero's forced running, into begin, move and end events with a direction.
 * Each frame of a running fight follows the held finger, looks for a new one, keeps a forced run
 * going or lets the stick go. `_isMoving` gates the handlers: OnTouchBegin works only while it is
 * false, OnTouch and OnTouchEnd only while it is true, so begin and end events alternate.
 */
#include "ui/fight/joy_stick_ctrl.h"

#include "arena/arena_mgr.h"
#include "engine/device/input.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_state.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

bool MustKeepRunning() {
  const Handle<Leader> leader = Leader::Instance();
  const Handle<Hero> hero = leader ? leader->CurHero : nullptr;
  return hero && hero->MyCtrl->HasState(RoleStateEnum::AlwaysMove);
}

void ScaleFormation(float scale) {
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance()) arena->SetHeroOffsetPos(scale);
}

}  // namespace

Handle<JoyStickCtrl> JoyStickCtrl::Instance() { return Global<Handle<JoyStickCtrl>>(); }

void JoyStickCtrl::OnCreate() {
  Global<Handle<JoyStickCtrl>>() = this;
  // Counts the time since the last release from the creation, not from the game's start.
  _touchUpDurTime = Time::Now();
  _view.Bind(*FightViewCtrl::Instance()->View->m_n36);
}

// Not at its creation, when the display has yet to take the screen's size.
void JoyStickCtrl::OnStart() { _view.RestHere(); }

void JoyStickCtrl::OnPause(bool paused) {
  if (paused) OnTouchEnd();
}

float JoyStickCtrl::TouchUpDurTime() const { return Time::Now() - _touchUpDurTime; }

void JoyStickCtrl::SetEnable(bool enable) {
  SetEnabled(enable);
  _view.SetVisible(enable);
}

void JoyStickCtrl::OnFrame() {
  if (!FightState::IsRunning()) return;
  if (!Input::Touches().empty()) {
    _isMoving ? FollowFinger() : TakeNewTouches();
  } else if (MustKeepRunning()) {
    KeepRunning();
  } else {
    // The finger may have lifted while the arena was stopped.
    OnTouchEnd();
  }
}

void JoyStickCtrl::FollowFinger() {
  const std::vector<Touch>& touches = Input::Touches();
  // Found by id, since a finger's place in the list can change when another lifts.
  const auto touch = std::ranges::find(touches, _fingerId, &Touch::fingerId);
  if (touch == touches.end() || touch->IsOver()) return OnTouchEnd();
  OnTouch(touch->position.x, touch->position.y);
}

void JoyStickCtrl::TakeNewTouches() {
  // All of them on purpose: of two fingers that come down together, the later holds the stick.
  for (const Touch& touch : Input::Touches()) {
    const Vec2 position = touch.position;
    // Only a touch that has just begun counts, so a finger that slides off a skill button does not
    // grab the stick.
    if (touch.phase != TouchPhase::Began || !IsVaildPosition(position.x, position.y)) continue;
    _fingerId = touch.fingerId;
    OnTouchBegin(position.x, position.y);
    OnTouch(position.x, position.y);
  }
}

void JoyStickCtrl::KeepRunning() {
  const Vec2 rest = _view.RestOnScreen();
  OnTouchBegin(rest.x, rest.y);
  // Before the first touch there is no position to aim at again, so a point one pixel to the right
  // of the rest gives the direction.
  const Vec2 target = _lastPosition == Vec2() ? rest + Vec2(1, 0) : _lastPosition;
  OnTouch(target.x, target.y);
}

bool JoyStickCtrl::IsVaildPosition(float x, float y) const {
  // Touches count y from the bottom, the skill list's test from the top.
  return !FightViewCtrl::Instance()->IsInSkillListView(gui::FlipScreenY({x, y}));
}

bool JoyStickCtrl::IsGetWASD() { return StickView::IsDirectionKeyHeld(); }

void JoyStickCtrl::OnTouchBegin(float x, float y) {
  if (_isMoving || StickView::IsTouchForAWidget()) return;
  const Vec2 position = gui::ScreenToRoot({x, y});
  Run(position.x, position.y);
  // Set before the event, so that its listeners already find IsMoving true.
  _isMoving = true;
  onMoveBeginEvent.Raise();
}

void JoyStickCtrl::OnTouch(float x, float y) {
  if (!_isMoving) return;
  _lastPosition = {x, y};
  const StickView::Deflection deflection = _view.Deflect(_lastPosition);
  _pointPosition = deflection.direction;
  _angle = deflection.angle;
  _touchDurTime += Time::Delta();
  _touchUpDurTime = Time::Now();
  onMoveEvent.Raise(_pointPosition);
}

void JoyStickCtrl::OnTouchEnd() {
  if (!_isMoving) return;
  // The direction is zeroed and the squad's spacing restored before the end event goes out.
  Idle();
  _isMoving = false;
  _touchDurTime = 0;
  _touchUpDurTime = Time::Now();
  onMoveEndEvent.Raise();
}

void JoyStickCtrl::Run(float x, float y) {
  _view.ShowHeld({x, y});
  ScaleFormation(ArenaMgr::offposScale());
}

void JoyStickCtrl::Idle() {
  _view.ShowAtRest();
  _pointPosition = {};
  _angle = 0;
  ScaleFormation(1);
}

}  // namespace darbi

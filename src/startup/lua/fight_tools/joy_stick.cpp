/*
 * Turns the first touch into begin, move and end events for a script's handler and keeps the
 * stick's view in step. Init binds view and handler, SetEnable subscribes OnUpdate, and frames
 * have an effect once IsStop is cleared. OnUpdate then chooses between Begin, Move and ForceEnd,
 * and _isMoving sees to it that moves and an end are sent only after a begin.
 */
#include "startup/lua/fight_tools/joy_stick.h"

#include "engine/base/global.h"
#include "engine/device/input.h"
#include "engine/script/convert.h"
#include "engine/widgets/root.h"
#include "foundation/runtime/union_mono_mgr.h"

namespace darbi {
namespace {

// A stick dropped by Destroy lives on through its entries in the second list for as long as
// UnionMonoMgr calls it.
struct Sticks {
  std::shared_ptr<JoyStick> instance;
  /// Once for each subscription.
  std::vector<std::shared_ptr<JoyStick>> enabled;
};

}  // namespace

JoyStick& JoyStick::Instance() {
  std::shared_ptr<JoyStick>& instance = Global<Sticks>().instance;
  if (!instance) instance = std::make_shared<JoyStick>();
  return *instance;
}

void JoyStick::Destroy() { Global<Sticks>().instance.reset(); }

void JoyStick::Init(gui::Panel& view, script::Function evtFunc) {
  _view.Bind(view);
  _evtFunc = std::move(evtFunc);
  IsStop = true;
}

void JoyStick::SetEnable(bool enable) {
  // Taking the entry out below may drop the last other reference, and the stick is still needed
  // for the Remove that follows.
  const auto self = shared_from_this();
  _view.SetVisible(enable);
  if (enable) {
    UnionMonoMgr::Instance().OnUpdate.Add(*this, &JoyStick::OnUpdate);
    Global<Sticks>().enabled.push_back(self);
  } else if (RemoveFirst(Global<Sticks>().enabled, self)) {
    // Reached only when an entry was found, so a surplus false unsubscribes nothing. After true,
    // true and false, one subscription is left.
    UnionMonoMgr::Instance().OnUpdate.Remove(*this, &JoyStick::OnUpdate);
  }
}

void JoyStick::OnUpdate() {
  if (IsStop) return;
  // An event's handler may disable and destroy the stick.
  const auto self = shared_from_this();
  if (!Input::Touches().empty()) {
    const Touch touch = Input::Touches().front();
    // Begin may refuse a touch on a widget; if the stick was not moving, the two calls below then
    // do nothing.
    if (touch.phase == TouchPhase::Began) Begin(touch.position);
    Move(touch.position);
    if (touch.IsOver()) ForceEnd();
  } else if (AlwaysMove) {
    Begin(_view.RestOnScreen());
    // A zero _lastPosition stands for no point so far, so one pixel to the right of the rest is
    // used. Move stores it for the next frames.
    Move(_lastPosition == Vec2() ? _view.RestOnScreen() + Vec2(1, 0) : _lastPosition);
  } else {
    ForceEnd();
  }
}

void JoyStick::Begin(Vec2 point) {
  // A stick already held stays where it was pressed, which lets AlwaysMove call this on each
  // frame.
  if (_isMoving || StickView::IsTouchForAWidget()) return;
  _view.ShowHeld(gui::ScreenToRoot(point));
  _isMoving = true;
  _evtFunc.Call(EvtMoveBegin, Vec2(), 0);
}

void JoyStick::Move(Vec2 point) {
  if (!_isMoving) return;
  _lastPosition = point;
  const StickView::Deflection deflection = _view.Deflect(point);
  _evtFunc.Call(EvtMoving, deflection.direction, deflection.angle);
}

void JoyStick::ForceEnd() {
  if (!_isMoving) return;
  _view.ShowAtRest();
  // Cleared before the handler runs, so a handler that calls ForceEnd does not cause a second end
  // event.
  _isMoving = false;
  _evtFunc.Call(EvtMoveEnd, Vec2(), 0);
}

}  // namespace darbi

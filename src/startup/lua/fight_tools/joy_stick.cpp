#include "startup/lua/fight_tools/joy_stick.h"

#include "engine/base/global.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/script/convert.h"
#include "engine/widgets/root.h"
#include "foundation/runtime/union_mono_mgr.h"

namespace darbi {
namespace {

constexpr float kIdleAlpha = 0.3f;
constexpr KeyCode kDirectionKeys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};

struct Sticks {
  std::shared_ptr<JoyStick> instance;
  /// Once for each subscription.
  std::vector<std::shared_ptr<JoyStick>> enabled;
};

/// Between screen points that count from the top and those that count from the bottom.
Vec2 FlipY(Vec2 point) { return {point.x, static_cast<float>(Screen::Height()) - point.y}; }

Vec2 ToRoot(Vec2 point) { return gui::Root().GlobalToLocal(FlipY(point)); }

bool IsTouchForAWidget() {
  const Handle<gui::Widget> target = gui::TouchTarget();
  return std::ranges::none_of(kDirectionKeys, Input::IsKeyHeld) && target && !target->Name.empty();
}

float ClockwiseFromUp(Vec2 direction) {
  const float angle = Math::Angle(direction, Vec2(0, 1));
  return direction.x < 0 && angle > 0 ? 360 - angle : angle;
}

}  // namespace

JoyStick& JoyStick::Instance() {
  std::shared_ptr<JoyStick>& instance = Global<Sticks>().instance;
  if (!instance) instance = std::make_shared<JoyStick>();
  return *instance;
}

void JoyStick::Destroy() { Global<Sticks>().instance.reset(); }

void JoyStick::Init(gui::Panel& view, script::Function evtFunc) {
  _view = view;
  _bg = view.Child("Background");
  _idleIcon = view.Child("IdleIcon");
  _knob = view.Child("Knob");
  _origPos = view.Position();
  _origTouchPos = FlipY(gui::Root().LocalToGlobal(_origPos));
  _evtFunc = std::move(evtFunc);
  IsStop = true;
}

void JoyStick::SetEnable(bool enable) {
  const auto self = shared_from_this();
  _view->SetVisible(enable);
  if (enable) {
    UnionMonoMgr::Instance().OnUpdate.Add(*this, &JoyStick::OnUpdate);
    Global<Sticks>().enabled.push_back(self);
  } else if (RemoveFirst(Global<Sticks>().enabled, self)) {
    UnionMonoMgr::Instance().OnUpdate.Remove(*this, &JoyStick::OnUpdate);
  }
}

void JoyStick::OnUpdate() {
  if (IsStop) return;
  // An event's handler may disable and destroy the stick.
  const auto self = shared_from_this();
  if (!Input::Touches().empty()) {
    const Touch touch = Input::Touches().front();
    if (touch.phase == TouchPhase::Began) Begin(touch.position);
    Move(touch.position);
    if (touch.IsOver()) ForceEnd();
  } else if (AlwaysMove) {
    Begin(_origTouchPos);
    Move(_lastPosition == Vec2() ? _origTouchPos + Vec2(1, 0) : _lastPosition);
  } else {
    ForceEnd();
  }
}

void JoyStick::Begin(Vec2 point) {
  if (_isMoving || IsTouchForAWidget()) return;
  _view->SetPosition(ToRoot(point));
  _idleIcon->SetVisible(false);
  _view->Alpha = 1;
  _isMoving = true;
  _evtFunc.Call(EvtMoveBegin, Vec2(), 0);
}

void JoyStick::Move(Vec2 point) {
  if (!_isMoving) return;
  _lastPosition = point;
  const Vec2 travel = (_bg->Size() - _knob->Size()) / 2.0f;
  Vec2 stick = (ToRoot(point) - _view->Position()) / travel;
  if (Math::Length(stick) > 1) stick = Math::Normalized(stick);
  _knob->SetPosition(_bg->Position() + stick * travel);

  stick.y = -stick.y;
  const float angle = ClockwiseFromUp(stick);
  _bg->Rotation = angle;
  _evtFunc.Call(EvtMoving, stick, angle);
}

void JoyStick::ForceEnd() {
  if (!_isMoving) return;
  _knob->SetPosition(_bg->Position());
  _view->SetPosition(_origPos);
  _idleIcon->SetVisible(true);
  _view->Alpha = kIdleAlpha;
  _bg->Rotation = 0;
  _isMoving = false;
  _evtFunc.Call(EvtMoveEnd, Vec2(), 0);
}

}  // namespace darbi

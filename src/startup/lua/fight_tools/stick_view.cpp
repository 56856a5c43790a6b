/*
 * Draws the stick and turns a screen point into a direction and an angle. Bind has to come first,
 * since it finds the parts by name and records the rest position. ShowHeld then moves the view to
 * the touch, Deflect measures from there, and ShowAtRest puts everything back.
 */
#include "startup/lua/fight_tools/stick_view.h"

#include "engine/device/input.h"
#include "engine/widgets/root.h"

namespace darbi {
namespace {

constexpr float kIdleAlpha = 0.3f;
constexpr KeyCode kDirectionKeys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};

// Math::Angle gives 0 to 180 without telling the side, so directions to the left are mirrored:
// (-1, 0) gives 90 and becomes 270.
float ClockwiseFromUp(Vec2 direction) {
  const float angle = Math::Angle(direction, Vec2(0, 1));
  return direction.x < 0 && angle > 0 ? 360 - angle : angle;
}

}  // namespace

bool StickView::IsDirectionKeyHeld() { return std::ranges::any_of(kDirectionKeys, Input::IsKeyHeld); }

bool StickView::IsTouchForAWidget() {
  const Handle<gui::Widget> target = gui::TouchTarget();
  // A held W, A, S or D makes this false whatever is touched, and a widget without a name does not
  // count.
  return !IsDirectionKeyHeld() && target && !target->Name.empty();
}

void StickView::Bind(gui::Panel& view) {
  _view = view;
  _background = view.Child("Background");
  _idleIcon = view.Child("IdleIcon");
  _knob = view.Child("Knob");
  RestHere();
}

void StickView::RestHere() {
  _rest = _view->Position();
  _restOnScreen = gui::FlipScreenY(gui::Root().LocalToGlobal(_rest));
}

void StickView::SetVisible(bool visible) { _view->SetVisible(visible); }

void StickView::ShowHeld(Vec2 positionOnRoot) {
  _view->SetPosition(positionOnRoot);
  _idleIcon->SetVisible(false);
  _view->Alpha = 1;
}

StickView::Deflection StickView::Deflect(Vec2 point) {
  // This is the knob's reach from the centre. A background of 200 and a knob of 80 leave 60, so a
  // point 30 away gives 0.5 and one 90 away is cut from 1.5 to 1.
  const Vec2 travel = (_background->Size() - _knob->Size()) * 0.5f;
  Vec2 direction = (gui::ScreenToRoot(point) - _view->Position()) / travel;
  if (Math::Length(direction) > 1) direction = Math::Normalized(direction);
  _knob->SetPosition(_background->Position() + direction * travel);

  // Flipped only after the knob is placed: widget positions have y down, while the angle and the
  // caller need y up.
  direction.y = -direction.y;
  _background->Rotation = ClockwiseFromUp(direction);
  return {direction, _background->Rotation};
}

void StickView::ShowAtRest() {
  _knob->SetPosition(_background->Position());
  _view->SetPosition(_rest);
  _idleIcon->SetVisible(true);
  _view->Alpha = kIdleAlpha;
  _background->Rotation = 0;
}

}  // namespace darbi

/*
 * Places the panels' boxes on the root, finds the one under a touch, and raises the controls'
 * events when their values change. Enabled boxes keep a shared count, which lets At and Shown
 * return early, and the inputs share one focus.
 */
#include "engine/widgets/plain_widgets.h"

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/scene/scene_object.h"

namespace darbi::gui {
namespace {

struct PlainState {
  /// Spares the walk through the scene while no panel is open.
  int shownCount = 0;
  // Kept while the input is disabled; Focused hides it until then and answers it again once it is
  // active.
  Handle<PlainInput> focus;
};

}  // namespace

Vec2 PlainBox::PositionOnRoot() const {
  // The search starts at the parent so that a box does not find itself. A box at (10, 5) in one at
  // (100, 50) lies at (110, 55).
  const Handle<SceneObject> parent = Object().Parent();
  const Handle<PlainBox> outer = parent ? parent->GetComponentInParent<PlainBox>() : nullptr;
  return outer ? outer->PositionOnRoot() + position : position;
}

std::vector<Handle<PlainBox>> PlainBox::Shown() {
  if (Global<PlainState>().shownCount == 0) return {};
  std::vector<Handle<PlainBox>> boxes = FindActiveComponents<PlainBox>();
  std::erase_if(boxes, [](Handle<PlainBox> box) { return !box->IsEnabled(); });
  return boxes;
}

Handle<PlainBox> PlainBox::At(Vec2 point) {
  Handle<PlainBox> topmost;
  for (const Handle<PlainBox> box : Shown()) {
    const Vec2 inside = point - box->PositionOnRoot();
    // Clamping leaves a point unchanged only inside the box, edges included. Later boxes lie
    // higher, so the last match wins.
    if (box->CatchesTouches() && inside == glm::clamp(inside, Vec2(), box->size)) topmost = box;
  }
  return topmost;
}

// An override in a subclass must call this and OnDisable, or the count goes wrong.
void PlainBox::OnEnable() { ++Global<PlainState>().shownCount; }
void PlainBox::OnDisable() { --Global<PlainState>().shownCount; }

void PlainToggle::SetIsOn(bool on) {
  if (std::exchange(_isOn, on) != on) OnValueChanged.Raise(on);
}

void PlainInput::SetValue(std::string value) {
  // The new value is stored before the event, so handlers already read it; an equal value raises
  // nothing.
  if (std::exchange(_value, value) != value) OnValueChanged.Raise(value);
}

Handle<PlainInput> PlainInput::Focused() {
  const Handle<PlainInput> focus = Global<PlainState>().focus;
  return focus && focus->IsActiveAndEnabled() ? focus : nullptr;
}

void PlainInput::Click() { Global<PlainState>().focus = this; }

void PlainSlider::SetValue(float value) {
  // Clamping comes before the comparison, so a drag from 1.2 to 1.5 stays at 1 and raises nothing
  // more.
  value = Math::Clamp01(value);
  if (std::exchange(_value, value) != value) OnValueChanged.Raise(value);
}

void PlainSlider::OnHeld(Vec2 point) {
  // A point at 30 of a width of 120 gives 0.25; a box without width is skipped to avoid dividing
  // by zero.
  if (size.x > 0) SetValue(point.x / size.x);
}

}  // namespace darbi::gui

/*
 * Follows each finger from touch to lift and raises events on the widget found where it came down,
 * then on that widget's holders. Route feeds Begin, Move and End from the frame's touches, and End
 * leads to Tap unless the finger scrolled or was cancelled. Positions stay in screen pixels from
 * the top left; plain controls are asked in the root's units instead.
 */
#include "engine/widgets/touch_router.h"

#include "engine/widgets/root.h"

namespace darbi::gui {
namespace {

/// How far a finger may stray, in the root's units, before it scrolls a list instead of tapping.
constexpr float kDragThreshold = 12;

/// The ancestors are noted first, since a listener may move or dispose any of them.
template <class Visit>
void FromInsideOut(Handle<Widget> widget, const Visit& visit) {
  std::vector<Handle<Widget>> chain;
  for (; widget; widget = widget->Holder()) chain.push_back(widget);
  // A handle whose widget was disposed by an earlier visit is empty by now and is skipped.
  for (const Handle<Widget> each : chain) {
    if (each) Guarded([&] { visit(*each); });
  }
}

}  // namespace

void TouchRouter::Route() {
  for (const Touch& touch : Input::Touches()) {
    const Vec2 position = FlipScreenY(touch.position);
    if (touch.phase == TouchPhase::Began) {
      Begin(touch.fingerId, position);
      continue;
    }
    const auto finger = std::ranges::find(_fingers, touch.fingerId, &Finger::id);
    // A finger whose start was not recorded is ignored until it comes down again.
    if (finger == _fingers.end()) continue;
    Guarded([&] { Move(*finger, position); });
    if (!touch.IsOver()) continue;
    // Copied and erased before End runs, so listeners no longer find this finger through Target().
    const Finger lifted = *finger;
    _fingers.erase(finger);
    Guarded([&] { End(lifted, touch.phase == TouchPhase::Canceled); });
  }
}

void TouchRouter::Begin(int id, Vec2 position) {
  const Vec2 onRoot = Root().GlobalToLocal(position);
  const Handle<PlainBox> plain = PlainBox::At(onRoot);
  // A plain control hides the widgets beneath it: the finger then has no widget, and FromInsideOut
  // has nothing to visit.
  const Handle<Widget> widget = plain ? nullptr : Root().HitTest(position);
  _fingers.push_back({id, widget, plain, position, position});

  if (plain) Guarded([&] { plain->OnHeld(onRoot - plain->PositionOnRoot()); });
  FromInsideOut(widget, [&](Widget& each) {
    each.OnPressed(true);
    each.OnTouchBegin.Raise({each, widget, position});
  });
}

void TouchRouter::Move(Finger& finger, Vec2 position) {
  const Vec2 from = std::exchange(finger.position, position);
  if (from == position) return;
  if (finger.plain) finger.plain->OnHeld(Root().GlobalToLocal(position) - finger.plain->PositionOnRoot());

  // The threshold is in the root's units, so at a scale of 2 a finger must stray 24 pixels. Once
  // it has scrolled, smaller moves count too.
  if (!finger.hasScrolled && Math::Distance(finger.start, position) < kDragThreshold * Root().Scale.x) return;
  bool isUsed = false;
  // The innermost widget that uses the drag keeps it; those further out are not asked.
  FromInsideOut(finger.widget, [&](Widget& each) { isUsed = isUsed || each.OnDragged(from, position); });
  finger.hasScrolled |= isUsed;
}

void TouchRouter::End(const Finger& finger, bool isCanceled) {
  FromInsideOut(finger.widget, [&](Widget& each) {
    each.OnPressed(false);
    each.OnTouchEnd.Raise({each, finger.widget, finger.position});
  });
  if (!isCanceled && !finger.hasScrolled) Tap(finger);
}

void TouchRouter::Tap(const Finger& finger) {
  if (finger.plain && finger.plain == PlainBox::At(Root().GlobalToLocal(finger.position))) finger.plain->Click();

  // The tap belongs to the innermost widget that holds both where the finger came down and where it was lifted.
  const Handle<Widget> liftedOn = Root().HitTest(finger.position);
  if (!liftedOn) return;
  // The target ends up empty if the pressed widget has since left the tree that the finger was
  // lifted on, and then nothing is tapped.
  Handle<Widget> target = finger.widget;
  while (target && !liftedOn->IsWithin(*target)) target = target->Holder();
  FromInsideOut(target, [&](Widget& each) {
    const EventContext context{each, target, finger.position};
    each.OnTapped(context);
    each.OnClick.Raise(context);
  });
}

}  // namespace darbi::gui

#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace darbi {

namespace gui {
class Panel;
class Widget;
}  // namespace gui

/// The drawing of a floating stick: a panel with the children "Background", "IdleIcon" and "Knob". The fight's stick
/// and the scripts' both have one. Screen points are pixels from the bottom left.
class StickView {
 public:
  struct Deflection {
    /// At most 1 long, with y upward. There is no dead zone.
    Vec2 direction;
    /// Degrees clockwise from straight up.
    float angle;
  };

  /// Whether one of W, A, S and D is held.
  static bool IsDirectionKeyHeld();
  /// Whether the finger is on a control, which then keeps it from the stick. A direction key overrules that.
  static bool IsTouchForAWidget();

  void Bind(gui::Panel& view);
  /// Makes its present position the one it goes back to.
  void RestHere();
  Vec2 RestOnScreen() const { return _restOnScreen; }

  void SetVisible(bool visible);
  void ShowHeld(Vec2 positionOnRoot);
  /// Moves the knob towards that screen point.
  Deflection Deflect(Vec2 point);
  void ShowAtRest();

 private:
  Handle<gui::Panel> _view;
  Handle<gui::Widget> _background;
  Handle<gui::Widget> _idleIcon;
  Handle<gui::Widget> _knob;
  Vec2 _rest;
  Vec2 _restOnScreen;
};

}  // namespace darbi

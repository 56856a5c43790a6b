#pragma once

#include <vector>

#include "engine/device/input.h"
#include "engine/widgets/plain_widgets.h"
#include "engine/widgets/tree/widget.h"

namespace darbi::gui {

/// Turns each finger's touches into the events of the widget, or the plain control, that it came down on.
class TouchRouter {
 public:
  /// Handles this frame's touches.
  void Route();
  Handle<Widget> Target() const { return _fingers.empty() ? nullptr : _fingers.back().widget; }

 private:
  struct Finger {
    int id = 0;
    Handle<Widget> widget;
    Handle<PlainBox> plain;
    /// In screen pixels from the top left.
    Vec2 position;
    Vec2 start;
    bool hasScrolled = false;
  };

  void Begin(int id, Vec2 position);
  static void Move(Finger& finger, Vec2 position);
  static void End(const Finger& finger, bool isCanceled);
  static void Tap(const Finger& finger);

  /// In the order they came down.
  std::vector<Finger> _fingers;
};

}  // namespace darbi::gui

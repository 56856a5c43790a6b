#pragma once

#include "engine/widgets/tree/panel.h"

namespace darbi::gui {

/// The panel that covers the screen; it outlives scenes. It is as wide as the design, 750 units unless set, and as
/// high as the screen's shape makes it.
Panel& Root();
/// Also makes the scene object "Stage Camera", which stands for the interface among the scene's objects.
void SetDesignWidth(float width);

/// From a screen point that counts from the bottom, as touches and cameras do, to one from the top, and back.
Vec2 FlipScreenY(Vec2 point);
/// From a screen point that counts from the bottom to the root's units.
inline Vec2 ScreenToRoot(Vec2 point) { return Root().GlobalToLocal(FlipScreenY(point)); }

/// The widget under the finger that came down last, for as long as that finger is on the screen.
Handle<Widget> TouchTarget();

/// How the interface sounds, for a host that plays it.
struct SoundSettings {
  /// The address of the item that a button plays when it is clicked; empty for none.
  std::string buttonSound;
  float volume = 1;
};
SoundSettings& Sounds();

/// How the interface draws text, for a host that draws it.
struct TextSettings {
  /// An outline is drawn in eight directions, and not only the four diagonals: it is thicker and closed at the sides.
  bool enhancedOutline = false;
};
TextSettings& Texts();

/// Registers the widgets' components, and their work in each frame.
void RegisterWidgets();

}  // namespace darbi::gui

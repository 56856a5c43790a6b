#pragma once

#include "app/draw/widget_painter.h"
#include "app/draw/world_painter.h"

namespace darbi {

/// Paints the engine's present frame in memory. The window, screenshots and the game's own captures all show this
/// picture.
class FramePainter {
 public:
  /// The running engine's painter. The first call makes it the source of `Graphics::Capture`, and of the widths that
  /// text is laid out with.
  static FramePainter& Install();

  FramePainter();

  /// The image has the screen's size.
  void Paint(Texture& image);

 private:
  void ApplyImageEffects(const Camera& camera);

  Canvas _canvas;
  Typeface _typeface;
  WorldPainter _world{_canvas};
  WidgetPainter _widgets{_canvas, _typeface};
};

}  // namespace darbi

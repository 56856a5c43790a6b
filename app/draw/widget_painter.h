#pragma once

#include "app/draw/figure_painter.h"
#include "app/draw/typeface.h"

namespace darbi {

class Camera;
namespace gui {
class PlainBox;
class TextField;
}  // namespace gui

/// Paints the interface as it stands.
class WidgetPainter {
 public:
  WidgetPainter(Canvas& canvas, Typeface& typeface) : _canvas(canvas), _typeface(typeface) {}

  /// The bars and bubbles in the scene, the farthest first.
  void PaintWorldPanels(const Camera& camera);
  /// The widget tree, and the plain controls over it.
  void PaintScreen();

 private:
  /// `parent` is where the box lies that the widget's position counts from.
  void PaintWidget(const gui::Widget& widget, const Placement& parent);
  void PaintText(const gui::TextField& field, const Placement& placement);
  void PaintPlainBox(const gui::PlainBox& box, Placement placement);
  /// Writes one line in the middle of a box.
  void PaintCaption(std::string_view text, const Placement& placement, Vec2 size, float fontSize, Color color);

  Canvas& _canvas;
  Typeface& _typeface;
};

}  // namespace darbi

#pragma once

#include "app/draw/figure_painter.h"
#include "app/draw/typeface.h"

namespace darbi {

class Camera;
namespace gui {
class PlainBox;
class TextField;
class WorldPanel;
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
  /// A box in pixels, `min` its top left.
  struct ScreenBox {
    Vec2 min, max;
  };

  /// Moves panels up, in pixels, so that none covers another. Both lists run from the farthest panel to the nearest.
  void SpreadOverlapping(const std::vector<Handle<gui::WorldPanel>>& panels, std::vector<Placement>& placements) const;
  /// Grows `box` over the widget and its shown parts.
  static void Cover(ScreenBox& box, const gui::Widget& widget, const Placement& parent);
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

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

    bool Overlaps(const ScreenBox& other) const {
      return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    void MoveDown(float pixels) {
      min.y += pixels;
      max.y += pixels;
    }
  };

  /// Moves panels up or down, in pixels, so that none covers another or slips under a gauge of the display. Both lists
  /// run from the farthest panel to the nearest.
  void SpreadOverlapping(const std::vector<Handle<gui::WorldPanel>>& panels, std::vector<Placement>& placements) const;
  /// Moves a panel sideways so that it lies within the screen's width, and its box with it.
  void KeepOnScreen(ScreenBox& box, Placement& placement) const;
  /// Where the display's shown progress bars are, with their shown parts.
  std::vector<ScreenBox> Gauges() const;
  static void CollectGauges(const gui::Widget& widget, const Placement& parent, std::vector<ScreenBox>& gauges);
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

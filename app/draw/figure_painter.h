#pragma once

#include "app/draw/canvas.h"
#include "engine/widgets/tree/figures.h"

namespace darbi {

/// Where a widget's box lies on the screen, and what its ancestors do to it.
struct Placement {
  /// The box's top left in pixels, and the pixels that one unit along each of its sides covers.
  Vec2 origin;
  Vec2 across{1, 0};
  Vec2 down{0, 1};
  PixelBox clip;
  float alpha = 1;
  bool grayed = false;

  Vec2 ToScreen(Vec2 point) const { return origin + across * point.x + down * point.y; }
  /// The pixels within the clip that a box of that size touches.
  PixelBox Covering(Vec2 size) const;
  Color Shown(Color color) const;
};

/// The part of a figure that is drawn.
struct FillPart {
  gui::FillMethod method = gui::FillMethod::None;
  float amount = 1;
};

/// Paints a picture's texture or shape, with smooth edges, over a box of that size. Its sign is left to the caller.
void PaintFigure(Canvas& canvas, const Placement& placement, Vec2 size, const gui::Look& look,
                 Color tint = Math::kWhite, FillPart part = {});

}  // namespace darbi

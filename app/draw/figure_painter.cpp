/*
 * Draws one shape or texture by visiting the screen pixels its box may touch and mapping each
 * pixel's middle back into the box's own units. There, a signed distance to the shape's outline
 * decides how much of the pixel is covered and where the border runs, and the fill part may drop
 * the pixel. The placement's alpha and greying are worked into the colours before they reach the
 * canvas.
 */
#include "app/draw/figure_painter.h"

namespace darbi {
namespace {

/// How far a point, counted from the shape's middle, is outside it; negative inside.
float DistanceOutside(const gui::Look& look, Vec2 half, Vec2 point) {
  const Vec2 folded = glm::abs(point);
  switch (look.shape) {
    case gui::Shape::Ellipse:
      // Exact for a circle, an estimate for other ellipses: with half sides 20 and 10, the point
      // (25, 0) counts as 0.25 * 10 = 2.5 outside.
      return (Math::Length(point / half) - 1) * std::min(half.x, half.y);
    case gui::Shape::Diamond:
      return (folded.x * half.y + folded.y * half.x - half.x * half.y) / Math::Length(half);
    case gui::Shape::Triangle:
      // The tip is at the top middle and the base at the bottom. The larger of the distances to
      // the base and to the slanted side counts.
      return std::max(point.y - half.y,
                      (folded.x * 2 * half.y - (point.y + half.y) * half.x) / Math::Length(Vec2(half.x, 2 * half.y)));
    case gui::Shape::Rect:
      break;
  }
  const float radius = std::min({look.cornerRadius, half.x, half.y});
  const Vec2 beyond = folded - half + radius;
  // The first term measures round a corner and the second along the straight sides. With half
  // sides 20 and 10 and radius 4, the point (20, 0) gives 4 + 0 - 4 = 0, on the outline.
  return Math::Length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

/// `share` is the point in fractions of the box.
bool IsFilled(FillPart part, Vec2 share) {
  switch (part.method) {
    case gui::FillMethod::Horizontal:
      return share.x < part.amount;
    case gui::FillMethod::Vertical:
      return 1 - share.y < part.amount;
    case gui::FillMethod::Radial:
      // The angle starts at the top and grows clockwise, so the middle of the right side is at
      // 0.25. The left half has negative angles, which `Repeat` brings up into the same turn.
      return Math::Repeat(std::atan2(share.x - 0.5f, 0.5f - share.y) / (2 * Math::kPi), 1) < part.amount;
    case gui::FillMethod::None:
      break;
  }
  return true;
}

Color Sample(const Texture& texture, Vec2 share) {
  const glm::ivec2 size(texture.Width, texture.Height);
  // A share of 1 would fall one past the last pixel, hence the second limit.
  const glm::ivec2 at = glm::min(glm::ivec2(glm::clamp(share, 0.0f, 1.0f) * Vec2(size)), size - 1);
  const auto* pixel =
      reinterpret_cast<const uint8_t*>(&texture.Pixels[(static_cast<size_t>(at.y) * size.x + at.x) * 4]);
  const Vec4 channels = Vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
  return {channels.r, channels.g, channels.b, channels.a};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

PixelBox Placement::Covering(Vec2 size) const {
  const Vec2 a = across * size.x, b = down * size.y;
  // Either side may point left or up when the box is turned or mirrored, so the negative and
  // positive parts are gathered separately.
  return clip.Around(origin + glm::min(a, 0.0f) + glm::min(b, 0.0f), origin + glm::max(a, 0.0f) + glm::max(b, 0.0f));
}

Color Placement::Shown(Color color) const {
  if (grayed) color.r = color.g = color.b = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  color.a *= alpha;
  return color;
}

void PaintFigure(Canvas& canvas, const Placement& placement, Vec2 size, const gui::Look& look, Color tint,
                 FillPart part) {
  const glm::mat2 toScreen(placement.across, placement.down);
  const float pixelsPerUnit = std::sqrt(std::abs(glm::determinant(toScreen)));
  const Texture* texture = look.texture && !look.texture->Pixels.empty() ? look.texture.get() : nullptr;
  const bool hasInk = texture || look.color.a > 0 || look.borderWidth > 0;
  // A box squashed to almost nothing has no usable inverse, so it has to leave before the matrix
  // is inverted.
  if (!hasInk || !(pixelsPerUnit > 1e-3f && size.x > 0 && size.y > 0)) return;

  const glm::mat2 toBox = glm::inverse(toScreen);
  const Color inner = placement.Shown(Times(look.color, tint)), border = placement.Shown(Times(look.borderColor, tint));
  const float unitsPerStep = Math::Length(toBox[0]);
  const bool isPlain = !texture && part.method == gui::FillMethod::None;

  const PixelBox box = placement.Covering(size);
  for (int y = box.low.y; y < box.high.y; ++y) {
    for (int x = box.low.x; x < box.high.x; ++x) {
      const Vec2 point = toBox * (Vec2(x, y) + 0.5f - placement.origin);
      const float outside = DistanceOutside(look, size / 2.0f, point - size / 2.0f);
      // Well inside, the distance to the border says how many more pixels are of the same colour.
      const int sure = isPlain ? Truncate((-outside - look.borderWidth) / unitsPerStep) - 1 : 0;
      // One step to the right changes the distance by no more than `unitsPerStep`. At 12 units
      // inside with a border of 2 and 0.5 units a step, 20 - 1 = 19 pixels can go in one run.
      if (sure > 1) {
        const int end = x + std::min(sure, box.high.x - x);
        canvas.BlendRow(x, end, y, inner);
        x = end - 1;
        continue;
      }
      // A pixel whose middle lies on the outline is half covered, and the edge fades over one
      // pixel in all.
      const float coverage = Math::Clamp01(0.5f - outside * pixelsPerUnit);
      if (!(coverage > 0) || !IsFilled(part, point / size)) continue;
      Color color = texture ? placement.Shown(Times(Sample(*texture, point / size), tint)) : inner;
      if (look.borderWidth > 0) color = Math::Lerp(color, border, 0.5f + (outside + look.borderWidth) * pixelsPerUnit);
      color.a *= coverage;
      canvas.Blend(x, y, color);
    }
  }
}

}  // namespace darbi

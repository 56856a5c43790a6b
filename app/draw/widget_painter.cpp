/*
 * Walks widget trees and paints them on the canvas: the screen's root, plain boxes, and panels
 * that stand in the world. On the way down each widget derives a placement from its parent's,
 * which carries position, clip, alpha and greying, so that drawing need not look back up the tree.
 * World panels are sorted by depth and moved apart before they are painted. Figures end up in
 * `PaintFigure`, signs and text in the typeface.
 */
#include "app/draw/widget_painter.h"

#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/plain_widgets.h"
#include "engine/widgets/widgets.h"
#include "engine/widgets/world_panel.h"

namespace darbi {
namespace {

/// A direction is measured over this many units, which is more exact than over one.
constexpr float kSpan = 64;
/// How much of a figure its sign may take.
constexpr float kSignShare = 0.62f;

constexpr Color kControl{0.25f, 0.29f, 0.42f};
constexpr Color kControlOn{0.18f, 0.62f, 0.41f};
constexpr Color kPlaceholder{1, 1, 1, 0.45f};
constexpr float kControlRadius = 8;
/// Pixels left between two bars that had to be moved apart.
constexpr float kPanelGap = 2;

/// The placement of a box whose points `toScreen` maps to pixels.
template <class Mapping>
Placement Placed(Placement placement, Mapping toScreen) {
  // Three points settle the placement, which takes the mapping as linear. If (64, 0) lands 32
  // pixels to the right of the origin, `across` is (0.5, 0).
  const Vec2 origin = toScreen(Vec2());
  const Vec2 across = (toScreen(Vec2(kSpan, 0)) - origin) / kSpan, down = (toScreen(Vec2(0, kSpan)) - origin) / kSpan;
  placement.origin = origin;
  placement.across = across;
  placement.down = down;
  return placement;
}

}  // namespace

void WidgetPainter::PaintWorldPanels(const Camera& camera) {
  const auto depthOf = [&](const Handle<gui::WorldPanel>& panel) {
    return camera.WorldToScreen(panel->Object().Position()).z;
  };
  std::vector<Handle<gui::WorldPanel>> panels = FindActiveComponents<gui::WorldPanel>();
  // Panels without a widget, or not beyond the near plane, are dropped before their points are
  // projected.
  std::erase_if(panels, [&](const auto& panel) { return !panel->Ui() || !(depthOf(panel) > camera.NearClip); });
  // The farthest comes first, so that nearer panels are painted over it. Panels at the same depth
  // keep the order they were found in.
  std::ranges::stable_sort(panels, std::greater(), depthOf);

  std::vector<Placement> placements;
  placements.reserve(panels.size());
  for (const Handle<gui::WorldPanel>& panel : panels) {
    placements.push_back(Placed({.clip = _canvas.Whole()}, [&](Vec2 point) {
      // Height is flipped twice: widgets count downwards but the panel's object upwards, and the
      // camera's screen counts from the bottom but the canvas from the top.
      const Vec3 seen = camera.WorldToScreen(panel->Object().TransformPoint({point.x, -point.y, 0}));
      return Vec2(seen.x, _canvas.Size().y - seen.y);
    }));
  }
  // Both lists share their indices, so neither may be reordered between here and the painting.
  SpreadOverlapping(panels, placements);
  for (size_t i = 0; i < panels.size(); ++i) PaintWidget(*panels[i]->Ui(), placements[i]);
}

// Units that stand close together would hide each other's bars. The nearest panel keeps its place, and each one behind
// it that would cover a panel already placed moves up just clear of it. A bar that would slip under a gauge of the
// display on its way up, such as the boss's bar at the top, or off the screen, goes just below instead.
void WidgetPainter::SpreadOverlapping(const std::vector<Handle<gui::WorldPanel>>& panels,
                                      std::vector<Placement>& placements) const {
  const std::vector<ScreenBox> gauges = Gauges();
  // Moves the box up or down until it covers none of the obstacles.
  const auto clearOf = [](ScreenBox box, bool upwards, const auto&... obstacles) {
    // Stepping clear of one obstacle can land the box on another, so the round is repeated until
    // nothing moves. The steps all go the same way, so an obstacle once passed is not met again
    // and the loop ends.
    for (bool moved = true; moved;) {
      moved = false;
      const auto stepAside = [&](const std::vector<ScreenBox>& others) {
        for (const ScreenBox& other : others) {
          if (!box.Overlaps(other)) continue;
          // For an obstacle from 100 to 110 and a box from 95 to 105, going up moves it by 100 -
          // 105 - 2 = -7, and going down by 110 - 95 + 2 = 17.
          box.MoveDown(upwards ? other.min.y - box.max.y - kPanelGap : other.max.y - box.min.y + kPanelGap);
          moved = true;
        }
      };
      (stepAside(obstacles), ...);
    }
    return box;
  };

  std::vector<ScreenBox> placed;
  placed.reserve(panels.size());
  // The panels are sorted from far to near, so this runs backwards to let the nearest choose
  // first.
  for (size_t i = panels.size(); i-- > 0;) {
    const gui::Widget& ui = *panels[i]->Ui();
    // The box starts inside out, so that the first corner sets it. If nothing is shown it stays
    // so, and the check below skips the panel.
    ScreenBox box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    Cover(box, ui, placements[i]);
    if (!(box.max.x > box.min.x && box.max.y > box.min.y)) continue;
    // The sideways shift has to come first, as it decides which bars the box overlaps.
    KeepOnScreen(box, placements[i]);
    ScreenBox chosen = clearOf(box, true, placed);
    if (chosen.min.y != box.min.y) {
      // This spans the whole way from the new top to the old bottom, so a gauge that was jumped
      // over counts too.
      const ScreenBox swept{Vec2(box.min.x, chosen.min.y), box.max};
      const bool isHidden = chosen.min.y < 0 ||
                            std::ranges::any_of(gauges, [&](const ScreenBox& gauge) { return swept.Overlaps(gauge); });
      if (isHidden) {
        const ScreenBox below = clearOf(box, false, placed, gauges);
        // If there is no room below either, the place further up is kept.
        if (below.max.y <= _canvas.Size().y) chosen = below;
      }
    }
    // The box is in pixels, as is the origin, so the same offset moves the whole panel.
    placements[i].origin.y += chosen.min.y - box.min.y;
    placed.push_back(chosen);
  }
}

// A unit at the side of the screen would have half its bar cut off. The bar moves in as far as it has to, while its
// middle is on the screen.
void WidgetPainter::KeepOnScreen(ScreenBox& box, Placement& placement) const {
  const float width = _canvas.Size().x, middle = (box.min.x + box.max.x) / 2;
  // A box wider than the screen is left alone, so at most one of the two terms below is not zero.
  // On a screen 800 wide, a box from -10 to 50 moves by 10, and one from 770 to 830 by -30.
  if (!(middle >= 0 && middle <= width && box.max.x - box.min.x <= width)) return;
  const float shift = std::max(0.0f, -box.min.x) - std::max(0.0f, box.max.x - width);
  box.min.x += shift;
  box.max.x += shift;
  placement.origin.x += shift;
}

std::vector<WidgetPainter::ScreenBox> WidgetPainter::Gauges() const {
  std::vector<ScreenBox> gauges;
  CollectGauges(gui::Root(), {.clip = _canvas.Whole()}, gauges);
  return gauges;
}

void WidgetPainter::CollectGauges(const gui::Widget& widget, const Placement& parent, std::vector<ScreenBox>& gauges) {
  if (!widget.IsShown() || !(widget.ShownAlpha() > 0)) return;
  // A progress bar counts as one box together with its parts, so the search does not go on inside
  // it.
  if (dynamic_cast<const gui::ProgressBar*>(&widget)) {
    ScreenBox& box =
        gauges.emplace_back(Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest()));
    Cover(box, widget, parent);
    return;
  }
  const Placement placement = Placed(parent, [&](Vec2 point) { return parent.ToScreen(widget.BoxToParent(point)); });
  if (const auto* loader = dynamic_cast<const gui::Loader*>(&widget); loader && loader->Content()) {
    CollectGauges(*loader->Content(), placement, gauges);
  } else if (const auto* panel = dynamic_cast<const gui::Panel*>(&widget)) {
    for (const Handle<gui::Widget>& child : panel->Children()) CollectGauges(*child, placement, gauges);
  }
}

// Labels often stand outside their panel's box, so the box covers every shown part.
void WidgetPainter::Cover(ScreenBox& box, const gui::Widget& widget, const Placement& parent) {
  if (!widget.IsShown() || !(widget.ShownAlpha() > 0)) return;
  const Placement placement = Placed(parent, [&](Vec2 point) { return parent.ToScreen(widget.BoxToParent(point)); });
  // All four corners are needed, because a turned widget can have its extremes at any of them.
  for (const Vec2& corner : {Vec2(), Vec2(widget.Width(), 0), Vec2(0, widget.Height()), widget.Size()}) {
    box.min = glm::min(box.min, placement.ToScreen(corner));
    box.max = glm::max(box.max, placement.ToScreen(corner));
  }
  const auto* panel = dynamic_cast<const gui::Panel*>(&widget);
  // A panel that clips shows nothing beyond its own box, so its children cannot widen the result.
  if (!panel || panel->Clips) return;
  for (const Handle<gui::Widget>& child : panel->Children()) Cover(box, *child, placement);
}

void WidgetPainter::PaintScreen() {
  const Placement screen{.clip = _canvas.Whole()};
  PaintWidget(gui::Root(), screen);
  // Plain boxes come after the tree and so lie on top of it. Their positions are in the root's
  // units, hence the way through `LocalToGlobal`.
  for (const Handle<gui::PlainBox>& box : gui::PlainBox::Shown()) {
    PaintPlainBox(*box,
                  Placed(screen, [&](Vec2 point) { return gui::Root().LocalToGlobal(box->PositionOnRoot() + point); }));
  }
}

void WidgetPainter::PaintWidget(const gui::Widget& widget, const Placement& parent) {
  if (!widget.IsShown()) return;
  Placement placement = Placed(parent, [&](Vec2 point) { return parent.ToScreen(widget.BoxToParent(point)); });
  // Alpha multiplies on the way down, so 0.5 within 0.5 shows as 0.25, and greying once set holds
  // for the whole subtree. A subtree that has become invisible is skipped below.
  placement.alpha *= widget.ShownAlpha();
  placement.grayed |= widget.Grayed;
  if (!(placement.alpha > 0)) return;

  if (const auto* figure = dynamic_cast<const gui::Figure*>(&widget)) {
    const gui::Look& look = figure->Picture;
    PaintFigure(_canvas, placement, widget.Size(), look, figure->Tint, {figure->Fill, figure->FillAmount()});
    if (!look.sign.empty()) {
      // The width at size 1 tells how large the sign can get. A sign 2 wide in a box of 40 by 30
      // fits at min(30, 20) = 20, and is written at 20 * 0.62 = 12.4.
      const float fitting = std::min(widget.Height(), widget.Width() / _typeface.Width(look.sign, 1));
      PaintCaption(look.sign, placement, widget.Size(), fitting * kSignShare, look.signColor);
    }
  }
  if (const auto* loader = dynamic_cast<const gui::Loader*>(&widget); loader && loader->Content()) {
    PaintWidget(*loader->Content(), placement);
  } else if (const auto* field = dynamic_cast<const gui::TextField*>(&widget)) {
    PaintText(*field, placement);
  } else if (const auto* panel = dynamic_cast<const gui::Panel*>(&widget)) {
    // `Covering` starts from the clip so far, so nested panels can only narrow it. The placement
    // is a copy, which leaves the siblings' clip alone.
    if (panel->Clips) placement.clip = placement.Covering(widget.Size());
    for (const Handle<gui::Widget>& child : panel->Children()) PaintWidget(*child, placement);
  }
}

void WidgetPainter::PaintText(const gui::TextField& field, const Placement& placement) {
  // Text is written level, so of the placement's directions only the scale along `across` is used.
  const float size = static_cast<float>(field.FontSize) * Math::Length(placement.across);
  for (const gui::TextRun& run : field.Runs()) {
    // A run gives its top left, while `Write` wants the middle of the left end, hence half the
    // height.
    _typeface.Write(_canvas, placement.clip, placement.ToScreen(run.topLeft + Vec2(0, run.size.y / 2)), run.text,
                    {size, placement.Shown(run.color), placement.Shown(field.OutlineColor), field.Bold});
  }
}

void WidgetPainter::PaintPlainBox(const gui::PlainBox& box, Placement placement) {
  const auto* toggle = dynamic_cast<const gui::PlainToggle*>(&box);
  gui::Look look{.color = box.background};
  if (dynamic_cast<const gui::PlainControl*>(&box)) {
    look.cornerRadius = kControlRadius;
    // A toggle that is on overrides the box's own background, and the standard colour steps in
    // where that background is fully transparent.
    look.color = toggle && toggle->IsOn() ? kControlOn : box.background.a > 0 ? box.background : kControl;
  }
  PaintFigure(_canvas, placement, box.size, look);
  if (const auto* slider = dynamic_cast<const gui::PlainSlider*>(&box)) {
    look.color = kControlOn;
    // The same shape is painted again in the other colour, cut off at the slider's value as a
    // share of the width.
    PaintFigure(_canvas, placement, box.size, look, Math::kWhite, {gui::FillMethod::Horizontal, slider->Value()});
  }
  if (const auto* text = dynamic_cast<const gui::PlainText*>(&box)) {
    const auto* input = dynamic_cast<const gui::PlainInput*>(&box);
    // An input without a value shows the box's own text instead, in the fainter placeholder
    // colour.
    const bool showsValue = input && !input->Value().empty();
    PaintCaption(showsValue ? input->Value() : text->text, placement, box.size, static_cast<float>(text->fontSize),
                 input && !showsValue ? kPlaceholder : Math::kWhite);
  }
}

void WidgetPainter::PaintCaption(std::string_view text, const Placement& placement, Vec2 size, float fontSize,
                                 Color color) {
  const float pixels = fontSize * Math::Length(placement.across);
  // The middle is mapped to the screen first and half the width taken off in pixels, which keeps
  // level text centred in a turned box too.
  const Vec2 start = placement.ToScreen(size / 2.0f) - Vec2(_typeface.Width(text, pixels) / 2, 0);
  _typeface.Write(_canvas, placement.clip, start, text, {pixels, placement.Shown(color)});
}

}  // namespace darbi

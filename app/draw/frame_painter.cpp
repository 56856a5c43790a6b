/*
 * Composes a frame on one shared canvas, each layer over the last: world, panels in the world,
 * image effects, screen widgets, overlay images. The effects run before the screen's widgets,
 * which therefore stay sharp and untinted. Without a main camera the widgets and overlays are
 * painted on black.
 */
#include "app/draw/frame_painter.h"

#include "decoration/black_corner.h"
#include "engine/base/global.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/graphics.h"
#include "engine/widgets/tree/text_field.h"
#include "ui/effects/rapid_blur.h"

namespace darbi {

FramePainter& FramePainter::Install() { return Global<FramePainter>(); }

FramePainter::FramePainter() {
  // Both hooks find the painter through `Install` at each call, so they hold no pointer to it.
  Graphics::SetPainter([](Texture& image) { Install().Paint(image); });
  gui::CharacterWidth() = [](char32_t character) { return Install()._typeface.Advance(character); };
}

void FramePainter::Paint(Texture& image) {
  const Handle<Camera> camera = Camera::Main();
  _canvas.Begin(image, camera ? camera->Background : Math::kBlack);
  if (camera) {
    _world.Paint(*camera);
    _widgets.PaintWorldPanels(*camera);
    ApplyImageEffects(*camera);
  }
  _widgets.PaintScreen();
  for (const OverlayDraw& draw : Graphics::OverlayDraws()) {
    PaintFigure(_canvas, {.origin = draw.corner, .clip = _canvas.Whole()}, draw.size, {.texture = draw.image});
  }
}

// The effects' shaders are not run; the two that the game has are imitated.
void FramePainter::ApplyImageEffects(const Camera& camera) {
  for (const Handle<ImageEffect>& effect : ImageEffect::AllEnabled()) {
    // An effect counts only for the camera whose object it sits on.
    if (&effect->Object() != &camera.Object()) continue;
    if (effect.As<RapidBlur>()) _canvas.Blur();
    if (const auto corner = effect.As<BlackCorner>()) _canvas.Vignette(corner->cornerColor, corner->cornerIntensity);
  }
}

}  // namespace darbi

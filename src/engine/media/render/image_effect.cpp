/*
 * Runs the enabled image effects and lends them pictures from a global pool of slots.
 */
#include "engine/media/render/image_effect.h"

#include <deque>

#include "engine/device/screen.h"
#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"

namespace darbi {

struct TemporaryPicture::Pool {
  /// A deque, so that the slots stay where they are.
  std::deque<Slot> slots;
};

TemporaryPicture::TemporaryPicture(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto& slots = Global<Pool>().slots;
  auto idle = std::ranges::find_if(slots, [&](const Slot& slot) {
    // The passes of a frame keep their pictures, which must not change size under them.
    const bool fits = slot.image->Width == width && slot.image->Height == height;
    // An idle slot of the right size is reused even if passes still hold its image. One of another
    // size is taken only when the pool is the sole holder, since resizing would alter those
    // passes.
    return !slot.isInUse && (fits || slot.image.use_count() == 1);
  });
  _slot.reset(idle == slots.end() ? &slots.emplace_back() : &*idle);
  _slot->isInUse = true;
  _slot->image->Width = width;
  _slot->image->Height = height;
}

int TemporaryPicture::CountInUse() {
  return static_cast<int>(std::ranges::count_if(Global<Pool>().slots, &Slot::isInUse));
}

void ImageEffect::ApplyAll() {
  for (const Handle<ImageEffect>& effect : Snapshot(AllEnabled())) {
    if (!effect) continue;
    // Clearing comes before the camera check, so an effect without an active camera shows no
    // passes from an earlier frame.
    effect->_passes.clear();
    const Handle<Camera> camera = effect->Object().GetComponent<Camera>();
    if (!camera || !camera->IsActiveAndEnabled()) continue;
    const TemporaryPicture source(Screen::Width(), Screen::Height());
    const TemporaryPicture destination(Screen::Width(), Screen::Height());
    Guarded([&] { effect->OnRenderImage(source, destination); });
  }
}

void ImageEffect::OnDisable() {
  // The base call takes the effect off the enabled list. Clearing then lets go of the pictures its
  // passes held.
  Listed::OnDisable();
  _passes.clear();
}

}  // namespace darbi

/*
 * Small independent behaviours for scenery: some turn objects, change textures or play steps frame
 * by frame, others act once at creation. Those that watch a renderer depend on FindRenderer having
 * been called.
 */
#include "decoration/scenery.h"

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/media/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace darbi {

void WhileSeen::FindRenderer() {
  _renderer = Object().GetComponent<Renderer>();
  if (_renderer) _renderer->WatchVisibility();
}

void AutoRotation::OnFrame() {
  // An object without a renderer still turns; only a disabled one stops it.
  if (_renderer && !_renderer->IsEnabled()) return;
  const Vec3 angles = RotationSpeed * Time::Delta();
  if (isWorld) {
    // Multiplying from the left applies the turn about the world's axes.
    Object().SetRotation(Math::FromEuler(angles) * Object().Rotation());
  } else {
    Object().Rotate(angles);
  }
}

void MainTexOffset::OnFrame() {
  if (!_renderer || !_renderer->IsEnabled()) return;
  _renderer->OwnMaterial()->MainTextureOffset += Time::Delta() * Vec2(scrollSpeedX, scrollSpeedY);
}

void LightAnimator::OnFrame() {
  if (textures.empty() || !material) return;
  _frameTime += Time::Delta() * speed;
  // Wraps through the list: a frame time of 7.6 with 3 textures picks index 1. The absolute value
  // allows a negative speed.
  const std::shared_ptr<Texture>& texture = textures[Truncate(std::abs(_frameTime)) % textures.size()].Get();
  material->SetMainTexture(texture);
  material->SetTexture("_Illum", texture);
}

void RotatingScript::OnFrame() {
  Object().SetLocalRotation(Object().LocalRotation() *
                            Math::AngleAxis(SpeedRotation, {xRotation, yRotation, zRotation}));
}

void StepSounds::OnFrame() {
  const Handle<AudioSource> source = Object().GetComponent<AudioSource>();
  if (!source) return;
  if (Input::Axis("Horizontal") == 0 && Input::Axis("Vertical") == 0) {
    source->Stop();
  } else if (!source->IsPlaying()) {
    source->Play();
  }
}

void Delay::OnCreate() {
  Object().SetActive(false);
  // The wait must run on while the object is inactive, because Timer is what wakes it.
  ScheduleCall("Timer", delayTime, [this] { Timer(); });
}

void Delay::Timer() { Object().SetActive(true); }

void ShadowDistance::OnCreate() { Quality().shadowDistance = shadowDistance; }

}  // namespace darbi

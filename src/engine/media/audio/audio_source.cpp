/*
 * Works out from a start time in unscaled time whether a sound is still playing and how loud it
 * reaches a listener. It makes no sound itself.
 */
#include "engine/media/audio/audio_source.h"

#include "engine/loop/frame_clock.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

double UnscaledNow() { return Global<FrameClock>().unscaledNow; }

}  // namespace

void AudioSource::Play() {
  _playing = IsActiveAndEnabled() ? Clip.Get() : nullptr;
  _start = UnscaledNow();
  BeginLife();
}

void AudioSource::Stop() {
  _playing = nullptr;
  EndLife();
}

bool AudioSource::IsPlaying() const { return _playing && (_loops || UnscaledNow() < _start + _playing->Length); }

void AudioSource::SetLoops(bool loops) {
  if (!IsPlaying()) {
    // Or a sound that has finished would come back as a loop.
    Stop();
  } else if (_playing->Length > 0) {
    // Drops the finished rounds from the start time. A 2 s clip that has looped for 7 s now counts
    // as started 1 s ago, so without looping it ends in 1 s.
    _start = UnscaledNow() - std::fmod(UnscaledNow() - _start, _playing->Length);
  }
  _loops = loops;
}

float AudioSource::VolumeAt(Vec3 listener) const {
  const float distance = Math::Distance(Object().Position(), listener);
  if (distance <= MinDistance) return Volume();
  // With distances 1 and 5, a listener at 2 gets 0.75, or 0.875 at a blend of 0.5. If the maximum
  // isn't above the minimum, the division is never reached.
  const float faded = distance < MaxDistance ? (MaxDistance - distance) / (MaxDistance - MinDistance) : 0;
  return Volume() * Math::Lerp(1.0f, faded, SpatialBlend);
}

void AudioSource::OnEnable() {
  Listed::OnEnable();
  if (PlayOnEnable) Play();
}

void AudioSource::OnDisable() {
  Listed::OnDisable();
  Stop();
}

}  // namespace darbi

#pragma once

#include <memory>

#include "engine/base/reusable.h"
#include "engine/bundles/asset_ref.h"
#include "engine/math/math.h"
#include "engine/media/audio/audio_clip.h"
#include "engine/media/listed.h"

namespace darbi {

/// Plays a clip at its object's position. It runs in unscaled time whether or not anybody hears it, and stops when it
/// is disabled. A host goes through `AllEnabled` after each frame to make the sounds.
///
/// Each play is one use, so a `OneLife` of it never reaches a later sound.
class AudioSource : public Listed<AudioSource>, public Reusable {
 public:
  DARBI_RECORD(AudioSource);
  /// What the next `Play` starts.
  DARBI_FIELD(AssetRef<AudioClip>, Clip);
  DARBI_FIELD(bool, PlayOnEnable);
  /// 0 is heard alike everywhere, and 1 fades with distance.
  DARBI_FIELD(float, SpatialBlend);
  /// The fade is linear, from full at the first distance to nothing at the second.
  DARBI_FIELD_INIT(float, MinDistance) = 1;
  DARBI_FIELD_INIT(float, MaxDistance) = 500;
  DARBI_FIELD_INIT(float, DopplerLevel) = 1;
  DARBI_FIELD_INIT(float, ReverbMix) = 1;

  /// Starts the clip from its beginning. Without a clip it only stops.
  void Play();
  void Stop();
  bool IsPlaying() const;
  /// The clip under way, or none.
  std::shared_ptr<AudioClip> PlayingClip() const { return IsPlaying() ? _playing : nullptr; }

  bool Loops() const { return _loops; }
  /// A sound that no longer loops plays its present round to the end.
  void SetLoops(bool loops);

  /// From 0 to 1; other values are clamped.
  float Volume() const { return _volume > 0 ? std::min(_volume, 1.0f) : 0; }
  void SetVolume(float volume) { _volume = volume; }
  /// The volume that reaches a listener there.
  float VolumeAt(Vec3 listener) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  DARBI_FIELD_NAMED("Loop", _loops, bool) = false;
  DARBI_FIELD_NAMED("Volume", _volume, float) = 1;
  std::shared_ptr<AudioClip> _playing;
  /// In unscaled time.
  double _start = 0;
};

}  // namespace darbi

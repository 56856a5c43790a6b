/*
 * Starts named clips and notes when each ends in game time, so whether one is playing is worked
 * out when asked.
 */
#include "engine/media/animation/clip_player.h"

#include "engine/loop/time.h"

namespace darbi {

void ClipPlayer::Play(const std::string& name) {
  const AnimationClip& clip = Clips.At(name, "the list of animation clips");
  // Comes after the lookup, so an unknown name always raises.
  if (IsPlaying(name)) return;
  _current = name;
  _end = clip.Loop ? std::numeric_limits<double>::infinity() : Time::PreciseNow() + clip.Length;
}

bool ClipPlayer::IsPlayingAny() const { return !_current.empty() && Time::PreciseNow() < _end; }

}  // namespace darbi

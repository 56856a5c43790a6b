#pragma once

#include <string>

#include "engine/base/containers.h"
#include "engine/scene/component.h"

namespace darbi {

struct AnimationClip {
  DARBI_RECORD(AnimationClip);
  /// In seconds of game time.
  DARBI_FIELD_INIT(float, Length) = 1;
  DARBI_FIELD(bool, Loop);
};

/// Plays one of its named clips at a time. It stops when it is disabled.
class ClipPlayer : public Component {
 public:
  DARBI_RECORD(ClipPlayer);
  DARBI_FIELD(OrderedMap<std::string, AnimationClip>, Clips);

  /// Starts the clip, unless it is playing already. Raises when there is no such clip.
  void Play(const std::string& name);
  void Stop() { _current.clear(); }
  bool IsPlaying(const std::string& name) const { return name == _current && IsPlayingAny(); }
  bool IsPlayingAny() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  std::string _current;
  double _end = 0;
};

}  // namespace darbi

#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/reusable.h"

struct Mix_Chunk;

namespace darbi {

class AudioClip;
class AudioSource;

/// Makes the engine's audio sources heard. Without a sound device it does nothing.
class Speakers {
 public:
  Speakers();
  ~Speakers();
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;

  /// Brings what sounds in line with the sources. The main camera is the listener.
  void Update();
  void SetPaused(bool paused) const;

  int SoundingCount() const;

 private:
  /// One play of one source.
  struct Voice {
    Handle<AudioSource> source;
    int useNumber = 0;

    bool IsCurrent() const;
  };

  void Start(AudioSource& source);
  Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip);

  bool _isOpen = false;
  /// By mixer channel.
  std::vector<Voice> _voices;
  /// By the clip's name; null for a clip that cannot be played.
  std::map<std::string, Mix_Chunk*> _chunks;
};

}  // namespace darbi

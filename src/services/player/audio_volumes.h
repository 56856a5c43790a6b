#pragma once

/// What the player's settings ask of the audio manager, which stands above them and defines these.
namespace darbi::AudioVolumes {

/// 0 is off and 1 is on. What is playing does not change until `Apply`.
void SetMusic(float volume);
void SetSound(float volume);
void Apply();

}  // namespace darbi::AudioVolumes

/*
 * Plays the engine's audio sources through SDL_mixer by comparing, at each Update, what the
 * sources say with what the channels were given. Voices that are no longer current are halted
 * first, which frees channels for playing sources that have none. A voice's index is its mixer
 * channel, and decoded clips are kept by name until destruction.
 */
#include "app/window/speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/media/audio/audio_source.h"
#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEveryChannel = -1;

int MixerVolume(const AudioSource& source) {
  const Handle<Camera> listener = Camera::Main();
  // With a main camera the volume depends on its position, otherwise the source's own is used. A
  // volume of 0.5 becomes 64 of the mixer's 128.
  return Math::RoundToInt(MIX_MAX_VOLUME *
                          (listener ? source.VolumeAt(listener->Object().Position()) : source.Volume()));
}

}  // namespace

// The use number tells two plays of one source apart: if it has changed since the voice began, the
// old sound is halted and the source starts afresh.
bool Speakers::Voice::IsCurrent() const { return source && source->IsPlaying() && source->UseNumber() == useNumber; }

Speakers::Speakers() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Without a sound card this driver would fail too, but only after a page of complaints.
  if (SDL_GetCurrentAudioDriver() == std::string_view("alsa") && !std::filesystem::exists("/dev/snd")) return;
  _isOpen = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
  // Sized by the number of channels the mixer actually granted.
  if (_isOpen) _voices.resize(Mix_AllocateChannels(kChannels));
}

Speakers::~Speakers() {
  // Chunks have to be freed before the mixer closes.
  for (const auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
  if (_isOpen) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speakers::Update() {
  if (!_isOpen) return;
  for (int channel = 0; channel < CountOf(_voices); ++channel) {
    Voice& voice = _voices[channel];
    if (voice.IsCurrent()) {
      Mix_Volume(channel, MixerVolume(*voice.source));
    } else if (voice.source.WasSet()) {
      Mix_HaltChannel(channel);
      voice = {};
    }
  }
  for (const Handle<AudioSource>& source : AudioSource::AllEnabled()) {
    if (source->IsPlaying() && std::ranges::find(_voices, source, &Voice::source) == _voices.end()) Start(*source);
  }
}

void Speakers::SetPaused(bool paused) const {
  if (_isOpen) paused ? Mix_Pause(kEveryChannel) : Mix_Resume(kEveryChannel);
}

int Speakers::SoundingCount() const { return _isOpen ? Mix_Playing(kEveryChannel) : 0; }

void Speakers::Start(AudioSource& source) {
  const auto free = std::ranges::find_if(_voices, [](const Voice& voice) { return !voice.source.WasSet(); });
  Mix_Chunk* chunk = ChunkOf(source.PlayingClip());
  // A source that finds every channel taken is simply left out; later updates try it again while
  // it still plays.
  if (free == _voices.end() || !chunk) return;
  *free = {source, source.UseNumber()};
  const auto channel = static_cast<int>(free - _voices.begin());
  Mix_Volume(channel, MixerVolume(source));
  // A loop ends when its source says so.
  Mix_PlayChannel(channel, chunk, source.Loops() ? -1 : 0);
}

Mix_Chunk* Speakers::ChunkOf(const std::shared_ptr<AudioClip>& clip) {
  const auto [entry, isNew] = _chunks.try_emplace(clip->Name);
  // A new entry starts as null and stays so if the clip is empty or fails to load, so a bad clip
  // is tried only once.
  if (isNew && !clip->Wave.empty())
    entry->second = Mix_LoadWAV_RW(SDL_RWFromConstMem(clip->Wave.data(), CountOf(clip->Wave)), 1);
  return entry->second;
}

}  // namespace darbi

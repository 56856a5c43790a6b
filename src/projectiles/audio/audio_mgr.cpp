/*
 * Plays one-shot and looping sounds on a fixed set of sources, and the music on a source of its
 * own. A play passes the overlap limit, takes an idle source, and is then booked in _countDic and
 * counted in _priorityDic. Those two tables decide whether later sounds may start and how loud, so
 * they must change together. A booking ends through Stop, which EndBookingAfter calls for sounds
 * that do not loop.
 */
#include "projectiles/audio/audio_mgr.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/root.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "services/player/player.h"
#include "startup/assets/res_mgr.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

constexpr float kFullVolumeDistance = 48;
constexpr float kSilentDistance = 50;
constexpr float kDuckingFactor = 0.5f;

// One per engine, reached through Global. The volumes sit here and not in the manager, so a
// manager created anew finds them unchanged.
struct Shared {
  Handle<AudioMgr> instance;
  float musicVolume = 1;
  float soundVolume = 1;
};

ConfigRef<SoundConfig> FindSound(int id) { return id == 0 ? nullptr : ConfigDataMgr::GetConfigData<SoundConfig>(id); }

void StartSource(AudioSource& source, std::shared_ptr<AudioClip> clip, const SoundConfig& data, float volume) {
  source.Clip = std::move(clip);
  source.SetLoops(data.Loop == 1);
  source.SetVolume(volume);
  source.Play();
}

}  // namespace

AudioMgr& AudioMgr::Instance() {
  Handle<AudioMgr>& instance = Global<Shared>().instance;
  // The handle turns false once its component is gone, so the next call builds a new manager with
  // empty bookings.
  if (!instance) instance = SceneObject::Create("AudioMgr")->AddComponent<AudioMgr>();
  return *instance;
}

float& AudioMgr::MusicVolume() { return Global<Shared>().musicVolume; }
float& AudioMgr::SoundVolume() { return Global<Shared>().soundVolume; }

void AudioMgr::OnCreate() {
  // A spatial blend of 0 keeps the music equally loud everywhere; the other sources use 1 and fade
  // with distance.
  _bgMusic = AddSource("BgMusic", 0);
  for (int number = 1; number <= kSourceCount; ++number) {
    _sourceList.push_back(AddSource(fmt::format("AudioSource{}", number), 1));
  }
  gui::Sounds().buttonSound = "ui://Common/Common_click";
}

Handle<AudioSource> AudioMgr::AddSource(std::string name, float spatialBlend) {
  const Handle<AudioSource> source = SceneObject::Create(std::move(name), Object())->AddComponent<AudioSource>();
  source->MinDistance = kFullVolumeDistance;
  source->MaxDistance = kSilentDistance;
  source->DopplerLevel = 0;
  source->ReverbMix = 0;
  source->SpatialBlend = spatialBlend;
  return source;
}

PlayedSound AudioMgr::Play(int id) {
  if (Player::Inst().Data.OpenSound() == 0) return nullptr;
  const Handle<Leader> leader = Leader::Instance();
  return Play(id, leader ? leader->Position() : Instance().Object().Position());
}

PlayedSound AudioMgr::Play(int id, Vec3 position) {
  const ConfigRef<SoundConfig> data = FindSound(id);
  return data ? Instance().PlaySound(data, position) : nullptr;
}

PlayedSound AudioMgr::PlaySound(const ConfigRef<SoundConfig>& data, Vec3 position) {
  if (!MakeRoomFor(*data)) return nullptr;
  const auto idle = std::ranges::find_if(_sourceList, [](Handle<AudioSource> each) { return !each->IsPlaying(); });
  if (idle == _sourceList.end()) return nullptr;
  const std::shared_ptr<AudioClip> clip = ResMgr::Load<AudioClip>(data->Resource);
  if (!clip) return nullptr;

  // With a sound factor of 1 and a row volume of 0.8, the source starts at 0.8, or at 0.4 when
  // ducked.
  const float volume = SoundVolume() * data->Volume;
  (*idle)->Object().SetPosition(position);
  StartSource(**idle, clip, *data, IsDucked(*data) ? volume * kDuckingFactor : volume);

  // Taken after StartSource, because a PlayedSound stands for one play: taken earlier, it would
  // mean the source's previous one.
  const PlayedSound sound = *idle;
  _countDic.GetOrAdd(data->SoundType).GetOrAdd(data->ID).push_back(sound);
  ++_priorityDic.GetOrAdd(data->SoundType).GetOrAdd(data->priority);
  // A looping sound has no end of its own, so it stays booked until someone calls Stop.
  if (!sound->Loops()) StartRoutine(EndBookingAfter(clip->Length, sound, data));
  return sound;
}

std::vector<PlayedSound>* AudioMgr::FindBookings(const SoundConfig& data) {
  auto* ofType = _countDic.Find(data.SoundType);
  return ofType ? ofType->Find(data.ID) : nullptr;
}

bool AudioMgr::MakeRoomFor(const SoundConfig& data) {
  const std::vector<PlayedSound>* booked = FindBookings(data);
  // With an Overlay of 3, the third play still starts and the fourth depends on IsBreak.
  if (!booked || CountOf(*booked) < data.Overlay) return true;
  if (data.IsBreak != 1) return false;
  // The interrupted plays are muted, not stopped; they keep their sources and bookings until their
  // time is up.
  for (const PlayedSound& sound : *booked) {
    if (sound) sound->SetVolume(0);
  }
  return true;
}

bool AudioMgr::IsDucked(const SoundConfig& data) const {
  const auto* counts = _priorityDic.Find(data.SoundType);
  // Only a strictly higher priority ducks: a sound of priority 2 is lowered under a booked 3, but
  // not under another 2.
  return counts &&
         std::ranges::any_of(*counts, [&](const auto& each) { return each.first > data.priority && each.second >= 1; });
}

/// A booking runs in game time and the sound in unscaled time, so the source may be playing another sound by the end.
Routine AudioMgr::EndBookingAfter(float seconds, PlayedSound sound, ConfigRef<SoundConfig> data) {
  co_await WaitSeconds(seconds);
  Stop(sound, *data);
}

void AudioMgr::Stop(PlayedSound sound, const SoundConfig& data) {
  std::vector<PlayedSound>* booked = FindBookings(data);
  // The count goes down only if a booking was really removed, so a second Stop for the same play
  // changes nothing.
  if (!booked || !RemoveFirst(*booked, sound)) return;
  --_priorityDic.GetOrAdd(data.SoundType).GetOrAdd(data.priority);
  if (sound && sound->Loops()) sound->Stop();
}

void AudioMgr::Stop(PlayedSound sound, int soundId) {
  if (const ConfigRef<SoundConfig> data = ConfigDataMgr::SoundDatas().GetOr(soundId)) Stop(sound, *data);
}

void AudioMgr::PlayBgMusic(int id) {
  const ConfigRef<SoundConfig> data = FindSound(id);
  if (!data) return;
  AudioMgr& manager = Instance();
  manager._bgmConfig = data;
  // OpenMusic is a factor here, so at 0 the track still starts, silently.
  const float volume = MusicVolume() * data->Volume * static_cast<float>(Player::Inst().Data.OpenMusic());
  StartSource(*manager._bgMusic, ResMgr::Load<AudioClip>(data->Resource), *data, volume);
}

void AudioMgr::Reset() {
  AudioMgr& manager = Instance();
  manager._countDic.Clear();
  manager._priorityDic.Clear();
  manager.CurId = 0;
  // Cleared before SetAllAudioVolume below, which would otherwise apply the turn again instead of
  // the plain factors.
  manager.CurSoundTurn = nullptr;
  manager.SoundTurnList.clear();
  for (const Handle<AudioSource>& source : manager._sourceList) source->Stop();
  manager.SetAllAudioVolume(false, true);
  manager.StopAllRoutines();
}

}  // namespace darbi

/*
 * Offers the audio manager and its sound turns to the scripts. RegisterAudio queues BindAudio,
 * which declares both classes on the module it is given. Plays cross the border as plain sources:
 * Play unwraps its result with Get, and Stop turns the source back into a PlayedSound.
 */
#include "engine/script/module.h"
#include "foundation/config/records/effects.h"
#include "projectiles/audio/audio_mgr.h"

namespace darbi {
namespace {

// Scripts hold the source itself, which stands for the play that it began last.
using Source = Handle<AudioSource>;

// Builds a new table on every read, with each booked play replaced by its source. What a script
// changes in it does not reach the manager's bookings, and reading it in a loop repeats the whole
// copy.
OrderedMap<int, OrderedMap<int, std::vector<Source>>> BookedSources(const AudioMgr& manager) {
  OrderedMap<int, OrderedMap<int, std::vector<Source>>> sources;
  for (const auto& [type, ofType] : manager.CountDic()) {
    for (const auto& [id, sounds] : ofType) {
      std::vector<Source>& list = sources.GetOrAdd(type).GetOrAdd(id);
      for (const PlayedSound& sound : sounds) list.push_back(sound.Get());
    }
  }
  return sources;
}

void BindAudio(script::Module& module) {
  module.Class<SoundTurnData>("SoundTurnData")
      .Property("Id", &SoundTurnData::Id)
      .Property("EndTime", &SoundTurnData::EndTime)
      .ReadOnly("Data", &SoundTurnData::Data);

  // The lambdas pick one overload each of Play and Stop and convert between source and play. A
  // source handed to Stop means the play it has at that moment, which is matched against the
  // bookings.
  module.Class<AudioMgr, Component>("AudioMgr")
      .StaticProperty("Instance", [] { return Handle(AudioMgr::Instance()); })
      .StaticProperty("MusicVolume", &AudioMgr::MusicVolume)
      .StaticProperty("SoundVolume", &AudioMgr::SoundVolume)
      .Static("Play", [](int id) { return AudioMgr::Play(id).Get(); })
      .Static("Play", [](int id, Vec3 position) { return AudioMgr::Play(id, position).Get(); })
      .Static("PlayBgMusic", &AudioMgr::PlayBgMusic)
      .Static("Reset", &AudioMgr::Reset)
      .Static("AddSoundTurn", &AudioMgr::AddSoundTurn)
      .Method("Stop", [](AudioMgr& manager, Source source, int soundId) { manager.Stop(source, soundId); })
      .Method("Stop", [](AudioMgr& manager, Source source, const SoundConfig& data) { manager.Stop(source, data); })
      .Method("GetCurSoundTurn", &AudioMgr::GetCurSoundTurn)
      .Method("SetAllAudioVolume", &AudioMgr::SetAllAudioVolume)
      .Method("SetAudioVolume", &AudioMgr::SetAudioVolume)
      .Method("GetVolume", &AudioMgr::GetVolume)
      .Property("SourceList", &AudioMgr::SourceList)
      .Property("BgMusic", &AudioMgr::BgMusic)
      .Property("BgmConfig", &AudioMgr::BgmConfig)
      .Property("CountDic", &BookedSources)
      .Property("PriorityDic", &AudioMgr::PriorityDic)
      .Property("SoundTurnList", &AudioMgr::SoundTurnList)
      .Property("CurSoundTurn", &AudioMgr::CurSoundTurn)
      .Property("CurId", &AudioMgr::CurId);
}

}  // namespace

// Binds nothing yet; BindAudio runs when the script side calls its binders.
void RegisterAudio() { script::AddBinder(BindAudio); }

}  // namespace darbi

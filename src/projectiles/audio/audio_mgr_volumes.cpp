// The audio manager's sound turns, volumes and fades.

#include "engine/widgets/root.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/player/audio_volumes.h"

namespace darbi {

// The two setters only store the factor. Sources that are already playing follow when Apply is
// called.
void AudioVolumes::SetMusic(float volume) { AudioMgr::MusicVolume() = volume; }
void AudioVolumes::SetSound(float volume) { AudioMgr::SoundVolume() = volume; }
void AudioVolumes::Apply() { AudioMgr::Instance().SetAllAudioVolume(false, true); }

void AudioMgr::AddSoundTurn(int id) {
  auto turn = std::make_shared<SoundTurnData>();
  turn->Id = id;
  turn->Data = ConfigDataMgr::RequireConfigData<SoundTurnConfig>(id);
  // A Time of 0 or less leaves EndTime at kNoEnd, and such a turn never expires.
  if (turn->Data->Time > 0) turn->EndTime = Time::Now() + turn->Data->Time;
  // Checked here, since a turn that is in the list would fail again at every change of the volumes.
  for (const std::vector<float>& row : turn->Data->Params) {
    if (row.size() < 3) Fail("SoundTurnConfig {}: a row of Params needs a sound type, a volume and a fade time", id);
  }

  AudioMgr& manager = Instance();
  manager.SoundTurnList.push_back(std::move(turn));
  // GetCurSoundTurn returns early while an unexpired turn is in force. Forgetting that turn makes
  // it compare the whole list, the new one included.
  manager.CurSoundTurn = nullptr;
  manager.GetCurSoundTurn();
}

std::shared_ptr<SoundTurnData> AudioMgr::GetCurSoundTurn() {
  if (CurSoundTurn && !CurSoundTurn->HasExpired()) return CurSoundTurn;
  std::erase_if(SoundTurnList, [](const auto& turn) { return !turn || turn->HasExpired(); });
  for (const auto& turn : SoundTurnList) {
    // Among equals the one pushed later wins.
    if (!CurSoundTurn || turn->Data->Priority >= CurSoundTurn->Data->Priority) CurSoundTurn = turn;
  }
  SetAllAudioVolume(true, true);
  return CurSoundTurn;
}

void AudioMgr::SetAllAudioVolume(bool isShade, bool isSetUISound) {
  if (CurSoundTurn) {
    // Raised before the new fades are started, so they note the new number while the older ones
    // see a difference and stop.
    CurId = WrappingAdd(CurId, 1);
    for (const std::vector<float>& row : CurSoundTurn->Data->Params) {
      const float soundType = At(row, 0), percent = At(row, 1), seconds = At(row, 2);
      // The table holds percentages: 50 becomes 0.5, and with a sound factor of 0.8 the sounds of
      // that type go to 0.4.
      SetAudioVolume(Truncate(soundType), percent * 0.01f, seconds, isShade);
    }
    return;
  }

  _bgMusic->SetVolume(MusicVolume());
  if (isSetUISound) gui::Sounds().volume = SoundVolume();
  for (const Handle<AudioSource>& source : _sourceList) {
    // Idle sources can be passed over, since StartSource sets the volume at the start of every
    // play.
    if (source->IsPlaying()) source->SetVolume(SoundVolume());
  }
}

void AudioMgr::SetAudioVolume(int soundType, float volume, float shadeTime, bool isShade) {
  if (const auto* ofType = _countDic.Find(soundType)) {
    for (const auto& [id, sounds] : *ofType) {
      for (const PlayedSound& sound : sounds) {
        if (sound) ChangeVolume(*sound, SoundVolume() * volume, shadeTime, isShade);
      }
    }
  }
  // The music is not booked, so its type comes from the row that PlayBgMusic kept, which is null
  // until some music was started.
  if (_bgmConfig && _bgmConfig->SoundType == soundType) {
    ChangeVolume(*_bgMusic, MusicVolume() * volume, shadeTime, isShade);
  }
}

void AudioMgr::ChangeVolume(AudioSource& source, float target, float shadeTime, bool isShade) {
  if (isShade) {
    StartRoutine(ShadeChangeVolume(source, target, shadeTime));
  } else {
    source.SetVolume(target);
  }
}

Routine AudioMgr::ShadeChangeVolume(Handle<AudioSource> source, float target, float seconds) {
  const int generation = CurId;
  const PlayedSound sound = source;
  const float distance = target - source->Volume();
  const float start = Time::Now();
  // The music's fade goes on into the next track; a sound's ends with its play.
  while (source == _bgMusic || sound) {
    // Tested before the division below, so a fade time of 0 sets the target at once and never
    // divides by zero. Setting the target itself also removes the rounding error of the steps.
    if (!(Time::Now() - start < seconds)) {
      source->SetVolume(target);
      break;
    }
    if (CurId != generation) break;
    // From 1 to 0.4 over 2 seconds, a frame of 0.1 seconds lowers the volume by 0.03.
    source->SetVolume(source->Volume() + distance / seconds * Time::Delta());
    co_await NextFrame();
  }
}

}  // namespace darbi

// The player's settings, and the values kept on the device.
#include "engine/device/key_value_store.h"
#include "engine/device/screen.h"
#include "services/net/save_util.h"
#include "services/player/audio_volumes.h"
#include "services/player/game_data.h"
#include "services/player/player_data.h"

namespace darbi {
namespace {

constexpr char kMusicKey[] = "OpenMusic";
constexpr char kSoundKey[] = "OpenSound";
constexpr char kQualityKey[] = "ViewQuality";

constexpr int kHighQualityLevel = 2;
constexpr int kLowQualityLevel = 0;
constexpr float kLowResolutionRatio = 0.5f;

/// Gives each kind of audio that is switched on that share of its switch's value.
void ScaleAudio(int music, int sound, int share) {
  // Only a non-zero switch is touched. With music 1, sound 0 and share 0, the music volume becomes
  // 0 and the sound volume is not set at all.
  if (music != 0) AudioVolumes::SetMusic(static_cast<float>(music * share));
  if (sound != 0) AudioVolumes::SetSound(static_cast<float>(sound * share));
  if (music != 0 || sound != 0) AudioVolumes::Apply();
}

}  // namespace

// A setting never saved starts as 1. The setters write what they are given, so the first run also
// stores these defaults.
void PlayerData::LoadSettings() {
  SetOpenMusic(SaveUtil::GetValueOrFallback(kMusicKey, 1));
  SetOpenSound(SaveUtil::GetValueOrFallback(kSoundKey, 1));
  // Filled here so that a ResumeAudio that comes before any PauseAudio has the loaded values to
  // restore.
  _musicValue = _openMusic;
  _soundValue = _openSound;
  SetViewQuality(SaveUtil::GetValueOrFallback(kQualityKey, 1));
}

void PlayerData::SetOpenMusic(int value) {
  _openMusic = value;
  AudioVolumes::SetMusic(static_cast<float>(value));
  AudioVolumes::Apply();
  SaveUtil::SetValue(kMusicKey, value);
}

void PlayerData::SetOpenSound(int value) {
  _openSound = value;
  AudioVolumes::SetSound(static_cast<float>(value));
  AudioVolumes::Apply();
  SaveUtil::SetValue(kSoundKey, value);
}

// Only 1 means high quality; every other value gives the low level and half the resolution.
void PlayerData::SetViewQuality(int value) {
  _viewQuality = value;
  SetResolution(value == 1 ? 1 : kLowResolutionRatio);
  Quality().level = value == 1 ? kHighQualityLevel : kLowQualityLevel;
  SaveUtil::SetValue(kQualityKey, value);
}

void PlayerData::SetSelectedPet(int value) {
  _selectedPet = value;
  SaveUtil::SetValue("_selectedPet", value);
}

void PlayerData::SaveCampsiteData(const Json& value) { SaveUtil::SetValue("CampsiteData", value); }

// The copies come from the switches, not from the current volumes, so pausing twice still leaves
// ResumeAudio the right values. The switches and their saved values do not change.
void PlayerData::PauseAudio() {
  _musicValue = _openMusic;
  _soundValue = _openSound;
  ScaleAudio(_musicValue, _soundValue, 0);
}

void PlayerData::ResumeAudio() { ScaleAudio(_musicValue, _soundValue, 1); }

void PlayerData::SetResolution(float ratio) {
  GameData::Variables& values = GameData::Values();
  // The size is recorded once, before the first change, and -1 marks it as not yet read. Later
  // calls scale from it: 1920x1080 at 0.5 gives 960x540, and a ratio of 1 then brings back
  // 1920x1080 rather than keeping the reduced size.
  if (values.SceneWidth == -1 || values.SceneHeight == -1) {
    values.SceneWidth = Screen::Width();
    values.SceneHeight = Screen::Height();
  }
  // A ratio of 1 or more leaves the size as it is, so this never enlarges. Fractions are cut off:
  // 1081 at 0.5 gives 540.
  const auto scaled = [&](int pixels) { return ratio < 1 ? Truncate(static_cast<float>(pixels) * ratio) : pixels; };
  Screen::SetResolution(scaled(values.SceneWidth), scaled(values.SceneHeight), true);
}

// Ends the key with the role's id, "Map" and 7 giving "Map7", so that roles on one device keep
// separate entries. roleId must be set before any of the user data calls, or they address another
// entry.
std::string PlayerData::UserDataKey(std::string_view key) const { return fmt::format("{}{}", key, roleId); }

void PlayerData::SetUserData(std::string_view key, int value) {
  KeyValueStore::SetInt(UserDataKey(key), value);
  KeyValueStore::Save();
}

void PlayerData::SetUserData(std::string_view key, std::string_view value) {
  KeyValueStore::SetText(UserDataKey(key), value);
  KeyValueStore::Save();
}

template <>
int PlayerData::GetUserData<int>(std::string_view key) const {
  return KeyValueStore::GetInt(UserDataKey(key));
}

template <>
std::string PlayerData::GetUserData<std::string>(std::string_view key) const {
  return KeyValueStore::GetText(UserDataKey(key));
}

void PlayerData::DeleteUserData(std::string_view key) {
  // Builds the key as the setters do, so it removes only the current role's entry.
  KeyValueStore::Remove(UserDataKey(key));
  KeyValueStore::Save();
}

}  // namespace darbi

#pragma once

#include <memory>
#include <vector>

#include "engine/media/audio/audio_source.h"
#include "foundation/config/record.h"

namespace darbi {

struct SoundConfig;
struct SoundTurnConfig;

/// A setting of the volumes by sound type that a level script or the end of a fight has asked for.
struct SoundTurnData {
  static constexpr float kNoEnd = -1;

  bool HasExpired() const { return EndTime > 0 && EndTime < Time::Now(); }

  int Id = 0;
  /// In game time.
  float EndTime = kNoEnd;
  ConfigRef<SoundTurnConfig> Data;
};

/// One play of a sound. It turns false when the sound is stopped or its source goes on to another.
using PlayedSound = OneLife<AudioSource>;

/// Plays the music and every sound of the game. It limits how many of one sound overlap, and lowers a sound that starts
/// under a more important one of its type. It lives as long as the scene in which it was first used.
class AudioMgr : public Component {
 public:
  static constexpr int kSourceCount = 49;

  static AudioMgr& Instance();

  /// The factors that carry the player's switches and the pause into every volume. They outlast the manager. After
  /// changing one, call `SetAllAudioVolume`.
  static float& MusicVolume();
  static float& SoundVolume();

  /// Plays at the leader, or outside a map at the manager's own position, unless the player has switched sounds off.
  static PlayedSound Play(int id);
  /// None when there is no such sound, too many of it are playing, or every source is busy.
  static PlayedSound Play(int id, Vec3 position);
  static void PlayBgMusic(int id);

  /// Ends the booking of that play, and stops it if it loops. A play that is not booked (any more) is left alone.
  void Stop(PlayedSound sound, const SoundConfig& data);
  void Stop(PlayedSound sound, int soundId);

  /// Stops every sound but the music, and forgets the bookings and the turns.
  static void Reset();

  /// Raises when there is no such turn.
  static void AddSoundTurn(int id);
  /// Chooses the turn in force and fades to it, unless the present one has not expired. Only a push asks, so an expired
  /// turn stays in force until the next one; that is on purpose.
  std::shared_ptr<SoundTurnData> GetCurSoundTurn();

  /// Applies the turn in force. Without one, the plain factors replace each sound's own volume.
  void SetAllAudioVolume(bool isShade, bool isSetUISound);
  /// Sets one type to a factor, with a fade over `shadeTime` seconds of game time if `isShade`.
  void SetAudioVolume(int soundType, float volume, float shadeTime, bool isShade);
  float GetVolume(int /*soundType*/) const { return 1; }

  const std::vector<Handle<AudioSource>>& SourceList() const { return _sourceList; }
  Handle<AudioSource> BgMusic() const { return _bgMusic; }
  /// The music that was started last, or null.
  const ConfigRef<SoundConfig>& BgmConfig() const { return _bgmConfig; }
  /// The booked plays by sound type, then by sound id.
  const auto& CountDic() const { return _countDic; }
  /// How many are booked by sound type, then by priority.
  const auto& PriorityDic() const { return _priorityDic; }

  std::vector<std::shared_ptr<SoundTurnData>> SoundTurnList;
  std::shared_ptr<SoundTurnData> CurSoundTurn;
  /// The fades under way stop when it changes.
  int CurId = 0;

 protected:
  void OnCreate() override;

 private:
  Handle<AudioSource> AddSource(std::string name, float spatialBlend);

  PlayedSound PlaySound(const ConfigRef<SoundConfig>& data, Vec3 position);
  /// Null when no play of that sound has ever been booked.
  std::vector<PlayedSound>* FindBookings(const SoundConfig& data);
  /// Answers whether another play of the sound may start, and mutes those that it interrupts.
  bool MakeRoomFor(const SoundConfig& data);
  bool IsDucked(const SoundConfig& data) const;
  Routine EndBookingAfter(float seconds, PlayedSound sound, ConfigRef<SoundConfig> data);

  void ChangeVolume(AudioSource& source, float target, float shadeTime, bool isShade);
  Routine ShadeChangeVolume(Handle<AudioSource> source, float target, float seconds);

  std::vector<Handle<AudioSource>> _sourceList;
  OrderedMap<int, OrderedMap<int, std::vector<PlayedSound>>> _countDic;
  OrderedMap<int, OrderedMap<int, int>> _priorityDic;
  Handle<AudioSource> _bgMusic;
  ConfigRef<SoundConfig> _bgmConfig;
};

/// Offers the manager to the scripts.
void RegisterAudio();

}  // namespace darbi

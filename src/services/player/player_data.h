#pragma once

#include <string_view>

#include "engine/base/handle.h"
#include "services/player/hero_records.h"
#include "services/player/lobby_records.h"

namespace darbi {

class Buff;
class Hero;
struct G2CRoleLogin;

/// The client's copy of the role's state: what the fight and the library's own views need of it. The scripts keep the
/// rest. The server's answers fill it, and a table that an answer lacks becomes empty.
///
/// Tables "by group" are keyed by the group ids of `GameData`.
class PlayerData : public Tracked {
 public:
  DARBI_RECORD(PlayerData);

  /// The values of a chapter's `Type`. They convert to int, since that is what the tables hold.
  struct DungeonType {
    enum : int {
      None = 0,
      Main = 1,
      Gold = 2,
      Chip = 3,
      Activity = 4,
      Expedition = 7,
      Unlimited = 8,
      WorldBoss = 9,
      PVP = 10,
      Pet = 11,
      GuildBattle = 12,
      LuckyMonster = 13,
      Cooperation = 14,
      CSPVP = 15,
      NewHeroDungeon = 16,
      Mine = 17,
    };
  };

  /// The values of `SeatPosType`.
  struct SeatType {
    enum : int { Triangle = 0, Straight = 1 };
  };

  /// Whether chapters of that type are fought against another player's heroes.
  static bool IsPVPDungeon(int chapterType);

  // Loading

  /// Reads the settings from the saved values, then the role's state from the last login answer.
  void InitFromDatabase();
  void InitConfigData();
  /// Becomes a new account's state.
  void Reset();

  // Identity and level

  DARBI_FIELD(int64_t, roleId);
  DARBI_FIELD(int, Adult);
  DARBI_FIELD(std::optional<std::string>, Name);
  /// "yyyyMMddHHmmss", set by the scripts.
  DARBI_FIELD(std::optional<std::string>, RoleCreateTime);
  DARBI_FIELD(int, Level);
  DARBI_FIELD(int, Exp);
  DARBI_FIELD(bool, IsVip);
  /// The level and the number of heroes at login.
  DARBI_FIELD(int, OldLevel);
  DARBI_FIELD(int, OldHeroCount);
  DARBI_FIELD(int, AddPowerInterval);
  DARBI_FIELD(int, AddPowerValue);
  DARBI_FIELD(int, _lastPowerTime);
  DARBI_FIELD(CountTable, GiftRecords);

  // Settings. Each setter applies its value and saves it on the server.

  /// 1 on, 0 off.
  int OpenMusic() const { return _openMusic; }
  void SetOpenMusic(int value);
  int OpenSound() const { return _openSound; }
  void SetOpenSound(int value);
  /// 1 is full resolution and quality; anything else is half the resolution and the lowest quality.
  int ViewQuality() const { return _viewQuality; }
  void SetViewQuality(int value);
  int SelectedPet() const { return _selectedPet; }
  void SetSelectedPet(int value);
  void SaveCampsiteData(const Json& value);

  /// Silences what is switched on, without touching the switches, until `ResumeAudio`.
  void PauseAudio();
  void ResumeAudio();
  /// A ratio below 1 scales the screen's native size; any other restores it.
  void SetResolution(float ratio);

  // Values kept on the device, per role. Every change is written out at once.

  void SetUserData(std::string_view key, int value);
  void SetUserData(std::string_view key, std::string_view value);
  /// T is int (0 when absent) or std::string (empty when absent).
  template <class T>
  T GetUserData(std::string_view key) const;
  void DeleteUserData(std::string_view key);

  // Heroes

  /// The squad, in the order it was chosen.
  DARBI_FIELD(std::vector<HeroData>, SelectedHeros);
  /// By hero id.
  DARBI_FIELD(OrderedMap<int, HeroInfo>, UnLockHeros);
  DARBI_FIELD(int, SeatPosType);

  /// Sets or adds each hero of a JSON object of `HeroInfo` by hero id.
  void SetUnlockHero(std::string_view json);
  /// 0 for a hero that is not unlocked.
  int GetHeroStarLv(int heroId) const;
  int GetHeroBreakLv(int heroId) const;

  // Rosters

  /// The heroes as the last dungeon left them.
  DARBI_FIELD(Rosters, LastSceneHeros);
  /// The vehicle that may be called in this dungeon; null or id 0 for none.
  DARBI_FIELD(std::shared_ptr<TankData>, FightTankData);

  /// The heroes of the scene being played: the same records as in `LastSceneHeros`, not copies.
  const Rosters& CurrentSceneHeros() const { return _currentSceneHeros; }
  bool HaveMecha() const { return _haveMecha; }
  /// Builds the current roster. Only a chapter of three teams in a row looks at `teamIndex`.
  void SetCurrentSceneHero(int teamIndex);
  /// The player's mecha in the current roster; null when there is none, and always in a fight between players.
  std::shared_ptr<FightHeroData> GetMechaHeroData() const;

  // Chapter progress

  int CurChapterId() const { return _curChapterId; }
  /// Tells the scripts when the chapter changes.
  void SetCurChapterId(int chapterId);
  DARBI_FIELD(int, CurDungeonIdx);
  /// The unlocked chapters, each with the number of its dungeons passed.
  DARBI_FIELD(CountTable, UnLockChapters);
  DARBI_FIELD(std::vector<int>, WinDungeonIds);
  /// How often each chapter was played. The setter saves the table.
  const CountTable& ChapterCounts() const { return _chapterCounts; }
  void SetChapterCounts(CountTable counts);
  DARBI_FIELD(int, ChapterFightTimes);
  /// The chapter played last, and whether it was lost.
  DARBI_FIELD(int, LastChapterId);
  DARBI_FIELD(int, LastChpaterFail);
  DARBI_FIELD(int, FightCount);
  /// 0 while a chapter is in progress, 1 otherwise.
  DARBI_FIELD(int, IsFightEnd);
  /// The number of the day in the fight's cycle of day and night.
  DARBI_FIELD_INIT(int, LastSceneDate) = 1;
  /// The stage of the endless chapter, and the boxes won in it.
  DARBI_FIELD(int, UnlimitedIndex);
  DARBI_FIELD(std::vector<int>, UnlimitedBoxs);
  DARBI_FIELD(int, CurBoxNum);
  DARBI_FIELD(int, MaxBoxNum);

  /// The id of the dungeon that is loaded now. Defined with the arena.
  int GetCurDungeonId() const;
  /// The highest `ChapterIndex` among the unlocked story chapters, or 0.
  int GetMaxUnLockMainChapter() const;
  /// The highest unlocked chapter and its progress, as "12_3".
  std::string GetMaxChapterId() const;
  /// The same for the chapters below 100, as one number: 205 for chapter 3 with 5 dungeons passed.
  int MaxChapterIdToInt() const;

  // What a chapter carries from one dungeon to the next

  // The fight shares these five tables, since it goes on adding to them after they were saved. They are made empty
  // and the library never clears the pointers, but a script could.
  DARBI_FIELD_INIT(std::shared_ptr<RewardTable>, CurFightRewards) = std::make_shared<RewardTable>();
  DARBI_FIELD_INIT(std::shared_ptr<std::vector<int>>, CurEquipRewards) = std::make_shared<std::vector<int>>();
  DARBI_FIELD_INIT(std::shared_ptr<std::vector<int>>, FightSelectItems) = std::make_shared<std::vector<int>>();
  /// Picks by prop code.
  DARBI_FIELD_INIT(std::shared_ptr<CountTable>, PickePropCount) = std::make_shared<CountTable>();
  /// Deaths by hero id.
  DARBI_FIELD_INIT(std::shared_ptr<CountTable>, HeroDieCounter) = std::make_shared<CountTable>();
  /// The buffs of whole teams, by group.
  DARBI_FIELD(OrderedMap<int, CarriedBuffs>, HeroBuffs);

  /// Revives left. The setter saves the number.
  int RemainReviveIndex() const { return _remainReviveIndex; }
  void SetRemainReviveIndex(int revives);

  /// Drops all that the chapter has carried.
  void ResetLastFightData();

  /// Takes over the fight's tables, roster and team buffs. These operations read live units, so they are defined with
  /// the arena.
  void SaveLastFightData();
  void SaveLastSceneHeros();
  void SaveHeroBuffs();
  /// Hands the carried state back to a fight that continues the chapter.
  void RecoverLastFightData();
  void RecoverHeroBuffs();
  /// Decides whether a buff is carried, which uses up one of its dungeons.
  std::optional<HeroBuffData> CheckSaveBuff(Buff& buff);
  CarriedBuffs GetOneHeroBuff(Hero& hero);
  /// Fills the record, or a new one when it is null, from the hero.
  std::shared_ptr<FightHeroData> SetFightHeroData(Hero& hero, std::shared_ptr<FightHeroData> data);
  void AddLastHeroDataByHero(Hero& hero, bool addFirst);

  /// Steps of `SaveLastSceneHeros`: remembers the old roster's records, and adds a record to its group's new list.
  void CacheHeroData();
  void AddLastSceneHero(std::shared_ptr<FightHeroData> data, bool addFirst);

  // The choose-one-of-three offers

  /// Paid re-draws by pay id, and the re-draws taken in this chapter.
  DARBI_FIELD(CountTable, ChooseDic);
  DARBI_FIELD(int, CurChooseAgainIndex);
  /// By prop code, the offers made in this dungeon, each a list of item ids. They are kept on the device, so that a
  /// dungeon that is started again makes the same ones.
  DARBI_FIELD(OrderedMap<int, std::vector<std::vector<int>>>, ChooseItems);
  /// The prop code of the offer on screen; -1 for none.
  DARBI_FIELD_INIT(int, LastBoxId) = -1;

  /// `AppendChooseItem`, or `ReplaceChooseItem` with the fight's count. Defined with the arena.
  void SaveChooseItem(int code, std::vector<int> list, bool replace);
  /// Records a new offer. The code must have its entry already.
  void AppendChooseItem(int code, std::vector<int> list);
  /// Puts a re-drawn offer in place of the one on screen, which is the last of the `offersMade` for `LastBoxId`.
  void ReplaceChooseItem(std::vector<int> list, int offersMade);
  /// Forgets the offers and the map that the device remembers of the dungeon.
  void ClearLastDunData();

  // The counters that the server keeps for the chapter

  /// Damage dealt, damage taken, damage taken by shields, and healing done.
  DARBI_FIELD(HeroTotals, HeroHurtCounter);
  DARBI_FIELD(HeroTotalsByType, HeroHurtCounterType);
  DARBI_FIELD(HeroTotals, HeroBearHurtCounter);
  DARBI_FIELD(HeroTotalsByType, HeroShieldBearHurtCounter);
  DARBI_FIELD(HeroTotals, HeroCureCounter);
  /// The damage records of the chapter and of the event.
  DARBI_FIELD(double, ChaptermaxHurt);
  DARBI_FIELD(double, MaxActHurt);
  DARBI_FIELD(int, Arenascore);
  DARBI_FIELD(int, ArenaChangeScore);

  // World boss, energies and garden

  /// One object for the role's lifetime, which a dungeon's data fills. Its boss id is 0 until then.
  DARBI_FIELD_INIT(std::shared_ptr<darbi::WorldBossData>, WorldBossData) = std::make_shared<darbi::WorldBossData>();
  /// The energy for skills, and the mecha's.
  DARBI_FIELD(GroupEnergies, GroupEnergyData);
  DARBI_FIELD(GroupEnergies, GroupMechaEnergyData);

  /// Takes a JSON object of extra-damage factors by type. Bad JSON is logged, not raised.
  void SetBuffExtraHurtData(std::string_view json);
  /// 0 for a type without a factor.
  float GetBuffExtraHurtData(int type) const { return _buffExtraHurtDynData.GetOr(type); }

  /// Never null.
  const std::shared_ptr<GardenData>& Garden() const { return _garden; }
  /// Derives the garden's effects anew. Null stands for an empty garden.
  void SetGarden(std::shared_ptr<GardenData> garden);

 private:
  /// A hero's key in `_cachedHeroData`.
  static int CacheKey(int heroId, uint8_t groupId) {
    return static_cast<int>(static_cast<uint32_t>(heroId) << 8 | groupId);
  }

  void LoadSettings();
  void TakeLoginAnswer(const G2CRoleLogin& answer);
  int CurChapterType() const;
  std::string UserDataKey(std::string_view key) const;
  void StoreChooseItems();

  int _openMusic = 1;
  int _openSound = 1;
  int _viewQuality = 1;
  int _selectedPet = 0;
  /// The volumes that `ResumeAudio` restores.
  int _musicValue = 0;
  int _soundValue = 0;

  Rosters _currentSceneHeros;
  bool _haveMecha = false;
  /// The old roster's records while `SaveLastSceneHeros` builds the new one.
  OrderedMap<int, std::shared_ptr<FightHeroData>> _cachedHeroData;

  int _curChapterId = 0;
  CountTable _chapterCounts;
  int _remainReviveIndex = 1;
  OrderedMap<int, float> _buffExtraHurtDynData;
  std::shared_ptr<GardenData> _garden = std::make_shared<GardenData>();
};

template <>
int PlayerData::GetUserData<int>(std::string_view key) const;
template <>
std::string PlayerData::GetUserData<std::string>(std::string_view key) const;

}  // namespace darbi

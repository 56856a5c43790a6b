#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/reusable.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "services/player/hero_records.h"

namespace darbi {

class Battler;
class Buff;
class Hero;
class Light;
class Monster;
class Prop;
class Summon;
struct C2GChapterEndLog;
struct C2GChapterStartLog;
struct C2GDungeonEndLog;
struct C2GDungeonStartLog;
struct FightInfo;
struct TouchPropItems;

/// Game seconds that no fight is meant to last: an entry or a wait of a level that is longer keeps its fight waiting
/// for good.
inline constexpr float kLongestFightSeconds = 3600;

/// The manager of one fight, which is one dungeon on one map. It sets the fight up, and holds the rosters, the flags
/// and the counters that all other parts of the fight share. The units, props and buffs in its lists belong to their
/// own managers.
class ArenaMgr final : public Component {
 public:
  /// A reference to one group's entry stays good when another group is added.
  template <class T>
  using ByGroup = OrderedMap<int, T>;
  /// By buff id.
  using BuffTable = OrderedMap<int, Handle<Buff>>;
  /// Damage by the world boss's level.
  using BossHurts = OrderedMap<XInt32, XDouble>;

  /// How a dungeon ended, as the logs number it.
  enum ResultType : int { ResultLost = 0, ResultWon = 1, ResultQuit = 2 };

  /// The tables of the chapter, which the player data and the server's answers share with the fight.
  struct ChapterTables {
    std::shared_ptr<RewardTable> rewards;
    std::shared_ptr<std::vector<int>> equipRewards;
    std::shared_ptr<std::vector<int>> selectItems;
    std::shared_ptr<CountTable> heroDeaths;
  };

  ArenaMgr();
  ~ArenaMgr() override;

  /// False outside a fight.
  static Handle<ArenaMgr> Instance();

  // Switches and limits, which outlive the arena

  static int& MaxHeroCount();
  static int& MaxStarLv();
  static bool& IsUsingNewBloosMode();
  /// Whether damage numbers, monster bars and effects are shown.
  static bool& ShowHurtFlag();
  static bool& ShowBlood();
  static bool& ShowEffect();
  /// The effect ids that are hidden although `ShowEffect` is on.
  static std::vector<int>& InvisibleEffects();
  /// The map's music, which the pre-loader picks.
  static int& BgMusic();
  /// The formation's scale while the stick moves.
  static float& offposScale();
  /// 1 while an arena exists.
  static int& EnterFightScene();
  /// Only the scripts read these.
  static bool& IsLoadFightDataFromDatabase();
  static bool& RecodeHurt();
  static OrderedMap<std::string, int>& fightNoRes();

  /// The fight's own speed, which every map load applies again. The setter applies it at once.
  static float TimeScale();
  static void SetTimeScale(float scale);

  // What the chapter has gathered so far

  /// For sharing or replacing a table. One that was set to null is an empty table again at the next call.
  static ChapterTables& Tables();
  static RewardTable& CurFightRewards() { return *Tables().rewards; }
  static std::vector<int>& CurEquipRewards() { return *Tables().equipRewards; }
  static std::vector<int>& FightSelectItems() { return *Tables().selectItems; }
  /// By hero id.
  static CountTable& HeroDieCounter() { return *Tables().heroDeaths; }
  static int& TotalExp();
  static void AddFightReward(int toolId, int num);

  // The course of the fight

  /// While set, units, skills, buffs, bullets and the level script stand still.
  bool IsStop = false;
  /// The stop was raised by the vehicle's call.
  bool IsStopByMecha = false;
  /// The dungeon has been judged: units lose no more hit points. It may be set while a revive is still on offer.
  bool IsFightEnd = false;
  /// The level script switches it, and the units' AI reads it.
  bool aiCanAtk = true;
  /// For the server: whether the enemy's AI was ever halted.
  bool MonsterAIStop = false;
  /// The highest time scale seen while the fight ran.
  float TirneTimeScale = 1;
  /// Game times: the arena's creation, the end of the entry sequence, and the start of the present team's fight.
  float CreateStartTime = 0;
  float FightStartTime = 0;
  float TeamStartTime = 0;

  /// `IsStop` of the present arena; false outside a fight.
  static bool IsFightStopped() { return Instance() && Instance()->IsStop; }
  void StartFight();
  /// Takes over what the chapter has carried so far.
  void HandleContinueFight();
  /// Tells the server that the player leaves; its answer shows the end view.
  static void QuitFight();

  // Three teams in a row

  /// From 1.
  int TeamIndex = 1;
  std::vector<FightInfo> TeamFightInfo;

  static bool IsMultiTeamFight();
  /// Moves on to the next team; false after the last.
  bool NextTeamFight();
  void RecordFightResult(bool isWin);
  /// Starts `ReStart`.
  void GoToReStrart();
  /// Empties the map and brings the next team in. The fight stays stopped until `StartFight`.
  Routine ReStart();
  Routine Reset();

  // Rosters

  std::vector<Handle<Battler>> Battlers;
  std::vector<Handle<Monster>> Monsters;
  /// The monsters that get an arrow while they are off the screen.
  std::vector<Handle<Monster>> ArrowMonsters;
  /// The life that was spawned under each spawn id.
  OrderedMap<int, OneLife<Monster>> SpawnIdMonsters;
  /// Heroes and summons.
  ByGroup<std::vector<Handle<Battler>>> Friends;
  /// The living heroes, without the pet and the vehicle. Between players the vehicle is one of them.
  ByGroup<std::vector<Handle<Hero>>> Heros;
  ByGroup<std::vector<Handle<Summon>>> Summons;
  /// Those that a revive may bring back.
  ByGroup<Roster> DeadHeros;
  /// Every hero that took part, by hero id.
  ByGroup<OrderedMap<int, Handle<Hero>>> AllHeroDic;
  Handle<Hero> Pet;
  Handle<Hero> Mecha;

  void AddFriend(Battler& battler);
  void AddSummon(Summon& summon);
  /// These create the group's entry when it has none.
  OrderedMap<int, Handle<Hero>>& GetAllHeros(int group) { return AllHeroDic.GetOrAdd(group); }
  std::vector<Handle<Summon>>& GetSummons(int group) { return Summons.GetOrAdd(group); }
  Roster& GetDeadHeros(int group) { return DeadHeros.GetOrAdd(group); }

  /// The group's living heroes, without creating an entry. Here and below, an unknown group has no heroes.
  const std::vector<Handle<Hero>>& LivingHeros(int group) const;
  Handle<Hero> GetHeroById(int heroId, int group) const;
  std::shared_ptr<FightHeroData> GetDeadHero(int heroId, int group) const;
  /// The pet and the vehicle count for every group.
  bool HasHero(int heroId, int group, bool includeDeads) const;
  bool HaveHero(int heroId, int group) const;
  /// The player's break level of a hero in the fight, the level of the pet or the vehicle, or -1.
  int GetHeroLv(int heroId, int group, bool includeDeads) const;
  /// A vehicle that the player owns always counts.
  int GetHeroCount(int group, bool includePet) const;
  int GetHeroGenderCount(int group, int gender) const;
  bool IsHeroMaxStar(int heroId, int group) const;
  /// Counts groups and not heroes, on purpose.
  bool IsHerosFull() const { return CountOf(Heros) >= MaxHeroCount(); }
  double GetAllHerosBloodValue(int group) const;
  double GetAllHerosMaxBloodValue(int group) const;
  /// Scales the formation of those who follow the leader.
  void SetHeroOffsetPos(float scale);

  // The buffs of whole sides, with their counts by effect type and by buff type

  ByGroup<BuffTable> HeroBuffDict;
  ByGroup<CountTable> HeroBuffCountDict;
  ByGroup<CountTable> HeroBuffTypeDict;
  BuffTable MonsterBuffDict;
  CountTable MonsterBuffCountDict;
  CountTable MonsterBuffTypeDict;

  /// These create the group's entry when it has none.
  BuffTable& GetHeroBuffByGroup(int group) { return HeroBuffDict.GetOrAdd(group); }
  CountTable& GetHeroBuffCountByGroup(int group) { return HeroBuffCountDict.GetOrAdd(group); }
  CountTable& GetHeroBuffTypeByGroup(int group) { return HeroBuffTypeDict.GetOrAdd(group); }

  // Props and choices

  std::vector<Handle<Prop>> Props;
  std::vector<Handle<Prop>> HeroProps;
  std::vector<Handle<Prop>> ThreeChooseOneProps;
  /// The prop whose choice view is open.
  Handle<Prop> LastPickedProp;
  /// The pick-ups that wait for their turn.
  OrderedMap<Handle<Prop>, std::shared_ptr<TouchPropItems>> touchItems;
  /// By item code: the offers made in this fight, and whether an interrupted run of it left some to repeat.
  CountTable chooseItemsIndex;
  OrderedMap<int, bool> HasSaveChooseData;

  /// Counts the abilities that the squad brings along as picked.
  void AddHeroAblityToFightSelectItems();
  /// The items that a dungeon's end collects: the first sends them flying to the hero, the second picks them.
  void LastDungeonPickItem();
  void PickUpDungeonItem();

  // Energy and revives

  /// The capacities; the present amounts are in the player data.
  ByGroup<XFloat> AllGroupEnergy;
  ByGroup<XFloat> AllMechaGroupEnergy;

  void InitAllGroupEnergy();
  void AddHeroEnergy(const FightHeroData& heroData);
  /// These bring back heroes of the player's group.
  void ReviveHero(int heroId);
  void RandomReviveHero(int count);
  void ReiviveAllHero();

  // Lights, entry and exit

  /// The scene light and the skill light, and how they were set up.
  std::array<Handle<Light>, 2> SceneLight;
  std::array<Color, 2> OrinalLightColor{};
  std::array<float, 2> OrinalLightIntensity{};
  Color OrinalAmLightColor{};

  Routine PlayEnterChapterAni();
  Routine PlayHeroEnter();
  Routine PlayEnterDungeonAni();
  /// The callback, which may be empty, is called at the sequence's end.
  void StartPlayExitChapterAni(std::function<void()> callback);
  void StartPlayExitDungeonAni(std::function<void()> callback);
  /// The aircraft comes to the leader, and leaves.
  void PlayEnterAni();
  void PlayExitAni();

  // Bosses

  /// The living bosses, in order of arrival.
  std::vector<Handle<Monster>> Boss;
  /// The boss group that the boss bar shows, and its sums as of the last `ResetBossHp`.
  int FirstBossGroupType = 0;
  double CurBossHp = 0;
  double MaxBossHp = 0;
  double CurBossShieldHp = 0;

  void AddBoss(Monster& monster);
  void RemoveBoss(Monster& monster);
  void ResetBossHp();
  /// Null, and 0, outside a fight against the world boss.
  static BossHurts* GetWorldBossHurt();
  static double GetWorldBossHurtNum();

  // Killing sprees

  /// Counts a kill by a hero or a summon.
  void KillingSpreeHandle();
  int GetCurKillSpeedCount() const { return _killingCount; }

  // Damage, healing and kills

  HeroTotals heroHurtCounter;
  /// Split by the hit's type, and by its row.
  HeroTotalsByType heroHurtCounterType;
  HeroTotalsByType heroHurtDetail;
  HeroTotals heroBearHurtCounter;
  HeroTotalsByType heroShieldBearHurtCounter;
  HeroTotals heroCureCounter;
  OrderedMap<int, double> monsterHurtCounter;
  CountTable heroKillCounter;
  CountTable monsterKilledCounter;
  BossHurts bossHurtDic;
  XInt64 luckMonsterHurt;

  /// `hurt` is the hit points lost, and `shieldValue` what shields absorbed.
  void RecordHurt(Handle<Battler> attacker, Handle<Battler> defender, double hurt, int countId, double shieldValue,
                  int shieldType);
  void RecordCure(Handle<Battler> attacker, Handle<Battler> defender, double cureValue);
  void RecordKillBattler(Handle<Battler> attacker, Handle<Battler> defender);
  /// These create the hero's entry when it has none.
  OrderedMap<int, double>& GetHeroHurtCounterType(int groupId, int heroId) {
    return heroHurtCounterType.GetOrAdd(groupId).GetOrAdd(heroId);
  }
  OrderedMap<int, double>& GetHeroHurtDetail(int groupId, int heroId) {
    return heroHurtDetail.GetOrAdd(groupId).GetOrAdd(heroId);
  }
  OrderedMap<int, double>& GetHeroShieldBearHurtCounter(int groupId, int heroId) {
    return heroShieldBearHurtCounter.GetOrAdd(groupId).GetOrAdd(heroId);
  }

  // What only the logs use

  /// Seconds spent at each frame rate, in buckets of five frames a second.
  CountTable fpsList;
  /// One frame rate for each second that the fight ran unpaused, so its length is the fight's duration.
  std::vector<int> secFpsList;
  /// The item ids that were offered, and those that were recommended.
  CountTable abilityChoices;
  CountTable abilityRecommend;
  /// By item code.
  CountTable dropItems;
  /// Releases of ultimate skills by skill id: all of them, and those that the player started.
  CountTable totalSkillRelease;
  CountTable activeSkillRelease;
  /// The scripts fill these.
  std::vector<float> pingList;
  CountTable pickItems;
  CountTable totalMonsterSkillRelease;
  std::vector<std::vector<int>> heroSkillLogList;
  std::vector<std::vector<int>> monsterSkillLogList;
  int disconnect = 0;
  int bossHp = 0;

  static void SendChapterStartLog();
  static void SendDungeonStartLog();
  /// A record that cannot be built is logged as an error, and is none.
  static std::optional<C2GChapterStartLog> GetChapterStartLog();
  static std::optional<C2GDungeonStartLog> GetDungeonStartLog();
  static std::optional<C2GDungeonEndLog> GetDungeonEndLog(int resultType);
  static std::optional<C2GChapterEndLog> GetChapterEndLog(int resultType);
  /// A row for `heroSkillLogList`, and one for `monsterSkillLogList`.
  static std::vector<int> GetHeroSkillLogData(int heroId, int releaseType, int releaseCnt, int skillId);
  static std::vector<int> GetMonsterSkillLogData(int monsterId, int releaseCnt, int skillId);
  /// Empties what a dungeon's end has reported. Does nothing outside a fight.
  static void ClearLogData();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void LoadSavedChoices();
  /// Empty statistics for the dungeon that starts.
  void StartStatistics();
  void ClearDungeonLogs();
  void SampleFrameRate();

  void ClearProps();
  void ClearUnits();
  void ClearBuffsAndCounters();

  void SetReviveBuffConfig();
  Hero& SpawnBesideLeader(const FightHeroData& heroData);

  void InitLight();
  void SetPointLight();
  void DisableTerrainScripts();
  void CreatePlane();
  Routine EntrySequence();
  Routine PlayExitChapterAni(std::function<void()> callback);
  Routine PlayExitDungeonAni(std::function<void()> callback);
  void SetAllHeroActive(bool active);
  void SetHeroEnable();
  void CleanEffect();

  void InintKillingSpreeData();
  void KillingSpreeLoop();

  Handle<SceneObject> _plane;

  int _reviveEffId = 0;
  std::vector<int> _reviveBuffs;

  /// The frames since the last sample of the frame rate, and that sample's unscaled time.
  int _frames = 0;
  float _timeLast = 0;

  /// [kill count, drop id, ...] each, in rising kill count.
  std::vector<std::vector<int>> _killingSpreeConfig;
  int _killingCount = 0;
  int _killingLv = 0;
  /// The game time of the spree's last kill.
  float _killingStartTime = 0;
};

}  // namespace darbi

/*
 * Declares the records that the library fills and turns into JSON for the server. The log records
 * build on `DungeonLog`, and the two end logs also travel inside `C2GDungeonEnd` and
 * `C2GQuitFight`. Because names and order go out as declared, renaming, moving or inserting a
 * field changes the message itself.
 */
#pragma once

#include "services/player/hero_records.h"

// The requests that the library sends itself. A request's protocol name is its record's name, the fields go out in
// this order under these names, and one that is left unset goes out as null.
namespace darbi {

// Has most of the fields of `DungeonLog` but neither `dungeonId` nor `dungeonType`. Deriving it
// from that record would add both to the message.
struct C2GChapterStartLog {
  DARBI_RECORD(C2GChapterStartLog);
  DARBI_FIELD(int, chapterId);
  DARBI_FIELD(std::optional<std::vector<int>>, heroList);
  DARBI_FIELD(std::optional<std::vector<int>>, abilityList);
  DARBI_FIELD(std::optional<std::vector<int>>, skillList);
  DARBI_FIELD(int, sceneId);
  DARBI_FIELD(int, difficulty);
};

/// The fields that the dungeon's two logs and the chapter's end log begin with.
struct DungeonLog {
  // A field added here appears in all three derived logs, and so also in the requests that contain
  // them.
  DARBI_RECORD(DungeonLog);
  DARBI_FIELD(int, chapterId);
  DARBI_FIELD(int, dungeonId);
  DARBI_FIELD(std::optional<std::vector<int>>, heroList);
  DARBI_FIELD(std::optional<std::vector<int>>, abilityList);
  DARBI_FIELD(std::optional<std::vector<int>>, skillList);
  DARBI_FIELD(int, sceneId);
  DARBI_FIELD(int, difficulty);
  DARBI_FIELD(int, dungeonType);
};

struct C2GDungeonStartLog : DungeonLog {
  DARBI_RECORD_EXTENDS(C2GDungeonStartLog, DungeonLog);
  DARBI_FIELD(std::optional<CountTable>, abilityChoices);
};

// Differs from `C2GDungeonEndLog` in more than length: `dungeonLevel` is only here and `bossMaxHp`
// only there, so neither can stand in for the other.
struct C2GChapterEndLog : DungeonLog {
  DARBI_RECORD_EXTENDS(C2GChapterEndLog, DungeonLog);
  DARBI_FIELD(int, duration);
  DARBI_FIELD(int, resultType);
  DARBI_FIELD(std::optional<CountTable>, heroDie);
  DARBI_FIELD(int, reviveTimes);
  DARBI_FIELD(double, bossHp);
  DARBI_FIELD(int, dungeonLevel);
  DARBI_FIELD(bool, isWin);
  DARBI_FIELD(int, completion);
};

// Besides being a record of its own, it is an optional member of `C2GDungeonEnd` and
// `C2GQuitFight`.
struct C2GDungeonEndLog : DungeonLog {
  DARBI_RECORD_EXTENDS(C2GDungeonEndLog, DungeonLog);
  DARBI_FIELD(std::optional<CountTable>, abilityChoices);
  DARBI_FIELD(int, duration);
  DARBI_FIELD(int, resultType);
  DARBI_FIELD(std::optional<CountTable>, heroDie);
  DARBI_FIELD(int, reviveTimes);
  DARBI_FIELD(double, bossHp);
  DARBI_FIELD(double, bossMaxHp);
  DARBI_FIELD(std::optional<CountTable>, dropItems);
  DARBI_FIELD(std::optional<CountTable>, pickItems);
  DARBI_FIELD(int, disconnect);
  DARBI_FIELD(std::optional<CountTable>, totalSkillRelease);
  DARBI_FIELD(std::optional<CountTable>, activeSkillRelease);
  // Goes out as a number, while `isWin` below is a `bool`.
  DARBI_FIELD(int, isFinal);
  DARBI_FIELD(int, avgFps);
  DARBI_FIELD(std::optional<std::vector<int>>, minFpsList);
  DARBI_FIELD(std::optional<std::vector<int>>, maxFpsList);
  // For each `int` key a list of values without names, so an entry is known only by its position.
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<double>>>, groupAllHeroHp);
  DARBI_FIELD(bool, isWin);
  DARBI_FIELD(std::optional<CountTable>, heroKillCounter);
  DARBI_FIELD(std::optional<CountTable>, monsterKilledCounter);
  DARBI_FIELD(std::optional<HeroTotals>, heroHurtCounter);
  DARBI_FIELD(std::optional<OrderedMap<int, double>>, worldBossHurtDic);
  // A whole number here, but a `double` in `G2CDungeonEnd`; convert on purpose when moving a value
  // between them.
  DARBI_FIELD(int64_t, luckMonsterHurt);
  DARBI_FIELD(int64_t, dungeonBossHurt);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroHurtCounterType);
  DARBI_FIELD(std::optional<HeroTotals>, heroBearHurtCounter);
  DARBI_FIELD(std::optional<OrderedMap<int, double>>, monsterHurtCounter);
  // Ping values keep their fractions, unlike the frame rates above, which are whole numbers.
  DARBI_FIELD(float, avgPing);
  DARBI_FIELD(std::optional<std::vector<float>>, minPingList);
  DARBI_FIELD(std::optional<std::vector<float>>, maxPingList);
  DARBI_FIELD(int, completion);
  DARBI_FIELD(std::optional<CountTable>, abilityRecommend);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroShieldBearHurtCounter);
  DARBI_FIELD(std::optional<HeroTotals>, heroCureCounter);
};

/// One team's result in a fight of several teams.
struct FightInfo {
  // The scripts create this record too: `BindNet` binds its constructor without arguments, so it
  // has to stay default-constructible.
  DARBI_RECORD(FightInfo);
  DARBI_FIELD(int, TeamIndex);
  /// 1 won, 0 lost.
  DARBI_FIELD(int, Result);
  /// Whole seconds.
  DARBI_FIELD(int, FightTime);
  // The names in this record begin with capitals and go out that way, unlike those of the request
  // that contains it.
  DARBI_FIELD(std::optional<HeroTotals>, HeroHp);
  DARBI_FIELD(std::optional<OrderedMap<int, double>>, HurtValue);
};

// Combines the fight's result, the state to carry on with and the logs in one request. The shared
// members only point at their data, so the JSON shows what that data is when the text is written,
// not when the pointer was set.
struct C2GDungeonEnd {
  DARBI_RECORD(C2GDungeonEnd);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, curDungeonIdx);
  DARBI_FIELD(bool, isWin);
  // One entry for each team. Left unset it goes out as null, which differs from an empty list.
  DARBI_FIELD(std::optional<std::vector<FightInfo>>, fightInfo);
  DARBI_FIELD(std::shared_ptr<RewardTable>, curFightRewards);
  DARBI_FIELD(std::shared_ptr<std::vector<int>>, curEquipRewards);
  DARBI_FIELD(std::shared_ptr<std::vector<int>>, fightSelectItems);
  DARBI_FIELD(std::optional<Rosters>, lastSceneHeros);
  DARBI_FIELD(std::shared_ptr<TankData>, tankData);
  DARBI_FIELD(double, worldBossHurtNum);
  DARBI_FIELD(std::optional<OrderedMap<int, CarriedBuffs>>, heroBuffs);
  DARBI_FIELD(std::shared_ptr<CountTable>, pickePropCount);
  DARBI_FIELD(std::optional<std::vector<int>>, heroIds);
  DARBI_FIELD(std::optional<C2GDungeonEndLog>, dungeonEndLog);
  /// Only when the dungeon was lost or is the chapter's last.
  DARBI_FIELD(std::optional<C2GChapterEndLog>, chapterEndLog);
  // Each inner list is a row of bare numbers. Their order is all that tells them apart, so a row
  // must not be sorted or have a value left out.
  DARBI_FIELD(std::optional<std::vector<std::vector<int>>>, heroSkillLogList);
  DARBI_FIELD(std::optional<std::vector<std::vector<int>>>, monsterSkillLogList);
  DARBI_FIELD(std::shared_ptr<CountTable>, heroDieCounter);
  DARBI_FIELD(float, timeScale);
  DARBI_FIELD(bool, monsterAIStop);
  DARBI_FIELD(int, unlimitedIndex);
  DARBI_FIELD(std::optional<GroupEnergies>, groupEnergyData);
  DARBI_FIELD(std::optional<GroupEnergies>, mechaEnergyData);
};

// Both logs are optional and go out as null when unset; the outer fields name the chapter and the
// dungeon in either case.
struct C2GQuitFight {
  DARBI_RECORD(C2GQuitFight);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, curDungeonIdx);
  DARBI_FIELD(int, type);
  DARBI_FIELD(std::optional<C2GDungeonEndLog>, dungeonEndLog);
  DARBI_FIELD(std::optional<C2GChapterEndLog>, chapterEndLog);
};

// Both ids are texts here, whereas `guide_id` in `C2GClientData` is a number.
struct C2GGuide {
  DARBI_RECORD(C2GGuide);
  DARBI_FIELD(int, guideType);
  DARBI_FIELD(std::optional<std::string>, guideId);
  DARBI_FIELD(std::optional<std::string>, guideSubId);
  DARBI_FIELD(std::optional<std::string>, opt);
  /// Whole seconds.
  DARBI_FIELD(int, duration);
};

/// Asks for a choose-one-of-three offer to be drawn again.
struct C2GChangeBuilder {
  DARBI_RECORD(C2GChangeBuilder);
  /// The item that pays for it, and the offer's item code.
  DARBI_FIELD(int, toolId);
  DARBI_FIELD(int, propId);
};

struct C2GGM {
  DARBI_RECORD(C2GGM);
  DARBI_FIELD(std::optional<std::string>, command);
};

// The underscores are part of the names that go out, although the neighbouring records are written
// without them.
struct C2GClickLog {
  DARBI_RECORD(C2GClickLog);
  DARBI_FIELD(std::optional<std::string>, interface_type);
  DARBI_FIELD(std::optional<std::string>, page_id);
  DARBI_FIELD(int, page_type);
  DARBI_FIELD(std::optional<std::string>, action);
  DARBI_FIELD(std::optional<std::string>, info);
};

struct C2GLoginActionType {
  DARBI_RECORD(C2GLoginActionType);
  // Values for `actionType`. They go out as bare numbers, so changing one here changes what the
  // server is told.
  static constexpr int kPaused = 2;
  static constexpr int kResumed = 3;

  // Leaves the time unstamped. Use the other constructor for a message that is to be sent.
  C2GLoginActionType() = default;
  /// Stamped with the present time.
  explicit C2GLoginActionType(int type);

  DARBI_FIELD(int, actionType);
  /// Seconds since 1970 on the device's own clock, not in UTC.
  DARBI_FIELD(double, time);
};

// Filled by `DBSaveHandler::Save`. A batch with the key "a" and the text "1" becomes the string
// {"a":"1"}, which is then escaped inside this record's own JSON. `G2CRoleLogin` returns the same
// shape at the login.
struct C2GSaveData {
  DARBI_RECORD(C2GSaveData);
  /// A JSON object of stored texts by save key.
  DARBI_FIELD(std::optional<std::string>, saveData);
};

// Has no fields: the protocol name alone tells the server what is wanted.
struct C2GLogout {
  DARBI_RECORD(C2GLogout);
};

}  // namespace darbi

/*
 * Fixes the names and types of the messages that the scripts exchange with the server, grouped by
 * the part of the game they serve. Those named `C2G` go to the server and those named `G2C` come
 * from it. Some requests have no fields, because the record's name already says everything.
 * `UpdateData` describes the text that many answers carry in `updateData`. Two constructors stamp
 * the time; everything else is plain data.
 */
#pragma once

#include "services/player/hero_records.h"
#include "services/player/lobby_records.h"

// The messages that only the scripts exchange with the server. They write and read the JSON themselves; these records
// fix its names and types. The three logins, "C2GSDKUrl", "C2GSDKLogin" and "C2GRoleLogin", are the scripts' own.
namespace darbi {

struct C2GStartupInfo {
  DARBI_RECORD(C2GStartupInfo);
};

struct G2CStartupInfo {
  DARBI_RECORD(G2CStartupInfo);
  DARBI_FIELD(std::optional<std::string>, url);
  DARBI_FIELD(std::optional<std::string>, key);
};

struct G2CClientVersion {
  DARBI_RECORD(G2CClientVersion);
  DARBI_FIELD(std::optional<std::string>, version);
  DARBI_FIELD(std::optional<std::string>, url);
};

// Has nothing to read: that it arrives is the whole message.
struct G2CRepeatLogin {
  DARBI_RECORD(G2CRepeatLogin);
};

// The stamp is taken on construction, so create it right before sending; one kept for later
// carries an old time.
struct C2GGameTime {
  DARBI_RECORD(C2GGameTime);
  /// Stamped with the present game time.
  C2GGameTime();

  // A `float` gets coarser as it grows: from 16384 up to 32768 its steps are 1/512. Differences
  // between late stamps are therefore only roughly exact.
  DARBI_FIELD(float, sendTime);
};

struct G2CGameTime {
  DARBI_RECORD(G2CGameTime);
  DARBI_FIELD(int, status);
  DARBI_FIELD(std::optional<std::string>, msg);
  DARBI_FIELD(int, gameTimeStatus);
  DARBI_FIELD(int, nowTime);
  DARBI_FIELD(std::optional<CampsiteData>, campsiteData);
  // The same type is called `campsiteRaDarListData` in `G2CRoleLogin`, and `dailyReward` below is
  // `dailyRewardData` there.
  DARBI_FIELD(std::optional<CampsiteRaDarListData>, radarData);
  DARBI_FIELD(std::optional<DailyRewardData>, dailyReward);
  // Has the name and type of the stamp in `C2GGameTime`, so the two can be compared without
  // conversion.
  DARBI_FIELD(float, sendTime);
  DARBI_FIELD(std::optional<std::string>, updateData);
  DARBI_FIELD(int, nextPowerTime);
};

/// Also what the account kit hands back after a real-name check.
struct C2GRealName {
  // Here `status` is text, not the number that answers use, and `adult` is text where
  // `G2CRoleLogin` has an `int`. Do not compare them directly.
  DARBI_RECORD(C2GRealName);
  DARBI_FIELD(std::optional<std::string>, status);
  DARBI_FIELD(std::optional<std::string>, adult);
  DARBI_FIELD(int, age);
  DARBI_FIELD(std::optional<std::string>, msg);
};

// Fights

struct C2GFightStart {
  DARBI_RECORD(C2GFightStart);
  DARBI_FIELD(int, chapterId);
};

// Needs both the chapter and the dungeon, while `C2GFightStart` names only a chapter.
struct C2GDungeonStart {
  DARBI_RECORD(C2GDungeonStart);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, curDungeonIdx);
};

// Rewards are held by value here, not through the shared pointers of `C2GDungeonEnd`, so filling
// them copies the data.
struct C2GFightEnd {
  DARBI_RECORD(C2GFightEnd);
  DARBI_FIELD(std::optional<CountTable>, fightRewards);
  DARBI_FIELD(std::optional<std::vector<int>>, equipRewards);
  DARBI_FIELD(int, exp);
  DARBI_FIELD(bool, isWin);
  DARBI_FIELD(int, chapterId);
  DARBI_FIELD(std::optional<std::vector<int>>, heroIds);
};

struct C2GFightAdReward {
  DARBI_RECORD(C2GFightAdReward);
};

struct C2GFightRelive {
  DARBI_RECORD(C2GFightRelive);
};

// `remainReviveIndex` also comes with `G2CFightStart`, `G2CDungeonStart` and `G2CRoleLogin`, so it
// has to keep the same type in all of them.
struct G2CFightRelive {
  DARBI_RECORD(G2CFightRelive);
  DARBI_FIELD(int, status);
  DARBI_FIELD(int, type);
  DARBI_FIELD(int, remainReviveIndex);
  DARBI_FIELD(std::optional<std::string>, updateData);
};

struct C2GGetExploreDungeon {
  DARBI_RECORD(C2GGetExploreDungeon);
};

struct G2CGetExploreDungeon {
  DARBI_RECORD(G2CGetExploreDungeon);
  DARBI_FIELD(int, status);
  // Two levels of `int` keys lead to an entry. The field of the same name in `UpdateData` has only
  // one, so the two need different loops.
  DARBI_FIELD(std::optional<OrderedMap<int, OrderedMap<int, ExploreDungeonData>>>, exploreDungeonDatas);
};

// Chat and mail

struct C2GChat {
  // Names no sender; only the answer, `G2CChat`, has a `roleId`.
  DARBI_RECORD(C2GChat);
  DARBI_FIELD(std::optional<std::string>, content);
};

// Serves twice: as a message of its own and as an entry of `G2CChatList`, so every entry in that
// list has its own `status`.
struct G2CChat {
  DARBI_RECORD(G2CChat);
  DARBI_FIELD(int64_t, roleId);
  DARBI_FIELD(std::optional<std::string>, content);
  DARBI_FIELD(int, status);
};

struct C2GChatList {
  DARBI_RECORD(C2GChatList);
  // 64 bits wide, as in the answer; passing it through an `int` could cut it.
  DARBI_FIELD(int64_t, curId);
};

struct G2CChatList {
  DARBI_RECORD(G2CChatList);
  DARBI_FIELD(int64_t, curId);
  DARBI_FIELD(std::optional<std::vector<G2CChat>>, chatList);
};

// This and the two records below have the same single field. The record's name is what chooses
// between reading, receiving and removing, so they cannot be merged into one.
struct C2GReadMail {
  DARBI_RECORD(C2GReadMail);
  DARBI_FIELD(int, id);
};

struct C2GReceiveMail {
  DARBI_RECORD(C2GReceiveMail);
  DARBI_FIELD(int, id);
};

struct C2GRemoveMail {
  DARBI_RECORD(C2GRemoveMail);
  DARBI_FIELD(int, id);
};

// Garden and campsite

struct C2GGardenInfo {
  // Sends a whole `GardenData`, while `G2CGardenInfo` brings its values as separate fields.
  DARBI_RECORD(C2GGardenInfo);
  DARBI_FIELD(std::optional<GardenData>, gardenData);
};

struct G2CGardenInfo {
  DARBI_RECORD(G2CGardenInfo);
  DARBI_FIELD(int, level);
  DARBI_FIELD(int, curCount);
  DARBI_FIELD(std::optional<OrderedMap<int, int>>, plants);
};

struct C2GGardenUp {
  DARBI_RECORD(C2GGardenUp);
};

struct C2GGardenWater {
  DARBI_RECORD(C2GGardenWater);
};

struct C2GBuildBlueprint {
  DARBI_RECORD(C2GBuildBlueprint);
  DARBI_FIELD(int, id);
};

struct C2GRadar {
  DARBI_RECORD(C2GRadar);
};

struct C2GInitRadarData {
  DARBI_RECORD(C2GInitRadarData);
};

struct C2GReceiveRadarData {
  DARBI_RECORD(C2GReceiveRadarData);
  DARBI_FIELD(int, eventId);
  // The spelling is the name that goes out and has to stay. The map is not optional, so it can be
  // empty but not unset.
  DARBI_FIELD(OrderedMap<int, int>, dispathHeros);
};

struct C2GGetRadarRewardData {
  DARBI_RECORD(C2GGetRadarRewardData);
  DARBI_FIELD(int, eventId);
};

// Shop and rewards

struct C2GMallInfo {
  DARBI_RECORD(C2GMallInfo);
};

struct G2CMallInfo {
  DARBI_RECORD(G2CMallInfo);
  DARBI_FIELD(std::optional<OrderedMap<int, GoodsData>>, goodsDatas);
};

// Three numbers of the same type in a row: swapping two of them when filling the record by
// position still compiles.
struct C2GMallBuy {
  DARBI_RECORD(C2GMallBuy);
  DARBI_FIELD(int, configId);
  DARBI_FIELD(int, goodsId);
  DARBI_FIELD(int, count);
};

struct C2GPay {
  DARBI_RECORD(C2GPay);
  DARBI_FIELD(int, money);
  DARBI_FIELD(int, goodsId);
};

struct C2GGetReward {
  DARBI_RECORD(C2GGetReward);
  DARBI_FIELD(int, rewardId);
};

struct C2GSevenDays {
  DARBI_RECORD(C2GSevenDays);
  DARBI_FIELD(int, indexDay);
};

struct C2GSevenDailyAllReward {
  DARBI_RECORD(C2GSevenDailyAllReward);
};

/// The shape of an answer's `updateData`.
struct UpdateData {
  // Reaches the client as text inside another answer's JSON, so it has to be parsed a second time,
  // after that answer.
  DARBI_RECORD(UpdateData);
  // Plain numbers cannot show that a value is missing. The optional members below can, because
  // they tell unset from empty.
  DARBI_FIELD(int, gold);
  DARBI_FIELD(int, diamond);
  DARBI_FIELD(int, power);
  DARBI_FIELD(int, maxPower);
  DARBI_FIELD(int, exp);
  DARBI_FIELD(int, level);
  DARBI_FIELD(std::optional<std::vector<ShowTool>>, showTools);
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<GridData>>>, package);
  DARBI_FIELD(std::optional<OrderedMap<int, MailData>>, mails);
  DARBI_FIELD(std::optional<std::vector<EquipData>>, equips);
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<int64_t>>>, heroEquips);
  DARBI_FIELD(std::optional<OrderedMap<int, GoodsData>>, goodsDatas);
  DARBI_FIELD(std::optional<OrderedMap<std::string, PushGoodsData>>, pushGoodsDatas);
  // Has the shape of `achievements` in `G2CRoleLogin` but another name, so code that reads one
  // does not find the other.
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<int>>>, changeAchievements);
  DARBI_FIELD(std::optional<OrderedMap<int, HeroInfo>>, unLockHeros);
  DARBI_FIELD(std::optional<OrderedMap<int, ExploreDungeonData>>, exploreDungeonDatas);
  DARBI_FIELD(std::optional<OrderedMap<int, int>>, changeUnlockSystems);
  DARBI_FIELD(bool, exploreDungeonFlag);
};

// Logs

struct C2GAdsLog {
  DARBI_RECORD(C2GAdsLog);
  DARBI_FIELD(std::optional<std::string>, adId);
  DARBI_FIELD(std::optional<std::string>, adType);
  DARBI_FIELD(std::optional<std::string>, action);
  DARBI_FIELD(int, result);
  DARBI_FIELD(std::optional<std::string>, reasonId);
};

struct C2GClientData {
  DARBI_RECORD(C2GClientData);
  // Leaves `duration` unstamped; only the constructor with an id reads the clock.
  C2GClientData() = default;
  /// Stamped with the real time since the start.
  explicit C2GClientData(int id);

  DARBI_FIELD(int, guide_id);
  // Despite its name it is not the length of one step: the constructor sets it to the real time
  // since the start. The time between two messages is the difference of their values.
  DARBI_FIELD(float, duration);
};

struct C2GClientLogData {
  DARBI_RECORD(C2GClientLogData);
  DARBI_FIELD(std::optional<std::string>, logType);
  DARBI_FIELD(std::optional<std::string>, logBody);
};

struct HeroSkillLogData {
  DARBI_RECORD(HeroSkillLogData);
  DARBI_FIELD(int, heroId);
  DARBI_FIELD(int, duration);
  DARBI_FIELD(int, completion);
  DARBI_FIELD(int, skillType);
  DARBI_FIELD(int, releaseType);
  DARBI_FIELD(int, releaseCnt);
};

// Has no `skillType` or `releaseType`, which `HeroSkillLogData` does, so the two cannot be handled
// as one record.
struct MonsterSkillLogData {
  DARBI_RECORD(MonsterSkillLogData);
  DARBI_FIELD(int, monsterId);
  DARBI_FIELD(int, duration);
  DARBI_FIELD(int, completion);
  DARBI_FIELD(int, releaseCnt);
};

}  // namespace darbi

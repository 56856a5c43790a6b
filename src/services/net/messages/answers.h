/*
 * Declares the records that the server's JSON answers are read into; they hold data and have no
 * logic. `G2CFightStart` opens a chapter, `G2CDungeonStart` opens a dungeon in it, and
 * `G2CDungeonEnd` or `G2CQuitFight` brings the results. `G2CRoleLogin` carries the account's data
 * and repeats much of the fight state under the same names. A field's name here is also its name
 * in the JSON, so renaming one cuts it off from the server's value.
 */
#pragma once

#include "services/player/hero_records.h"
#include "services/player/lobby_records.h"

// The server's answers that the library reads. A `status` of 0 is success, and any other is a row of the error-code
// table. `updateData` is JSON text for the scripts.
namespace darbi {

// Brings back several fields of `C2GDungeonEnd` under the same names, such as the chapter, the
// dungeon, `isWin` and both reward members, and adds totals, times and arena values.
struct G2CDungeonEnd {
  DARBI_RECORD(G2CDungeonEnd);
  DARBI_FIELD(int, status);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, curDungeonIdx);
  DARBI_FIELD(bool, isWin);
  // A shared pointer: whoever copies it holds the same table, and a change made through one copy
  // shows in the others. It is null while unset, so test it before reading.
  DARBI_FIELD(std::shared_ptr<RewardTable>, curFightRewards);
  DARBI_FIELD(std::shared_ptr<std::vector<int>>, curEquipRewards);
  // An unset optional and an empty list are different states. Test for a value before reading the
  // list.
  DARBI_FIELD(std::optional<std::vector<int>>, winDungeonIds);
  DARBI_FIELD(int, exp);
  DARBI_FIELD(std::optional<std::string>, updateData);
  DARBI_FIELD(std::optional<CountTable>, unLockChapters);
  DARBI_FIELD(int, fightCount);
  DARBI_FIELD(bool, isFinish);
  DARBI_FIELD(int, lastChapterId);
  // The spelling belongs to the protocol and recurs in `G2CRoleLogin`. Correcting it on this side
  // alone would leave the field without the server's value.
  DARBI_FIELD(int, lastChpaterFail);
  DARBI_FIELD(std::optional<HeroTotals>, heroHurtCounter);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroHurtCounterType);
  DARBI_FIELD(std::optional<HeroTotals>, heroBearHurtCounter);
  DARBI_FIELD(double, chapterMaxHurt);
  DARBI_FIELD(std::optional<Rosters>, heroList);
  DARBI_FIELD(int, curChapterTime);
  DARBI_FIELD(int, minChapterTime);
  DARBI_FIELD(int, isCheat);
  // Starts at 1 here, whereas the field of this name in `G2CDungeonStart` is declared without an
  // initial value of its own.
  DARBI_FIELD_INIT(int, unlimitedIndex) = 1;
  /// The box won in an endless stage; below 0 for none.
  DARBI_FIELD_INIT(int, boxId) = -1;
  // A `double` here but an `int64_t` in `G2CQuitFight`. A `double` holds every whole number
  // exactly only up to 9007199254740992 (2 to the power of 53), so code that serves both records
  // should not rely on exact equality above that.
  DARBI_FIELD(double, wbTotalHurt);
  DARBI_FIELD(int, arenascore);
  DARBI_FIELD(int, arenaChangeScore);
  DARBI_FIELD(int, arenaOldRank);
  DARBI_FIELD(int, arenaNewRank);
  DARBI_FIELD(double, luckMonsterHurt);
  DARBI_FIELD(double, maxActHurt);
  // Called `selectedHeros` here and in `G2CRoleLogin`, but `selectHeros` in `G2CDungeonStart`,
  // though the type is the same in all three.
  DARBI_FIELD(std::optional<std::vector<HeroData>>, selectedHeros);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroShieldBearHurtCounter);
  DARBI_FIELD(std::optional<HeroTotals>, heroCureCounter);
};

// Repeats many fields of `G2CDungeonEnd` but is a record of its own, with no common base, so a
// change to a field they have in common must be made in both.
struct G2CQuitFight {
  DARBI_RECORD(G2CQuitFight);
  DARBI_FIELD(int, status);
  DARBI_FIELD(int, type);
  DARBI_FIELD(int, exp);
  // Held by value as an optional `CountTable`, where `G2CDungeonEnd` has a shared pointer to a
  // `RewardTable`. Code for one does not fit the other without conversion.
  DARBI_FIELD(std::optional<CountTable>, curFightRewards);
  DARBI_FIELD(std::optional<std::vector<int>>, curEquipRewards);
  DARBI_FIELD(std::optional<HeroTotals>, heroHurtCounter);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroHurtCounterType);
  DARBI_FIELD(std::optional<HeroTotals>, heroBearHurtCounter);
  DARBI_FIELD(double, chapterMaxHurt);
  DARBI_FIELD(int, curChapterTime);
  DARBI_FIELD(int, minChapterTime);
  DARBI_FIELD(int, curDungeonIdx);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, fightCount);
  DARBI_FIELD(int64_t, wbTotalHurt);
  DARBI_FIELD(std::optional<std::string>, updateData);
  DARBI_FIELD(int, arenascore);
  DARBI_FIELD(int, arenaChangeScore);
  DARBI_FIELD(int, arenaOldRank);
  DARBI_FIELD(int, arenaNewRank);
  DARBI_FIELD(int64_t, maxActHurt);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroShieldBearHurtCounter);
  DARBI_FIELD(std::optional<HeroTotals>, heroCureCounter);
};

// Travels inside `G2CDungeonStart` as an optional member. It has no `status`; the enclosing answer
// carries that.
struct G2CWorldBossData {
  DARBI_RECORD(G2CWorldBossData);
  DARBI_FIELD(int, curWorldBossId);
  DARBI_FIELD(int, curWorldBossLv);
  DARBI_FIELD(double, curWorldBossHP);
  // A list of maps: an entry is found by its position first and then by its `int` key.
  DARBI_FIELD(std::optional<std::vector<OrderedMap<int, double>>>, allWorldBossAttrs);
};

/// The data that opens a dungeon.
struct G2CDungeonStart {
  DARBI_RECORD(G2CDungeonStart);
  DARBI_FIELD(int, status);
  DARBI_FIELD(std::optional<std::string>, msg);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, curDungeonIdx);
  DARBI_FIELD(double, chapterMaxHurt);
  DARBI_FIELD(std::optional<HeroTotals>, heroHurtCounter);
  DARBI_FIELD(std::optional<HeroTotalsByType>, heroHurtCounterType);
  DARBI_FIELD(std::optional<OrderedMap<int, CarriedBuffs>>, heroBuffs);
  DARBI_FIELD(std::optional<Rosters>, heroList);
  DARBI_FIELD(std::optional<std::vector<HeroData>>, selectHeros);
  // Shared like the `tankData` that `C2GDungeonEnd` sends back, so the same object can serve both
  // records without being copied.
  DARBI_FIELD(std::shared_ptr<TankData>, tankData);
  DARBI_FIELD(std::optional<G2CWorldBossData>, worldBossData);
  DARBI_FIELD(int, remainReviveIndex);
  // Forms a pair with `curChooseAgainIndex`. `G2CChangeBuilder` brings both again after a new
  // draw, so they should be replaced together.
  DARBI_FIELD(std::optional<CountTable>, chooseDic);
  DARBI_FIELD(int, curChooseAgainIndex);
  DARBI_FIELD(int, maxDiffNum);
  DARBI_FIELD(int, unlimitedIndex);
  DARBI_FIELD(std::optional<std::vector<int>>, boxIdList);
  DARBI_FIELD(int, chapterFightTimes);
  /// The seed of the fight's draws.
  DARBI_FIELD(int, battleCode);
  DARBI_FIELD(int, isVip);
  DARBI_FIELD(int64_t, maxActHurt);
  // Begins with a small letter here, while `G2CRoleLogin` spells it `GroupEnergyData`. The two are
  // different JSON names.
  DARBI_FIELD(std::optional<GroupEnergies>, groupEnergyData);
  DARBI_FIELD(std::optional<GroupEnergies>, mechaEnergyData);
};

/// The answer that opens a chapter.
struct G2CFightStart {
  DARBI_RECORD(G2CFightStart);
  DARBI_FIELD(int, status);
  DARBI_FIELD(std::optional<std::string>, msg);
  // Named `chapterId` here, not `curChapterId` as in the dungeon's answers.
  DARBI_FIELD(int, chapterId);
  DARBI_FIELD(int, power);
  DARBI_FIELD(int, remainReviveIndex);
  DARBI_FIELD(std::optional<std::string>, updateData);
};

// Has no `status`, so the rule that 0 means success cannot be applied to this record.
struct G2CRoleLogin {
  DARBI_RECORD(G2CRoleLogin);
  DARBI_FIELD(std::optional<std::string>, userId);
  DARBI_FIELD(bool, isReconnect);
  DARBI_FIELD(int64_t, roleId);
  DARBI_FIELD(int, loginType);
  DARBI_FIELD(int, nowTime);
  DARBI_FIELD(int, timeZone);
  DARBI_FIELD(int, adult);
  DARBI_FIELD(int, gameTimeStatus);
  DARBI_FIELD(std::optional<std::string>, loginToken);
  /// A JSON object of stored texts by save key.
  DARBI_FIELD(std::optional<std::string>, saveData);
  DARBI_FIELD(int64_t, gold);
  DARBI_FIELD(int64_t, diamond);
  DARBI_FIELD(int, power);
  DARBI_FIELD(int, maxPower);
  DARBI_FIELD(int, exp);
  DARBI_FIELD(int, level);
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<GridData>>>, package);
  DARBI_FIELD(int, fightCount);
  DARBI_FIELD(std::optional<OrderedMap<int, MailData>>, mails);
  DARBI_FIELD(std::optional<OrderedMap<int, GoodsData>>, goodsDatas);
  DARBI_FIELD(std::optional<OrderedMap<int, HeroInfo>>, unLockHeros);
  DARBI_FIELD(std::optional<CampsiteData>, campsiteData);
  DARBI_FIELD(std::optional<DailyRewardData>, dailyRewardData);
  DARBI_FIELD(std::shared_ptr<GardenData>, gardenData);
  DARBI_FIELD(std::optional<std::vector<EquipData>>, equips);
  // The lists hold 64-bit numbers, unlike the `int` lists of `achievements`; keep that width when
  // copying them.
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<int64_t>>>, heroEquips);
  DARBI_FIELD(std::optional<OrderedMap<int, std::vector<int>>>, achievements);
  DARBI_FIELD(std::optional<CampsiteRaDarListData>, campsiteRaDarListData);
  DARBI_FIELD(std::optional<std::vector<CampsiteBlueprint>>, campsiteBlueprintList);
  DARBI_FIELD(std::optional<std::vector<HeroData>>, selectedHeros);
  // The capital letter is part of the JSON name; `mechaEnergyData` below, of the same type, starts
  // with a small one.
  DARBI_FIELD(std::optional<GroupEnergies>, GroupEnergyData);
  // A number, although its name reads like a flag. `isReconnect`, `isOpenGM` and `isNew` in this
  // record are real `bool` fields.
  DARBI_FIELD(int, isFightEnd);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, curDungeonIdx);
  DARBI_FIELD(std::optional<CountTable>, unLockChapters);
  DARBI_FIELD(std::optional<std::vector<int>>, winDungeonIds);
  DARBI_FIELD(std::shared_ptr<RewardTable>, curFightRewards);
  DARBI_FIELD(std::shared_ptr<std::vector<int>>, curEquipRewards);
  DARBI_FIELD(std::shared_ptr<std::vector<int>>, fightSelectItems);
  DARBI_FIELD(std::optional<OrderedMap<int, CarriedBuffs>>, heroBuffs);
  // One set of buffs without a key, whereas `heroBuffs` above holds a set for each `int` key.
  DARBI_FIELD(std::optional<CarriedBuffs>, oneHeroBuffs);
  DARBI_FIELD(std::shared_ptr<CountTable>, pickePropCount);
  DARBI_FIELD(std::optional<Rosters>, lastSceneHeros);
  DARBI_FIELD(std::optional<OrderedMap<std::string, PushGoodsData>>, pushGoodsDatas);
  DARBI_FIELD(std::optional<CountTable>, userRewards);
  DARBI_FIELD(std::shared_ptr<CountTable>, heroDieCounter);
  DARBI_FIELD(int, lastChapterId);
  DARBI_FIELD(int, lastChpaterFail);
  DARBI_FIELD(std::optional<CountTable>, unlockSystems);
  DARBI_FIELD(bool, isOpenGM);
  DARBI_FIELD(int, remainReviveIndex);
  DARBI_FIELD(std::optional<CountTable>, chooseDic);
  DARBI_FIELD(int, curChooseAgainIndex);
  DARBI_FIELD(int, regtime);
  DARBI_FIELD(bool, isNew);
  DARBI_FIELD(std::optional<GroupEnergies>, mechaEnergyData);
};

// Has two results to look at: `status` for the request as a whole, and `type` for whether the draw
// is granted.
struct G2CChangeBuilder {
  DARBI_RECORD(G2CChangeBuilder);
  DARBI_FIELD(int, status);
  /// 1 or more grants the new draw; below 0 says why not.
  DARBI_FIELD(int, type);
  // A plain member, so it can be read without a test. In `G2CDungeonStart` and `G2CRoleLogin` the
  // table is optional.
  DARBI_FIELD(CountTable, chooseDic);
  DARBI_FIELD(int, curChooseAgainIndex);
  DARBI_FIELD(int, itemId);
  DARBI_FIELD(int, propId);
  DARBI_FIELD(std::optional<std::string>, updateData);
};

// Carries no `status`; what it changes arrives in `updateData` and in the optional members, which
// may be unset.
struct G2CGM {
  DARBI_RECORD(G2CGM);
  DARBI_FIELD(std::optional<std::string>, command);
  DARBI_FIELD(std::optional<std::string>, updateData);
  DARBI_FIELD(std::optional<CampsiteData>, campsiteData);
  DARBI_FIELD(int, fightCount);
  DARBI_FIELD(std::optional<CountTable>, unLockChapters);
};

// The optional text is all there is, so an answer without it carries nothing to apply.
struct G2CAdsLog {
  DARBI_RECORD(G2CAdsLog);
  DARBI_FIELD(std::optional<std::string>, updateData);
};

struct G2CFightAdReward {
  DARBI_RECORD(G2CFightAdReward);
  DARBI_FIELD(int, status);
  DARBI_FIELD(std::optional<std::string>, msg);
  DARBI_FIELD(std::optional<std::string>, updateData);
};

}  // namespace darbi

/*
 * Declares the plain records of the lobby, which carry data and have no logic of their own. Small
 * records nest in larger ones through lists and tables. An optional field can hold nothing at all,
 * which is a different state from an empty list or table, so code that reads one has to test it
 * first.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/fields.h"

// The outer game's records. They come with the role login and in update blocks, and but for the garden only the
// scripts read them. Field names are the server's.
namespace darbi {

// `PlayerData::SetGarden` stores this record and has the effects rebuilt at once, so effects that
// arrive with it are replaced. Only `plants` decides the bonuses; `curCount` plays no part in
// them.
struct GardenData {
  DARBI_RECORD(GardenData);
  DARBI_FIELD(int, curCount);
  /// Levels by plant kind.
  DARBI_FIELD(OrderedMap<int, int>, plants);
  /// By `GardenEffectType`, one value a plant. `GardenMgr` derives them from the plants.
  DARBI_FIELD(OrderedMap<int, std::vector<float>>, effects);
};

struct EquipExtraAttribute {
  DARBI_RECORD(EquipExtraAttribute);
  DARBI_FIELD(int, AttType);
  DARBI_FIELD(int, CalType);
  DARBI_FIELD(int, Value);
};

// The two attribute tables and the two lists are optional one by one, so the presence of one says
// nothing about the others.
struct EquipData {
  DARBI_RECORD(EquipData);
  DARBI_FIELD(int64_t, Uid);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, Lv);
  DARBI_FIELD(int, heroId);
  DARBI_FIELD(std::optional<OrderedMap<int, int>>, BaseAtt);
  DARBI_FIELD(std::optional<std::vector<EquipExtraAttribute>>, ExtralAtt);
  DARBI_FIELD(std::optional<OrderedMap<int, int>>, Att);
  DARBI_FIELD(std::optional<std::vector<int>>, ItemList);
};

/// One slot of the bag.
struct GridData {
  DARBI_RECORD(GridData);
  DARBI_FIELD(int, Id);
  // A double holds whole numbers exactly up to 2^53, far beyond the range of an int. Converting it
  // to int can therefore lose large counts.
  DARBI_FIELD(double, Count);
  DARBI_FIELD(std::optional<std::vector<float>>, Ext);
};

struct GoodsData {
  DARBI_RECORD(GoodsData);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, BuyCount);
  DARBI_FIELD(int, BuyTime);
};

struct PushGoodsData {
  DARBI_RECORD(PushGoodsData);
  DARBI_FIELD(int, refresh);
  DARBI_FIELD(int, refreshTime);
  DARBI_FIELD(std::optional<std::vector<int>>, goodsIds);
  // Keyed by text, unlike the integer ids in `goodsIds`, so an integer has to be turned into text
  // before a lookup.
  DARBI_FIELD(std::optional<OrderedMap<std::string, int>>, pushTimes);
};

struct MailData {
  DARBI_RECORD(MailData);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, ConfigId);
  DARBI_FIELD(std::optional<std::string>, Title);
  DARBI_FIELD(std::optional<std::string>, Desc);
  DARBI_FIELD(int, STime);
  DARBI_FIELD(int, ETime);
  DARBI_FIELD(int, Status);
  // A list of integer lists. The type does not fix the length of an inner list, so check its size
  // before indexing.
  DARBI_FIELD(std::optional<std::vector<std::vector<int>>>, Rewards);
  DARBI_FIELD(std::optional<std::vector<std::string>>, Extra);
};

struct DailyRewardData {
  DARBI_RECORD(DailyRewardData);
  // A table despite its name: entries are found by key, not by position.
  DARBI_FIELD(OrderedMap<int, int>, rewardList);
  DARBI_FIELD(int, activeDays);
};

struct ExploreDungeonData {
  DARBI_RECORD(ExploreDungeonData);
  DARBI_FIELD(int, id);
  DARBI_FIELD(int, curTimes);
  DARBI_FIELD(std::optional<std::string>, info);
};

struct ShowTool {
  DARBI_RECORD(ShowTool);
  DARBI_FIELD(int, toolId);
  DARBI_FIELD(int, toolCount);
  DARBI_FIELD(int, toolId2);
  DARBI_FIELD(int, toolCount2);
};

// Has no fields and so carries no state; the macro alone makes it a record like its neighbours.
struct CampsiteData {
  DARBI_RECORD(CampsiteData);
};

struct CampsiteBlueprint {
  DARBI_RECORD(CampsiteBlueprint);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, remainTime);
  DARBI_FIELD(int, serverIndex);
};

struct CampsiteBlueprintList {
  DARBI_RECORD(CampsiteBlueprintList);
  // Each blueprint also carries its own `Id`. Nothing in the type ties that to the table's key, so
  // code that adds an entry has to keep the two consistent.
  DARBI_FIELD(OrderedMap<int, CampsiteBlueprint>, campsiteBlueprintDic);
};

struct CampsiteRaDarData {
  DARBI_RECORD(CampsiteRaDarData);
  DARBI_FIELD(int, radarId);
  DARBI_FIELD(int, remainTime);
  DARBI_FIELD(OrderedMap<int, int>, dispathHeros);
  DARBI_FIELD(float, x);
  DARBI_FIELD(float, y);
  DARBI_FIELD(bool, hasSpec);
  DARBI_FIELD(int, state);
  DARBI_FIELD(int, index);
};

struct CampsiteRaDarListData {
  DARBI_RECORD(CampsiteRaDarListData);
  // A radar's own `index` is stored data and need not equal its position in this list.
  DARBI_FIELD(std::vector<CampsiteRaDarData>, campsiteRadarDatas);
  DARBI_FIELD(int, hasUseNum);
  // Starts as true, so a newly made record counts as first until a stored value or a script says
  // otherwise.
  DARBI_FIELD_INIT(bool, isFirst) = true;
  DARBI_FIELD_INIT(int, dayIndex) = 1;
  DARBI_FIELD(int, getChargeIndex);
};

struct SimpleVector3 {
  DARBI_RECORD(SimpleVector3);
  DARBI_FIELD(float, x);
  DARBI_FIELD(float, y);
  DARBI_FIELD(float, z);
};

struct HeroDetail {
  DARBI_RECORD(HeroDetail);
  DARBI_FIELD(int, i);
  // Either vector can be missing without the other, so test each one before use.
  DARBI_FIELD(std::optional<SimpleVector3>, p);
  DARBI_FIELD(std::optional<SimpleVector3>, e);
};

using EffectDetail = HeroDetail;

struct FightDetail {
  DARBI_RECORD(FightDetail);
  DARBI_FIELD(OrderedMap<int, HeroDetail>, heros);
  // `EffectDetail` is only an alias of `HeroDetail`, so the compiler will not notice an entry put
  // into the wrong one of these two tables.
  DARBI_FIELD(OrderedMap<int, EffectDetail>, effects);
};

}  // namespace darbi

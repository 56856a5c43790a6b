#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "foundation/numbers/protected_number.h"

// The heroes as the player data and the server's messages hold them. Field names are the server's.
namespace darbi {

/// A buff that is carried from one dungeon into the next.
struct HeroBuffData {
  DARBI_RECORD(HeroBuffData);
  HeroBuffData() = default;
  HeroBuffData(int buffId, int stacks, int sections) : id(buffId), count(stacks), continueSection(sections) {}

  DARBI_FIELD(int, id);
  /// Stacks.
  DARBI_FIELD(int, count);
  /// The team that it belongs to; 0 for any.
  DARBI_FIELD(int, teamIndex);
  /// Dungeons that it still lasts; -1 for all.
  DARBI_FIELD(int, continueSection);
};

/// By buff id.
using CarriedBuffs = OrderedMap<int, HeroBuffData>;

/// A hero as the player has chosen it for the squad.
struct HeroData {
  DARBI_RECORD(HeroData);
  HeroData() = default;
  HeroData(int id, int level, int starLv, double hp, double maxHp)
      : Id(id), Level(level), StarLv(starLv), MaxHp(maxHp), Hp(hp) {}

  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, Level);
  DARBI_FIELD(int, StarLv);
  DARBI_FIELD(double, MaxHp);
  DARBI_FIELD(double, Hp);
  DARBI_FIELD(uint8_t, GroupId);
  /// Its place in the group.
  DARBI_FIELD_INIT(uint8_t, Order) = 1;
};

/// What a chapter carries of a hero from one dungeon to the next.
struct FightHeroData : HeroData {
  DARBI_RECORD_EXTENDS(FightHeroData, HeroData);
  FightHeroData() = default;
  /// Copies the cooldowns, if there are any.
  FightHeroData(int id, int level, int starLv, double hp, double maxHp, int64_t power,
                const OrderedMap<int, XFloat>* skillCdTime);

  /// Takes a plain copy of a unit's cooldowns.
  void SetSkillCdTime(const OrderedMap<int, XFloat>& skillCdTime);

  /// Seconds left, by skill id.
  DARBI_FIELD(std::optional<OrderedMap<int, float>>, SkillCdTime);
  DARBI_FIELD(CarriedBuffs, BuffData);
  /// By attribute id.
  DARBI_FIELD(OrderedMap<int, float>, BaseAttrData);
  DARBI_FIELD(OrderedMap<int, float>, ExtraAttrData);
  /// The hit points that it has lost.
  DARBI_FIELD(double, TakeOffHp);

  // Bonuses that are applied when the hero is set up.
  DARBI_FIELD(float, Minuscd);
  DARBI_FIELD(float, ExtraGlod);
  DARBI_FIELD(float, Movespd_pct);
  DARBI_FIELD(float, Dodge);
  DARBI_FIELD(float, Extrahurt);
  DARBI_FIELD(float, Crit);
  DARBI_FIELD(float, ExtraHp);
  DARBI_FIELD(float, SubHurt);

  DARBI_FIELD(int64_t, Power);
  /// Its seat in a fight between players.
  DARBI_FIELD(uint8_t, Pos);
  DARBI_FIELD(std::optional<std::string>, OwnerName);
  DARBI_FIELD(std::optional<std::string>, ServerName);
  /// Its owner's role; 0 stands for the player's own.
  DARBI_FIELD(int64_t, RoleId);
  DARBI_FIELD(int, TeamIndex);
};

/// The heroes of one group. No entry is null, and a record is shared by all the rosters that list it.
using Roster = std::vector<std::shared_ptr<FightHeroData>>;
/// By group id.
using Rosters = OrderedMap<int, Roster>;

/// Refuses a null hero, so that no roster from outside holds one.
template <>
struct JsonConverter<std::shared_ptr<FightHeroData>> {
  static Json Write(const std::shared_ptr<FightHeroData>& hero);
  static void Read(const Json& json, std::shared_ptr<FightHeroData>& hero, const JsonReading& reading);
};

/// The vehicle that the squad may call.
struct TankData : FightHeroData {
  DARBI_RECORD_EXTENDS(TankData, FightHeroData);
  /// Calls allowed, and calls made.
  DARBI_FIELD(int, CallMaxNum);
  DARBI_FIELD(int, HasUseNum);
};

struct WorldBossData : FightHeroData {
  DARBI_RECORD_EXTENDS(WorldBossData, FightHeroData);
  /// The boss's monster id.
  DARBI_FIELD(XInt32, curWorldBossId);
  /// From 1.
  DARBI_FIELD(XInt32, curWorldBossLv);
  DARBI_FIELD(XDouble, curWorldBossHP);
  /// Entry k holds the attributes of level k + 1, by attribute id.
  DARBI_FIELD(std::vector<OrderedMap<XInt32, XDouble>>, allWorldBossAttrs);
};

/// An unlocked hero.
struct HeroInfo {
  DARBI_RECORD(HeroInfo);
  DARBI_FIELD(int, level);
  DARBI_FIELD(int, starLv);
  DARBI_FIELD(int, breakLv);
};

struct GroupEnergyData {
  DARBI_RECORD(GroupEnergyData);
  DARBI_FIELD(XFloat, currentEnergy);
  DARBI_FIELD(XFloat, recoverEnergy);
};

/// By group id.
using GroupEnergies = OrderedMap<int, GroupEnergyData>;

/// Counts by id: of picked props, of deaths, of dungeons passed.
using CountTable = OrderedMap<int, int>;
/// Counts by item id, of the rewards that a chapter has given so far.
using RewardTable = OrderedMap<XInt32, XInt32>;
/// Damage or healing by group id, then hero id.
using HeroTotals = OrderedMap<int, OrderedMap<int, double>>;
/// The same, split once more by type.
using HeroTotalsByType = OrderedMap<int, OrderedMap<int, OrderedMap<int, double>>>;

/// The table of an answer, or an empty one when the answer lacks it.
template <class Table>
Table OrEmpty(const std::optional<Table>& table) {
  return table.value_or(Table());
}

template <class Table>
std::shared_ptr<Table> OrEmpty(std::shared_ptr<Table> table) {
  return table ? table : std::make_shared<Table>();
}

}  // namespace darbi

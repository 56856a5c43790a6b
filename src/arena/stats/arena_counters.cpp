// The arena's counters of damage, healing and kills.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/lookups.h"
#include "services/player/player.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

/// The unit as a summon, or null; the counters ask this of every hit, so it goes by the class's own answer.
const Summon* SummonOf(Handle<Battler> unit) {
  const Battler* battler = unit.Get();
  return battler ? battler->AsSummon() : nullptr;
}

/// The hero whom a summon's row names; 0 for any other unit.
int ConfiguredOwner(Handle<Battler> unit) {
  const Summon* summon = SummonOf(unit);
  return summon && summon->Data ? summon->Data->OwnerId : 0;
}

/// A hero, or a summon whose row names its hero. Heroes and summons are the only units of the heroes' class.
bool IsHeroSide(Handle<Battler> unit) {
  const Battler* battler = unit.Get();
  return battler && battler->IsOfHeroesClass() && (!battler->AsSummon() || ConfiguredOwner(unit) >= 1);
}

/// Who gets the credit for a unit's hits and kills: a summon's owner, if it has one.
int CreditedId(Handle<Battler> unit) {
  const Summon* summon = SummonOf(unit);
  return summon && summon->Owner ? summon->Owner->ID : unit->ID;
}

/// Under whom the damage that a unit takes and the healing that it does are counted.
int ConfiguredId(Handle<Battler> unit) { return SummonOf(unit) ? ConfiguredOwner(unit) : unit->ID; }

}  // namespace

void ArenaMgr::RecordHurt(Handle<Battler> attacker, Handle<Battler> defender, double hurt, int countId,
                          double shieldValue, int shieldType) {
  const double total = hurt + shieldValue;
  if (IsHeroSide(attacker)) {
    const int group = attacker->GroupId;
    const int heroId = CreditedId(attacker);
    // The defender's side is left out too, on purpose.
    if (!ToolKits::GetHeroConfigByKeys(heroId)) return;

    const auto count = ConfigDataMgr::GetConfigData<CountConfig>(countId);
    heroHurtCounter.GetOrAdd(group).GetOrAdd(heroId) += total;
    GetHeroHurtCounterType(group, heroId).GetOrAdd(count ? count->Type : 0) += total;
    GetHeroHurtDetail(group, heroId).GetOrAdd(countId) += total;
    if (defender && defender->IsBoss() && SceneMgr::inst().ChapterType() == PlayerData::DungeonType::WorldBoss) {
      const WorldBossData& boss = Require(Player::Inst().Data.WorldBossData, "the player's world boss");
      XDouble& sum = bossHurtDic.GetOrAdd(boss.curWorldBossLv);
      sum = sum.GetRawValue() + hurt;
    }
  } else if (attacker.As<Monster>()) {
    monsterHurtCounter.GetOrAdd(attacker->ID) += hurt;
  }

  if (IsHeroSide(defender)) {
    const int heroId = ConfiguredId(defender);
    heroBearHurtCounter.GetOrAdd(defender->GroupId).GetOrAdd(heroId) += total;
    GetHeroShieldBearHurtCounter(defender->GroupId, heroId).GetOrAdd(shieldType) += shieldValue;
  }
}

void ArenaMgr::RecordCure(Handle<Battler> attacker, Handle<Battler> defender, double cureValue) {
  if (!attacker || !IsHeroSide(defender)) return;
  heroCureCounter.GetOrAdd(attacker->GroupId).GetOrAdd(ConfiguredId(attacker)) += cureValue;
}

void ArenaMgr::RecordKillBattler(Handle<Battler> attacker, Handle<Battler> defender) {
  if (!defender.As<Monster>()) return;
  ++monsterKilledCounter.GetOrAdd(defender->ID);
  if (!attacker.As<Hero>() && !attacker.As<Summon>()) return;
  ++heroKillCounter.GetOrAdd(CreditedId(attacker));
  KillingSpreeHandle();
}

}  // namespace darbi

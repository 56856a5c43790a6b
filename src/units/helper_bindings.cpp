#include "arena/arena_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/json/json.h"
#include "engine/script/module.h"
#include "ui/world/blood.h"
#include "units/bindings.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

ArenaMgr& RunningFight() { return Require(ArenaMgr::Instance(), "the fight"); }

/// The first unit of that hero or monster id.
Handle<Battler> FindBattler(int battlerId) {
  for (const Handle<Battler> unit : RunningFight().Battlers) {
    if (unit->ID == battlerId) return unit;
  }
  return nullptr;
}

int GetHeroCountByGroupId(int groupId) { return CountOf(RunningFight().LivingHeros(groupId)); }

std::string GetBattlerIds() {
  std::vector<std::string> keys;
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance()) {
    for (const Handle<Battler> unit : arena->Battlers) {
      const char* kind = unit.As<Hero>() ? "hero" : unit.As<Summon>() ? "summon" : "monster";
      std::string key = fmt::format("{}_{}", kind, unit->ID);
      if (!Contains(keys, key)) keys.push_back(std::move(key));
    }
  }
  return ToJsonText(keys);
}

/// An id that no unit has stands for a blank unit of group 254. It has no buffs of its own, and it is neither hero,
/// monster nor summon, which every team buff asks of the units that it covers: its list is empty.
std::string GetBattlerBuff(int battlerId) {
  const Handle<Battler> unit = FindBattler(battlerId);
  return fmt::format("[{}]", unit ? BuffMgr::GetBuffStr(*unit) : "");
}

std::string GetBattlerAttr(int battlerId) {
  OrderedMap<int, double> values;
  const Handle<Battler> unit = FindBattler(battlerId);
  for (int id = 1; unit && id < static_cast<int>(AttributeEnum::TANK_ENERGY); ++id) {
    const double value = unit->GetAttribute(static_cast<AttributeEnum>(id));
    if (value != 0) values.Set(id, value);
  }
  return ToJsonText(values);
}

void SetHeroBloodScale(int scale) {
  for (const auto& [group, heroes] : RunningFight().Heros) {
    for (const Handle<Hero> hero : heroes) hero->MyBlood->SetScale(scale);
  }
}

void AddBuff(int buffId) {
  Hero& hero = Require(Require(Leader::Instance(), "the leader").CurHero, "the controlled hero");
  BuffMgr::AddBuff(hero, hero, buffId);
}

void CameraGameOver1(std::function<void()> fn) {
  Require(CameraCtrl::Instance(), "the fight camera").GameOver1(std::move(fn));
}

}  // namespace

void BindUnitHelpers(script::Module& module) {
  module.Statics("Assets.NLua.Scripts.LuaUseKit")
      .Static("GetHeroCountByGroupId", GetHeroCountByGroupId)
      .Static("GetBattlerIds", GetBattlerIds)
      .Static("GetBattlerBuff", GetBattlerBuff)
      .Static("GetBattlerAttr", GetBattlerAttr)
      .Static("SetHeroBloodScale", SetHeroBloodScale)
      .Static("AddBuff", AddBuff)
      .Static("CameraGameOver1", CameraGameOver1);
}

}  // namespace darbi

/*
 * Attribute ids lead through one constant table to a reader, a writer and limits. Extra ids bypass
 * the table and go to the unit's extra data, and hit points have a writer of their own, because
 * shields, the display and buffs take part in it. `ChangeAttribute` works out a new value from the
 * old one, passes it to `SetAttribute`, then reads the attribute again to report what really
 * changed. Writing hit points or their maximum also raises buff events on the unit.
 */
#include "combat/attributes/attribute_util.h"

#include <array>
#include <limits>
#include <string>

#include "arena/arena_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/log.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/world/hurt_num_mgr.h"
#include "units/hero.h"

namespace darbi::AttributeUtil {
namespace {

using enum AttributeEnum;
using namespace BattlerDefine;

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

/// Where the value of one id is kept.
struct Storage {
  // Null for an id that cannot be read; `GetAttribute` tests this before the call.
  double (*read)(const Battler&) = nullptr;
  // Null for an id that takes no plain write, such as TAKEOFFHP, which can only be read.
  void (*write)(Battler&, double) = nullptr;
};

// `SetAttribute` applies the limits just before it calls the writer, so neither hit points nor
// extra ids are held to them.
struct Attribute {
  std::string_view name;
  Storage storage;
  double lowest = -kUnlimited;
  double highest = kUnlimited;
};

// The member is a template argument because a lambda that captured it could not become a plain
// function pointer.
template <auto Member>
constexpr Storage kField{[](const Battler& unit) -> double { return unit.*Member; },
                         [](Battler& unit, double value) { unit.*Member = value; }};

// The setter gets a float, so a value read back may differ slightly from the double that was
// written.
template <auto Get, auto Set>
constexpr Storage kProperty{[](const Battler& unit) -> double { return (unit.*Get)(); },
                            [](Battler& unit, double value) { (unit.*Set)(static_cast<float>(value)); }};

template <int Slot>
constexpr Storage kBonus{[](const Battler& unit) -> double { return unit.GetExtraHurtValue(Slot); },
                         [](Battler& unit, double value) { unit.SetExtraHurtValue(Slot, static_cast<float>(value)); }};

template <int Slot>
constexpr Storage kReduction{
    [](const Battler& unit) -> double { return unit.GetSubHurtValue(Slot); },
    [](Battler& unit, double value) { unit.SetSubHurtValue(Slot, static_cast<float>(value)); }};

/// Reads all layers, but adds to the one of no buff: so a change by id counts the present shields twice, on purpose.
template <AttributeEnum Id>
constexpr Storage kShield{[](const Battler& unit) { return unit.ShieldHp(); },
                          [](Battler& unit, double value) { unit.ChangeShieldHp(value, Id, nullptr); }};

// The unit stands as both attacker and defender of the event.
void RaiseOn(Battler& unit, BuffEffectType event) { BuffMgr::OnTriggerBuff(unit, unit, event); }

// The new maximum is stored before the event, so whatever the event starts already reads it.
void WriteMaxHp(Battler& unit, double value) {
  unit.SetMaxHp(value);
  RaiseOn(unit, BuffEffectType::AddBuffWhenHpChanged);
}

// `value` is the finished result and `change` the step that led to it. With `change` at 0, no
// number is shown and no shield is used: the value is only capped at the maximum. Both closing
// events are raised even if the hit points stay the same.
void WriteHp(Battler& unit, double value, double change, bool isBreakShield) {
  const double old = unit.Hp();
  const double max = unit.MaxHp();
  // A heal at full health shows nothing and raises no heal event.
  if (change > 0 && old < max && (unit.IsHero() || unit.IsShowRevHp())) {
    // Heroes are set up before the display exists.
    if (const auto view = FightViewCtrl::Instance()) {
      // The number shown is the whole heal, not the part that fits: at 80 of 100, a heal of 30
      // shows 30 though only 20 is gained.
      view->ShowHurt(HurtNumMgr::NumStyleGreenColor, false, std::trunc(change), unit.Position());
    }
    // This event comes before the write, so the unit still has its old hit points here.
    RaiseOn(unit, BuffEffectType::AddBuffWhenAddHP);
  }
  const bool isShielded = change < 0 && unit.ShieldHp() > 0 && !isBreakShield;
  // With shields up, `value` is ignored and the old hit points lose what `DecShieldHp` returns. At
  // 80 with a loss of 50, an answer of 20 leaves 60, where `value` would have been 30.
  unit.SetHp(isShielded ? old - unit.DecShieldHp(-change) : std::min(value, max));
  RaiseOn(unit, BuffEffectType::AddBuffWhenHpChanged);
  RaiseOn(unit, BuffEffectType::AddOrEndBuffWhenHpChanged);
}

/// In the order of the ids, from 1.
constexpr std::array<Attribute, static_cast<size_t>(TANK_ENERGY)> kAttributes{{
    {"HP", {[](const Battler& unit) { return unit.Hp(); }}},  // Written by `WriteHp`.
    {"MAXHP", {[](const Battler& unit) { return unit.MaxHp(); }, WriteMaxHp}},
    {"ATTACK", kField<&Battler::Attack>},
    {"DEF", kField<&Battler::Def>},
    {"MOVESPD_VAL", kProperty<&Battler::MoveSpdVal, &Battler::SetMoveSpdVal>},
    {"TURNSPD", kField<&Battler::TurnSpeed>},
    {"ATKSPD", kProperty<&Battler::AtkSpeed, &Battler::SetAtkSpeed>},
    {"MINUSCD", kField<&Battler::MinusCd>, -kUnlimited, 0.99f},
    {"CRIT", kField<&Battler::Crit>},
    {"CRITODD", kField<&Battler::CritOdd>, -kUnlimited, 1},
    {"EXTRAGOLD", kField<&Battler::ExtraGold>},
    {"EXTRAHP", kField<&Battler::ExtraHp>, -1},
    {"SHIELDHP", kShield<SHIELDHP>},
    {"SUBHURT", kField<&Battler::SubHurt>, -1},
    {"MOVESPD_PCT", kProperty<&Battler::MoveSpdPct, &Battler::SetMoveSpdPct>},
    {"EXTRAHURT", kField<&Battler::ExtraHurt>},
    {"DODGE", kField<&Battler::Dodge>},
    {"ATKPERCENT", kField<&Battler::AtkPercent>},
    {"HPPERCENT", kField<&Battler::HpPercent>},
    {"EQUIPATKPERCENT", kField<&Battler::EquipAtkPercent>},
    {"EQUIPHPPERCENT", kField<&Battler::EquipHpPercent>},
    {"ATKEXTRAHURT", kField<&Battler::AtkExtraHurt>},
    {"ATKDEFHURT", kField<&Battler::AtkDefHurt>},
    {"SKILLEXTRAHURT", kField<&Battler::SkillExtraHurt>},
    {"SKILLDEFHURT", kField<&Battler::SkillDefHurt>},
    {"DEFCRIT", kField<&Battler::DefCrit>},
    {"ENERGY", kField<&Battler::CurEnergy>},
    {"TENACITY", kField<&Battler::Tenactity>},
    {"TAKEOFFHP", {[](const Battler& unit) { return unit.TakeOffHp(); }}},
    {"NORMALSHIELHP", kShield<NORMALSHIELHP>},
    {"SKILLSHIELHP", kShield<SKILLSHIELHP>},
    {"DEF_FROM_SOL", kReduction<SubHurtTypeFromSolider>},
    {"DEF_FROM_ELITE", kReduction<SubHurtTypeFromELite>},
    {"DEF_FROM_BOSS", kReduction<SubHurtTypeFromBoss>},
    {"DEF_FROM_HERO", kReduction<SubHurtTypeFromHero>},
    {"DEF_FROM_SUMMON", kReduction<SubHurtTypeFromSummon>},
    {"SHIELD_UP", kProperty<&Battler::ShieldUpValue, &Battler::SetShieldUpValue>},
    {"DEFCRIT_VALUE", kField<&Battler::DeCritValue>},
    {"EXTRAHURT_SOL", kBonus<ExtraHurtToSolider>},
    {"EXTRAHURT_ELITE", kBonus<ExtraHurtToELite>},
    {"EXTRAHURT_BOSS", kBonus<ExtraHurtToBoss>},
    {"EXTRAHURT_FIRE", kBonus<ExtraHurtInFireState>},
    {"EXTRAHURT_ICE", kBonus<ExtraHurtInIceState>},
    {"EXTRAHURT_SLOW", kBonus<ExtraHurtInSlowState>},
    {"ATKEXTRAHURT_R", kBonus<ExtraHurtFromNormalAtk>},
    {"ATKDEFHURT_R", kReduction<SubHurtTypeNormalAtk>},
    {"SKILLEXTRAHURT_R", kBonus<ExtraHurtFromSkillAtk>},
    {"SKILLDEFHURT_R", kReduction<SubHurtTypeSkillAtk>},
    {"EXTRAHURT_R", kBonus<ExtraHurtFromAllAtk>},
    {"DEFHURT_R", kReduction<SubHurtTypeAllAtk>},
    {"PVP_SKILL_EXTRA_HURT", kBonus<ExtraHurtFromSkillAtkPvp>},
    {"PVP_SKILL_DEF_HURT", kReduction<SubHurtTypeSkillAtkPvp>},
    {"PVP_ATK_EXTRA_HURT", kBonus<ExtraHurtFromNormalAtkPvp>},
    {"PVP_ATK_DEF_HURT", kReduction<SubHurtTypeNormalAtkPvp>},
    {"PVP_EXTRA_HURT", kBonus<ExtraHurtFromAllAtkPvp>},
    {"PVP_DEF_HURT", kReduction<SubHurtTypeAllAtkPvp>},
    {"PARRY_ODD", kField<&Battler::ParryOdd>},
    {"PARRY_VALUE", kField<&Battler::ParryValue>},
    {"CRIT2_ODD", kField<&Battler::Crit2Odd>},
    {"CRIT2_VALUE", kField<&Battler::Crit2Value>},
    {"HERO_EXTRA_HURT", kBonus<ExtraHurtToHero>},
    {"SHIELD_EXTRA_HURT", kBonus<ExtraHurtToShield>},
    {"TANK_ENERGY"},
}};

const Attribute* Find(AttributeEnum id) {
  // Ids start at 1 and the array at 0, hence the minus 1. The range test must come first, or an
  // unknown id would index outside the array.
  return id >= HP && id <= TANK_ENERGY ? &kAttributes[static_cast<size_t>(id) - 1] : nullptr;
}

bool IsExtra(AttributeEnum id) { return static_cast<int>(id) >= ExtraAttrIdIndex; }

// An id with a row but no usable storage, such as TANK_ENERGY, is logged by name; one without a
// row is logged by number.
void LogMissing(AttributeEnum id) {
  const Attribute* attribute = Find(id);
  LogMissingAttribute(attribute ? std::string(attribute->name) : std::to_string(static_cast<int>(id)));
}

// Whether `ChangeAttribute` may leave a result below 0. The last condition depends on the mode and
// the unit alone, so for a hero in that mode it covers every id.
bool MayBeNegative(const Battler& unit, AttributeEnum id) {
  return id == EXTRAHP || id == SUBHURT || id == DEFCRIT || (ArenaMgr::IsUsingNewBloosMode() && unit.IsHero());
}

}  // namespace

void LogMissingAttribute(std::string_view attribute) { Log::Error("未找到属性 ： {}", attribute); }

double GetAttribute(const Battler& battler, AttributeEnum attType) {
  // Extra ids have to be sorted out first, since they need no row in the table.
  if (IsExtra(attType)) return battler.GetExtraAttrData(static_cast<int>(attType));
  const Attribute* attribute = Find(attType);
  if (attribute && attribute->storage.read) return attribute->storage.read(battler);
  LogMissing(attType);
  return 0;
}

// A group with no living heroes sums to 0. An id that cannot be read logs its error once for each
// hero.
double GetAttributeByHeros(const Battler& battler, AttributeEnum attType) {
  double sum = 0;
  for (const Handle<darbi::Hero> hero : ArenaMgr::Instance()->LivingHeros(battler.GroupId)) {
    sum += GetAttribute(*hero, attType);
  }
  return sum;
}

// The order of the cases matters: the HP row has no writer, so without its own branch a write to
// HP would end in the error log.
void SetAttribute(Battler& battler, AttributeEnum attType, double val, double changeVal, bool isBreakShield) {
  const Attribute* attribute = Find(attType);
  if (IsExtra(attType)) {
    battler.SetExtraAttrData(static_cast<int>(attType), val);
  } else if (attType == HP) {
    WriteHp(battler, val, changeVal, isBreakShield);
  } else if (attribute && attribute->storage.write) {
    // For example, 1.2 written to MINUSCD is stored as 0.99, and -3 written to EXTRAHP as -1.
    attribute->storage.write(battler, Math::Clamp(val, attribute->lowest, attribute->highest));
  } else {
    LogMissing(attType);
  }
}

// The answer comes from a second read and not from `val`, because limits, shields and the floor at
// 0 can all alter the result.
double ChangeAttribute(Battler& battler, AttributeEnum attType, double val, bool isBreakShield) {
  const bool isFactor = IsMultAttr(attType) || IsSubMultAttr(attType);
  // A factor of 0 could never be undone, so it changes nothing.
  if (isFactor && IsDoubleZero(val)) return 1;

  const double old = GetAttribute(battler, attType);
  // A factor is undone by the same number with its sign turned: 1 changed by 1.5 gives 1.5, and
  // then by -1.5 gives 1 again.
  double value = !isFactor ? old + val : val > 0 ? old * val : old / -val;
  // ATTACK at 10 changed by -15 becomes 0 and not -5, and the answer is then -10.
  if (value < 0 && !MayBeNegative(battler, attType)) value = 0;
  SetAttribute(battler, attType, value, val, isBreakShield);
  // Current hit points rise along with the maximum: 80 of 100 plus 50 gives 130 of 150. The
  // maximum has to be written first, or `WriteHp` would cap the gain at the old one. A lowered
  // maximum does not change the hit points here.
  if (attType == MAXHP && val > 0) ChangeAttribute(battler, HP, val, false);

  // MINUSCD at 0.9 changed by 0.2 stops at 0.99, so the answer is about 0.09.
  const double now = GetAttribute(battler, attType);
  if (!isFactor) return now - old;
  // An old value of 0 has no ratio, so the answer is 1, as for no change.
  return IsDoubleZero(old) ? 1 : now / old;
}

}  // namespace darbi::AttributeUtil

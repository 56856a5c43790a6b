/*
 * Works out a hit's damage from the attributes of both units and the count row's damage entry.
 * GetCountValue picks that entry by the defender's type: shares of hit points are returned at
 * once, while the other kinds go to DoNormalHurt for attack against defence and the critical hit,
 * then to ExtraOrSubHurt for the bonuses, the reductions, the second critical hit and the parry.
 * Each step takes the value that the last one left. Parameters and replacing expression rows sit
 * in one global FormulaSettings, which outlasts a fight. Random draws are taken in a fixed order,
 * so moving a step changes the results of later ones.
 */
#include <array>

#include "arena/arena_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/hits/count_mgr.h"
#include "combat/rules/expression_mgr.h"
#include "engine/math/random.h"
#include "foundation/config/records/skills.h"
#include "units/hero.h"

// Everything is computed in doubles, except where an `XFloat` takes part: there each result is rounded to a float.
namespace darbi {
namespace {

using enum AttributeEnum;

/// Floats on purpose, also where they scale a double.
constexpr float kPerMille = 0.001f;
/// The share of its attack that a hit deals when the defence is as high or higher.
constexpr float kScratch = 0.01f;

constexpr int kFinalExpression = 0;
constexpr int kLowestCritFactorCode = 101;

/// The places in a damage row, after the `DamageType`.
enum DamageEntry : int { kRatio = 1, kFlat, kWhose, kCap };

/// The values of `BuffConfig::Type` that attackers may have a bonus against.
enum WeakenedBy : int { kSlow = 4, kFire = 5, kIce = 9 };

// These are the indices that SetCountParam takes, in the order of the defaults below; moving one
// gives it another's value.
enum Parameter : size_t {
  kReductionFactor,
  kReductionOffset,
  kSecondCritBase,
  kParryBase,
  kParryFixedShare,
  kParryScaledShare,
  kParryHalfPoint
};

struct FormulaSettings {
  std::array<XFloat, CountMgr::MaxCountParamCount> parameters{0.5f, 0.5f, 1.3f, 1.0f, 0.3f, 0.7f, 1.0f};
  OrderedMap<int, AttributeCountDefine> expressions;
};

XFloat Param(Parameter index) { return Global<FormulaSettings>().parameters[index]; }

int Entry(const CountMgr::DamageRow& damage, int index, const CountConfig& countData) {
  if (index >= CountOf(damage)) Fail("CountConfig row {}: Damage: a row needs {} numbers", countData.ID, index + 1);
  return damage[static_cast<size_t>(index)];
}

/// What the rows registered in place of that term make of the value; none when there are none.
std::optional<double> ByExpression(int key, Battler& attacker, Battler& defender, double value) {
  const auto rows = CountMgr::GetCountExpressionDef(key);
  if (!rows) return std::nullopt;
  return ExpressionMgr::Instance().CalcExpression(rows->id, rows->count, attacker, defender, value);
}

double WithBonus(double value, const Battler& attacker, AttributeEnum bonus) {
  return value * (1 + attacker.GetAttribute(bonus));
}

/// Inclusive, unlike the first critical hit's. A chance of zero takes no draw.
bool Happens(double chance) { return !AttributeUtil::IsDoubleZero(chance) && chance >= Random::Value(); }

// Independent of the first critical hit, and not reported in isCrits. By default a CRIT2_VALUE of
// 0.2 makes 100 into 150, as 1.3 + 0.2 is 1.5. Replacing rows are looked up once the draw has
// succeeded.
double AfterSecondCrit(Battler& attacker, Battler& defender, double value) {
  if (!Happens(attacker.GetAttribute(CRIT2_ODD))) return value;
  if (const auto replaced = ByExpression(static_cast<int>(CRIT2_VALUE), attacker, defender, value)) return *replaced;
  return (value * (Param(kSecondCritBase) + attacker.GetAttribute(CRIT2_VALUE))).GetRawValue();
}

// By default a PARRY_VALUE of 1 gives a scaled share of 0.7 * 1 / (1 + 1) = 0.35, and 100 becomes
// 100 * (1 - 0.3 - 0.35) = 35; a PARRY_VALUE of 0 leaves 70. The replacing rows are keyed by
// PARRY_ODD.
double AfterParry(Battler& attacker, Battler& defender, double value) {
  if (!Happens(defender.GetAttribute(PARRY_ODD))) return value;
  if (const auto replaced = ByExpression(static_cast<int>(PARRY_ODD), attacker, defender, value)) return *replaced;
  const double strength = defender.GetAttribute(PARRY_VALUE);
  const XFloat divisor = strength + Param(kParryHalfPoint);
  const XFloat scaledShare =
      AttributeUtil::IsDoubleZero(divisor) ? XFloat(0) : Param(kParryScaledShare) * strength / divisor;
  return (value * (Param(kParryBase) - (Param(kParryFixedShare) + scaledShare))).GetRawValue();
}

double ShareOf(double hitPoints, int perMille) {
  return static_cast<float>(hitPoints * (static_cast<float>(perMille) * kPerMille));
}

}  // namespace

void CountMgr::SetCountParam(int index, float value) {
  At(Global<FormulaSettings>().parameters, index, "the damage formula's parameters") = value;
}

void CountMgr::SetCountExpression(int attrId, int id, int count) {
  Global<FormulaSettings>().expressions.Set(attrId, {id, count});
}

std::optional<AttributeCountDefine> CountMgr::GetCountExpressionDef(int attrId) {
  const AttributeCountDefine* rows = Global<FormulaSettings>().expressions.Find(attrId);
  return rows ? std::optional(*rows) : std::nullopt;
}

const CountMgr::DamageRow& CountMgr::DamageRowFor(const CountConfig& countData, const Battler& defender) {
  const DamageRow* row = countData.Damage.Find(defender.BattlerType);
  // Row 0 serves types without a row of their own. When a type's own row is there but empty, row 0
  // does not step in and the call raises.
  if (!row) row = countData.Damage.Find(0);
  if (!row || row->empty()) {
    Fail("CountConfig row {}: Damage: nothing for units of type {}", countData.ID, defender.BattlerType);
  }
  return *row;
}

double CountMgr::GetCountValue(Battler& attacker, Battler& defender, const CountConfig& countData, int& isCrits) {
  // Reset here, because the shares of hit points do not pass through the critical hit.
  isCrits = 0;
  // A row may do no damage at all; the hit's buffs still run on it.
  if (countData.Damage.empty()) return 0;
  const DamageRow& damage = DamageRowFor(countData, defender);
  const auto entry = [&](int index) { return Entry(damage, index, countData); };

  switch (static_cast<DamageType>(entry(0))) {
    case DamageType::IgnoreDefence:
      return DoNormalHurt(attacker, defender, damage, countData, 0, isCrits);
    case DamageType::OfMaxHp: {
      // The cap is in per mille of the attacker's attack. For {4, 100, 0, 0, 2000}, a defender
      // with 50000 maximum hit points and an attack of 1000, the share is 5000 and the cap brings
      // it to 2000. The row needs all five numbers; a cap of 0 or less means none.
      const int cap = entry(kCap);
      const double value = ShareOf((entry(kWhose) == 1 ? attacker : defender).MaxHp(), entry(kRatio));
      return cap > 0 ? std::min(value, attacker.GetAttribute(ATTACK) * cap * kPerMille) : value;
    }
    case DamageType::OfCurrentHp: {
      // The fourth number may be left out here, which means the defender's hit points.
      const bool isAttackers = CountOf(damage) > kWhose && entry(kWhose) == 1;
      return ShareOf((isAttackers ? attacker : defender).Hp(), entry(kRatio));
    }
    default:
      // BreakShields comes here too; its effect on shields is set in Hit::DealDamage. The defence
      // is cut to a whole number.
      return DoNormalHurt(attacker, defender, damage, countData, Truncate<int64_t>(defender.GetAttribute(DEF)),
                          isCrits);
  }
}

double CountMgr::DoNormalHurt(Battler& attacker, Battler& defender, const DamageRow& damage,
                              const CountConfig& countData, int64_t defence, int& isCrits) {
  const double attack = GetAttackType(countData.UseTeamAttack, attacker);
  const auto armour = static_cast<double>(defence);
  // Attack 1000, defence 400, ratio 1500 and flat 20 give 600 * 1.5 + 20 = 920. With a defence of
  // 1000 or more the value is 10, and ratio and flat are left out.
  double value = attack * kScratch;
  if (attack > armour) {
    value = (attack - armour) * Entry(damage, kRatio, countData) * kPerMille + Entry(damage, kFlat, countData);
  }
  value = GetCritValue(countData.IsCrit, value, attacker, defender, isCrits, countData.CriticalEffect_Single);
  return ExtraOrSubHurt(attacker, defender, value, countData);
}

double CountMgr::GetAttackType(int useTeamAttack, const Battler& attacker) const {
  double attack = attacker.GetAttribute(ATTACK);
  if (useTeamAttack != 1) return attack;
  // The attacker's own attack is already in, tank or not; other tanks add nothing.
  for (const Handle<Hero>& hero : ArenaMgr::Instance()->LivingHeros(attacker.GroupId)) {
    if (hero && hero != &attacker && !hero->IsTank()) attack += hero->GetAttribute(ATTACK);
  }
  return attack;
}

double CountMgr::GetCritValue(int isCrit, double value, Battler& attacker, Battler& defender, int& isCrits,
                              int criticalEffect) {
  isCrits = 0;
  if (isCrit != 1) return value;
  const float chance =
      static_cast<float>(attacker.GetAttribute(CRITODD)) - static_cast<float>(defender.GetAttribute(DEFCRIT));
  // No draw is taken when the chance is 0 or less.
  if (!(chance > 0 && chance > Random::Value())) return value;
  defender.GetEffect(criticalEffect, true);
  isCrits = 1;
  BuffMgr::OnTriggerBuff(attacker, defender, BuffEffectType::CritAddBuff);
  // Read after CritAddBuff has run, so a change it makes to these attributes counts for this hit.
  // With CRIT 2 and DEFCRIT_VALUE 0.8, 100 becomes 160.
  return attacker.GetAttribute(CRIT) * defender.GetAttribute(DEFCRIT_VALUE) * value;
}

double CountMgr::GetCritValue(int isCrit, double value) {
  // A lower code asks for a draw against units. Without them the value stays, as for a row that cannot crit.
  return isCrit >= kLowestCritFactorCode ? isCrit * value : value;
}

double CountMgr::GetSubHurtValue(Battler& attacker, Battler& defender, double value, AttributeEnum attrId) const {
  if (const auto replaced = ByExpression(static_cast<int>(attrId), attacker, defender, value)) return *replaced;
  // Each step is rounded to a float, as the parameters' protected arithmetic does, in plain floats: this runs several
  // times a hit, and a protected result costs a new mask.
  const auto divisor = static_cast<float>(Param(kReductionOffset).GetRawValue() + defender.GetAttribute(attrId));
  if (AttributeUtil::IsDoubleZero(divisor)) return value;
  return static_cast<float>(value * Param(kReductionFactor).GetRawValue()) / divisor;
}

double CountMgr::ExtraOrSubHurt(Battler& attacker, Battler& defender, double value,
                                const CountConfig& countData) const {
  const bool isAttack = countData.Type == CountType::NormalAttack;
  const bool isSkill = countData.Type == CountType::Skill;
  const auto raise = [&](AttributeEnum bonus) { value = WithBonus(value, attacker, bonus); };
  const auto reduce = [&](AttributeEnum reduction) { value = GetSubHurtValue(attacker, defender, value, reduction); };

  const double extra = attacker.GetAttribute(EXTRAHURT);
  // EXTRAHURT is a whole factor, neutral at 1, while the bonuses that raise applies are neutral at
  // 0. With EXTRAHURT 1.2 and EXTRAHURT_R 0.1, 100 becomes 120 + 12 = 132.
  value = extra * value + extra * value * attacker.GetAttribute(EXTRAHURT_R);
  if (isAttack || isSkill) {
    raise(isAttack ? ATKEXTRAHURT : SKILLEXTRAHURT);
    raise(isAttack ? ATKEXTRAHURT_R : SKILLEXTRAHURT_R);
  }
  value = ExtraHurtByDefenderType(attacker, defender, value);
  value = ExtraHurtByDefenderState(attacker, defender, value);
  if (defender.IsHero()) raise(HERO_EXTRA_HURT);
  if (defender.ShieldType() != Battler::ShieldTypeNone) raise(SHIELD_EXTRA_HURT);

  // A plain factor, not the curve of reduce: 1 changes nothing, and 0 leaves nothing of the value.
  value *= defender.GetAttribute(SUBHURT);
  reduce(DEFHURT_R);
  if (isAttack || isSkill) {
    reduce(isAttack ? ATKDEFHURT : SKILLDEFHURT);
    reduce(isAttack ? ATKDEFHURT_R : SKILLDEFHURT_R);
  }
  value = SubHurtByAttackerType(attacker, defender, value);

  if (_isPvp) {
    raise(PVP_EXTRA_HURT);
    if (isAttack || isSkill) raise(isAttack ? PVP_ATK_EXTRA_HURT : PVP_SKILL_EXTRA_HURT);
    reduce(PVP_DEF_HURT);
    if (isAttack || isSkill) reduce(isAttack ? PVP_ATK_DEF_HURT : PVP_SKILL_DEF_HURT);
  }

  value = AfterSecondCrit(attacker, defender, value);
  value = AfterParry(attacker, defender, value);
  // Shares of hit points return from GetCountValue without coming here, so the final expression
  // does not touch them.
  return ByExpression(kFinalExpression, attacker, defender, value).value_or(value);
}

double CountMgr::ExtraHurtByDefenderType(const Battler& attacker, const Battler& defender, double value) const {
  switch (defender.BattlerType) {
    case BattlerDefine::LittleMonster:
      return WithBonus(value, attacker, EXTRAHURT_SOL);
    case BattlerDefine::Boss:
      return WithBonus(value, attacker, EXTRAHURT_BOSS);
    case BattlerDefine::MidMonster:
      return WithBonus(value, attacker, EXTRAHURT_ELITE);
    default:
      return value;
  }
}

// The states are tested apart, so their bonuses multiply: 0.2 for ice and 0.5 for fire make 1.2 *
// 1.5 = 1.8 times the value.
double CountMgr::ExtraHurtByDefenderState(const Battler& attacker, const Battler& defender, double value) const {
  if (BuffMgr::HoldsBuffOfType(defender, kIce)) value = WithBonus(value, attacker, EXTRAHURT_ICE);
  if (BuffMgr::HoldsBuffOfType(defender, kSlow)) value = WithBonus(value, attacker, EXTRAHURT_SLOW);
  if (BuffMgr::HoldsBuffOfType(defender, kFire)) value = WithBonus(value, attacker, EXTRAHURT_FIRE);
  return value;
}

double CountMgr::SubHurtByAttackerType(Battler& attacker, Battler& defender, double value) const {
  // The attribute chosen here is also the key under which GetSubHurtValue looks for replacing
  // rows.
  switch (attacker.BattlerType) {
    case BattlerDefine::LittleMonster:
      return GetSubHurtValue(attacker, defender, value, DEF_FROM_SOL);
    case BattlerDefine::Boss:
      return GetSubHurtValue(attacker, defender, value, DEF_FROM_BOSS);
    case BattlerDefine::MidMonster:
      return GetSubHurtValue(attacker, defender, value, DEF_FROM_ELITE);
    case BattlerDefine::Hero:
      return GetSubHurtValue(attacker, defender, value, DEF_FROM_HERO);
    case BattlerDefine::Summon:
      return GetSubHurtValue(attacker, defender, value, DEF_FROM_SUMMON);
    default:
      return value;
  }
}

}  // namespace darbi

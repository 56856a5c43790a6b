// `ExtraHurt`, the attacker's damage bonus: [mode, the mode's values...].
#include <optional>

#include "combat/attributes/attribute_util.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/rules/expression_mgr.h"
#include "foundation/toolkits/positions.h"
#include "services/player/player.h"

namespace darbi {
namespace {

/// A ratio of 999999 stands for a kill: the hit deals the defender's hit points and one more.
bool IsDeadRatio(float ratio) {
  constexpr int kDeadRatio = 999999;
  return Truncate(ratio) == kDeadRatio;
}

/// Unless it says otherwise, a mode's first value is a ratio, and the mode weighs it.
enum class Mode {
  ByOwnLostHp = 1,
  ByCloseness = 2,
  /// [ratio, buff `Type`...]
  AgainstBuffTypes = 3,
  /// [a shield attribute or any other, ratio]
  AgainstAttribute = 4,
  ByDistance = 5,
  ByVictimLostHp = 6,
  AtFullHp = 7,
  /// [ratio, hit type]
  OnHitType = 8,
  /// [ratio, hit type]
  OnLoneVictim = 9,
  /// [battler type, ratio]
  AgainstBattlerType = 10,
  /// [hit type or 0, ratio to divide among the victims, least ratio]
  SpreadOverVictims = 11,
  /// [ratio, most victims that count]
  ByVictimCount = 13,
  ByVictimHp = 14,
  ByOwnHp = 15,
  /// [ratio, the server's factor, hit type or -1]
  ByServerFactor = 16,
  AgainstUnhurt = 17,
  /// See `PassesComposite`.
  Composite = 18,
  /// [first row, row count]: the result is the new damage.
  Expression = 99,
};

/// None when the mode's condition fails.
using Weight = std::optional<double>;

Weight When(bool condition, double weight = 1) { return condition ? Weight(weight) : std::nullopt; }

template <class Real>
Real Ratio(Real part, Real whole) {
  return AttributeUtil::IsDoubleZero(whole) ? 0 : part / whole;
}

double HpRatio(const Battler& battler) { return Ratio(battler.Hp(), battler.MaxHp()); }

/// The maximum is rounded to a float on purpose.
double OwnLostRatio(const Battler& battler) {
  return Ratio<double>(battler.TakeOffHp(), static_cast<float>(battler.MaxHp()));
}

float Distance(const BuffEvent& event) {
  return ToolKits::GetDistanceWithoutY(event.attacker->Position(), event.defender->Position());
}

bool IsHitType(const BuffEvent& event, int countType) {
  return event.args.countData && event.args.countData->Type == countType;
}

bool VictimHoldsOneOf(const BuffEvent& event, int first, int count) {
  return event.data.AnyOf(first, count, [&](int type) { return BuffMgr::HoldsBuffOfType(*event.defender, type); });
}

bool HasAttribute(const Battler& battler, AttributeEnum attribute) {
  switch (attribute) {
    case AttributeEnum::SKILLSHIELHP:
      return battler.ShieldType() == Battler::ShieldTypeSkill;
    case AttributeEnum::NORMALSHIELHP:
      return battler.ShieldType() == Battler::ShieldTypeNormal;
    case AttributeEnum::SHIELDHP:
      return battler.ShieldType() == Battler::ShieldTypeAll;
    default:
      return battler.GetAttribute(attribute) > 0;
  }
}

/// [ratio, hit type or -1, whose hit points (0 the attacker's), 1 at least or 2 at most, their ratio], and then three
/// lists, each after its length: buff `Type`s of which the victim needs one, battler types that it must not be, and
/// battler types of which it must be one. An empty list asks nothing.
bool PassesComposite(const BuffEvent& event) {
  const EffectData& data = event.data;
  const int countType = data.Whole(2);
  if (countType >= 0 && event.args.countData && !IsHitType(event, countType)) return false;

  const double hpRatio = HpRatio(data.Whole(3) == 0 ? *event.attacker : *event.defender);
  if ((data.Whole(4) == 1 && hpRatio < data[5]) || (data.Whole(4) == 2 && hpRatio > data[5])) return false;

  const int buffTypes = data.Whole(6);
  if (buffTypes != 0 && !VictimHoldsOneOf(event, 7, buffTypes)) return false;

  const auto isVictimType = [&](int type) { return event.defender->BattlerType == type; };
  const int64_t excludedAt = int64_t{7} + buffTypes;
  const int excluded = data.Whole(excludedAt);
  if (data.AnyOf(excludedAt + 1, excluded, isVictimType)) return false;

  const int64_t requiredAt = excludedAt + 1 + excluded;
  const int required = data.Whole(requiredAt);
  return required == 0 || data.AnyOf(requiredAt + 1, required, isVictimType);
}

Weight WeightOf(Mode mode, const BuffEvent& event) {
  const EffectData& data = event.data;
  const Battler& attacker = *event.attacker;
  const Battler& victim = *event.defender;
  const auto* victims = event.args.battlers;
  switch (mode) {
    case Mode::ByOwnLostHp:
      return OwnLostRatio(attacker);
    case Mode::ByOwnHp:
      return std::max(1 - OwnLostRatio(attacker), 0.0);
    case Mode::AtFullHp:
      return When(attacker.Hp() == attacker.MaxHp());
    case Mode::ByVictimLostHp:
      return Ratio(victim.TakeOffHp(), victim.MaxHp());
    case Mode::ByVictimHp:
      return HpRatio(victim);
    case Mode::AgainstUnhurt:
      return When(AttributeUtil::IsDoubleZero(victim.TakeOffHp()));
    case Mode::ByCloseness: {
      const float reach = attacker.AttackDistance;
      return Ratio(std::max(reach - Distance(event), 0.0f), reach);
    }
    case Mode::ByDistance:
      return Distance(event);
    case Mode::AgainstBuffTypes:
      return When(VictimHoldsOneOf(event, 2, data.Size() - 2));
    case Mode::AgainstAttribute:
      return When(HasAttribute(victim, data.As<AttributeEnum>(1)));
    case Mode::AgainstBattlerType:
      return When(victim.BattlerType == data.Whole(1));
    case Mode::OnHitType:
      return When(IsHitType(event, data.Whole(2)));
    case Mode::OnLoneVictim:
      // It is the count row's own type that may be "any" here, not the buff's.
      return When(victims && victims->size() <= 1 &&
                  (IsHitType(event, data.Whole(2)) || IsHitType(event, kAnyCountType)));
    case Mode::ByVictimCount:
      return victims ? Weight(std::min(data.Whole(2), CountOf(*victims))) : std::nullopt;
    case Mode::ByServerFactor:
      return When(data.Whole(3) < 0 || IsHitType(event, data.Whole(3)),
                  Player::Inst().Data.GetBuffExtraHurtData(data.Whole(2)));
    case Mode::Composite:
      return When(PassesComposite(event));
    default:
      return std::nullopt;
  }
}

/// The damage with one stack of the buff.
struct Raised {
  double amount;
  bool isLethal = false;
};

Raised Raise(const BuffEvent& event) {
  const EffectData& data = event.data;
  const double amount = event.amount;
  const auto mode = data.As<Mode>(0);
  if (mode == Mode::Expression) {
    return {
        ExpressionMgr::Instance().CalcExpression(data.Whole(1), data.Whole(2), event.attacker, event.defender, amount)};
  }
  if (mode == Mode::SpreadOverVictims) {
    const auto* victims = event.args.battlers;
    if (!victims || victims->empty() || (data.Whole(1) >= 1 && !IsHitType(event, data.Whole(1)))) return {amount};
    return {amount * (1 + std::max(data[2] / static_cast<float>(victims->size()), data[3]))};
  }

  const Weight weight = WeightOf(mode, event);
  if (!weight) return {amount};
  const float ratio = data[mode == Mode::AgainstAttribute || mode == Mode::AgainstBattlerType ? 2 : 1];
  if (IsDeadRatio(ratio)) return {event.defender->Hp() + 1, true};
  return {amount + ratio * *weight * amount};
}

struct ExtraHurt {
  /// Each further stack adds the same gain again. A kill stays a kill, also when it needed less than the hit had.
  static void OnEvent(const BuffEvent& event) {
    const Raised raised = Raise(event);
    const double stacked = raised.amount + (raised.amount - event.amount) * (event.buff.Count - 1.0);
    event.amount = raised.isLethal ? std::max(stacked, raised.amount) : stacked;
  }
};

constexpr BuffKind kKinds[] = {{.type = BuffEffectType::ExtraHurt, .onEvent = ExtraHurt::OnEvent}};

}  // namespace

std::span<const BuffKind> ExtraHurtKinds() { return kKinds; }

}  // namespace darbi

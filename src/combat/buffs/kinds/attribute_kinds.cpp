// The kinds that change numbers: hit points, attributes, shields and energy.
#include "arena/arena_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/rules/expression_mgr.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "services/player/player.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

double WithHealBonus(const Battler& battler, double heal) {
  return heal + heal * battler.GetAttribute(AttributeEnum::EXTRAHP);
}

/// [1 flat or 2 percent of the maximum, amount, interval]. Without an interval it heals at each add only.
struct AddHp {
  static void Apply(const BuffRun& run) {
    const int mode = run.data.Whole(0);
    const float amount = run.data[1];
    const float interval = run.data[2];
    if (run.buff.NextTime > 0 && !run.buff.IsNextTime()) return;
    run.ForWholeTeam([&](Battler& member) {
      double heal = 0;
      if (mode == 1) heal = amount;
      if (mode == 2) heal = XFloat(run.data.Percent(1)) * member.MaxHp();
      member.ChangeAttribute(run.buff.Attacker, AttributeEnum::HP, WithHealBonus(member, heal));
      SettleDeath(member);
    });
    if (interval > 0) run.buff.NextTime = Time::Now() + interval;
  }
};

/// [attribute, mode, value, 1 if it outlasts the buff, four values for modes 3 and 4, not 0 to go past shields].
/// The three shield kinds have the same row and the same `Apply`: it is the attribute that makes it a shield.
struct AddAttr {
  enum class Mode { Flat = 1, PercentOfBase, FromAttribute, Expression };

  /// The first three modes are in single precision.
  static double GetAddValue(const BuffRun& run, const Battler& battler) {
    const EffectData& data = run.data;
    switch (data.As<Mode>(1)) {
      case Mode::Flat:
        return data[2];
      case Mode::PercentOfBase:
        return XFloat(data.Percent(2)) * battler.GetBaseAttribute(data.As<AttributeEnum>(0));
      case Mode::FromAttribute: {
        // [base, attribute, factor, 1 for the caster's attribute or else the holder's]
        const Handle<Battler> source = data.Whole(7) == 1 ? run.buff.Attacker : run.buff.Defender;
        return data[4] + XFloat(data[6]) * (source ? source->GetAttribute(data.As<AttributeEnum>(5)) : 0);
      }
      case Mode::Expression:
        // [first row, row count]
        return ExpressionMgr::Instance().CalcExpression(data.Whole(4), data.Whole(5), run.buff.Attacker,
                                                        run.buff.Defender, std::span<const double>());
    }
    return 0;
  }

  static bool Outlasts(const EffectData& data) { return data.Whole(3) == 1; }

  /// All that the row's mode reads, so that a short row is told its whole length at once.
  static void NeedAll(const EffectData& data) {
    const auto mode = static_cast<Mode>(data.WholeOr(1, 0));
    data.Need(mode == Mode::FromAttribute ? 8 : mode == Mode::Expression ? 6 : 4);
  }

  static bool IsShield(AttributeEnum attribute) {
    using enum AttributeEnum;
    return attribute == SHIELDHP || attribute == NORMALSHIELHP || attribute == SKILLSHIELHP;
  }

  /// A `ChangeRecoverHpType` buff turns a heal into damage, which leaves at least one hit point.
  static double HealOrHarm(const Battler& battler, double heal) {
    if (heal <= 0 || !BuffMgr::HasEffectBuff(battler, BuffEffectType::ChangeRecoverHpType)) return heal;
    ShowBuffHurt(battler, heal);
    return battler.Hp() + battler.ShieldHp() - heal < 1 ? 1 - battler.Hp() - battler.ShieldHp() : -heal;
  }

  /// The entry goes first: changing hit points sets off other buffs, which may come back here.
  static void TakeBack(const BuffRun& run, Battler& battler, bool isBreakShield) {
    const double change = run.buff.AttrDict.GetOr(battler.Uid);
    if (run.buff.AttrDict.Remove(battler.Uid)) {
      battler.ChangeAttribute(run.buff.Attacker, run.data.As<AttributeEnum>(0), -change, isBreakShield);
    }
  }

  static void Change(const BuffRun& run, Battler& member, AttributeEnum attribute, double value) {
    Buff& buff = run.buff;
    const bool isBreakShield = run.data.WholeOr(8, 0) != 0;
    TakeBack(run, member, isBreakShield);
    if (!buff.IsInForce()) return;

    if (static_cast<BuffOverlayType>(buff.Config().OverlayType) == BuffOverlayType::Type2) value *= buff.Count;
    if (AttributeUtil::IsMultAttr(attribute)) value = 1 + value;
    if (AttributeUtil::IsSubMultAttr(attribute)) value = 1 - value;
    if (attribute == AttributeEnum::HP) value = HealOrHarm(member, WithHealBonus(member, value));
    const double change = member.ChangeAttribute(buff.Attacker, attribute, value, isBreakShield);
    buff.AttrDict.Set(member.Uid, change);
  }

  static void Apply(const BuffRun& run) {
    NeedAll(run.data);
    const auto attribute = run.data.As<AttributeEnum>(0);
    run.ForMembers([&](Battler& member) {
      const double value = GetAddValue(run, member);
      if (IsShield(attribute)) {
        member.ChangeShieldHp(value, attribute, run.buff);
        run.buff.AttrDict.Set(member.Uid, value);
        return;
      }
      Change(run, member, attribute, value);
      // Only now: between the undoing and the new change the unit may pass through 0 hit points.
      SettleDeath(member);
    });
  }

  static void Remove(const BuffRun& run) {
    NeedAll(run.data);
    if (Outlasts(run.data)) return;
    run.ForLeavers([&](Battler& leaver) {
      const bool wasAlive = !leaver.IsDead();
      TakeBack(run, leaver, false);
      if (wasAlive) SettleDeath(leaver);
    });
  }
};

/// The row of `AddAttr`. A layer that outlasts its buff stays until it is used up.
struct Shield {
  static void Remove(const BuffRun& run) {
    AddAttr::NeedAll(run.data);
    if (!AddAttr::Outlasts(run.data)) run.UnmarkLeavers([&](Battler& leaver) { leaver.ClearShieldHp(run.buff); });
  }
};

/// [change of the leader's energy]
struct ChangeEnergy {
  static void Apply(const BuffRun& run) { Leader::Instance()->ChangeEnergyNum(run.data[0]); }
};

/// A team's rule, not a member's: a member that leaves takes nothing with it, and only the buff's end lifts it.
struct ForbidAddEnergy {
  static void Apply(const BuffRun&) { Leader::Instance()->ForbidAddEnergy = true; }
  static void Remove(const BuffRun& run) {
    if (!run.unit) Leader::Instance()->ForbidAddEnergy = false;
  }
};

/// `Energy` and `TankEnergy`: [0 to fill the group's store, or 1 to raise its recovery while the buff lasts, or another
/// value to raise it for good at every run, amount]. The raise while the buff lasts belongs to the group: it is made
/// once however often the buff runs, stays when a member leaves, and its entry goes with its undoing, so that it is
/// undone once.
template <AttributeEnum Key>
struct GroupEnergy {
  static constexpr bool kIsTank = Key == AttributeEnum::TANK_ENERGY;
  static constexpr int kKey = static_cast<int>(Key);

  static const ArenaMgr::ByGroup<XFloat>& Capacities() {
    const ArenaMgr& arena = *ArenaMgr::Instance();
    return kIsTank ? arena.AllMechaGroupEnergy : arena.AllGroupEnergy;
  }

  /// Null for a group without a vehicle. A buff that reaches a group without the store, such as the monsters', is a
  /// row's fault: it is told, and the buff does nothing else.
  static GroupEnergyData* Store(const BuffRun& run, int group) {
    if (kIsTank && !Capacities().Contains(group)) return nullptr;
    PlayerData& player = Player::Inst().Data;
    GroupEnergyData* store = (kIsTank ? player.GroupMechaEnergyData : player.GroupEnergyData).Find(group);
    if (!store) NoEnergy(run, group);
    return store;
  }

  static void NoEnergy(const BuffRun& run, int group) {
    Log::Error("BuffConfig {}: EffectType {}: group {} has no {}", run.buff.Id, static_cast<int>(run.buff.EffectType()),
               group, kIsTank ? "mecha energy" : "team energy");
  }

  static bool LastsWithTheBuff(const EffectData& data) { return data.Whole(0) == 1; }

  static void Apply(const BuffRun& run) {
    const bool raisesRecovery = run.data.Whole(0) != 0;
    const float amount = run.data[1];
    const int group = run.UnitOrDefender().GroupId;
    GroupEnergyData* store = Store(run, group);
    if (!store) return;
    if (raisesRecovery) {
      if (LastsWithTheBuff(run.data) && run.buff.AttrDict.Find(kKey)) return;
      run.buff.AttrDict.Set(kKey, amount);
      store->recoverEnergy += amount;
    } else {
      const XFloat* capacity = Capacities().Find(group);
      if (!capacity) return NoEnergy(run, group);
      store->currentEnergy = std::min<float>(*capacity, store->currentEnergy + amount);
    }
  }

  static void Remove(const BuffRun& run) {
    const double* raised = run.buff.AttrDict.Find(kKey);
    if (run.unit || !LastsWithTheBuff(run.data) || !raised) return;
    GroupEnergyData* store = Store(run, run.UnitOrDefender().GroupId);
    if (!store) return;
    store->recoverEnergy -= *raised;
    run.buff.AttrDict.Remove(kKey);
  }
};
using TankEnergy = GroupEnergy<AttributeEnum::TANK_ENERGY>;
using Energy = GroupEnergy<AttributeEnum::ENERGY>;

constexpr BuffKind kKinds[] = {
    {BuffEffectType::AddHp, AddHp::Apply},
    {BuffEffectType::AddAttr, AddAttr::Apply, AddAttr::Remove},
    {BuffEffectType::Shield, AddAttr::Apply, Shield::Remove},
    {BuffEffectType::NormalShield, AddAttr::Apply, Shield::Remove},
    {BuffEffectType::SkillShield, AddAttr::Apply, Shield::Remove},
    // Only a mark, for `AddAttr`.
    {BuffEffectType::ChangeRecoverHpType},
    {BuffEffectType::ChangeEnergy, ChangeEnergy::Apply},
    {BuffEffectType::ForbidAddEnergy, ForbidAddEnergy::Apply, ForbidAddEnergy::Remove},
    {BuffEffectType::TankEnergy, TankEnergy::Apply, TankEnergy::Remove},
    {BuffEffectType::Energy, Energy::Apply, Energy::Remove},
};

}  // namespace

std::span<const BuffKind> AttributeKinds() { return kKinds; }

}  // namespace darbi

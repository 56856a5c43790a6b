// The kinds that keep watch on a clock, a count or a condition, and give or end other buffs by it.
#include "arena/spawning/spawn_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff_scope.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/rules/nesting.h"
#include "combat/skills/find_target_ctrl.h"
#include "engine/loop/time.h"
#include "foundation/config/config_data_mgr.h"

namespace darbi {
namespace {

using AttributeUtil::IsDoubleZero;

/// [`TriggerConfig` row, buff, most firings, whole seconds between them]. The buff's own passes do the rest.
struct Trigger {
  static void Apply(const BuffRun& run) {
    run.data.Need(4);
    const auto trigger = ConfigDataMgr::GetConfigData<TriggerConfig>(run.data.Whole(0));
    if (!trigger) return;
    run.buff.TriggerId = run.data.Whole(0);
    run.buff.TriggerBuffId = run.data.Whole(1);
    run.buff.TriggerMaxNum = run.data.Whole(2);
    run.buff.CheckTriggerTime = static_cast<float>(run.data.Whole(3));
    run.buff.TriggerCtrlType = static_cast<TriggerCtrl::TriggerCtrlType>(trigger->ConditionType);
  }
};

/// [interval, the buff that each member gives itself]
struct RepeatAddBuff {
  static void Apply(const BuffRun& run) {
    const float interval = run.data[0];
    const int buffId = run.data.Whole(1);
    bool wasGiven = false;
    run.ForMembers([&](Battler& member) { wasGiven |= BuffMgr::AddBuff(member, member, buffId); });
    if (wasGiven) run.buff.NextTime = Time::Now() + interval;
  }
};

/// [`FindTargetConfig` row, 0 fewer, 1 more or 2 exactly, count, buff]. It counts when it runs, and not in between.
struct AddOrEndBuffByTargetCount {
  static void Apply(const BuffRun& run) {
    const int searchId = run.data.Whole(0);
    if (searchId == 0) return;
    const int mode = run.data.Whole(1);
    const int threshold = run.data.Whole(2);
    const int buffId = run.data.Whole(3);
    if (!ConfigDataMgr::GetConfigData<FindTargetConfig>(searchId)) return;

    Battler& holder = *run.buff.Defender;
    Snapshot<Handle<Battler>> targets;
    FindTargetCtrl::FindTarget(searchId, holder.Object(), holder, targets);
    const int found = CountOf(targets);
    if ((mode == 0 && found < threshold) || (mode == 1 && found > threshold) || (mode == 2 && found == threshold)) {
      BuffMgr::AddBuff(run.buff.Attacker, holder, buffId);
    } else if (holder.BuffDict.Contains(buffId)) {
      BuffMgr::RemoveBuff(holder, buffId, true);
    }
  }
};

/// [buff, percent of the maximum hit points]: given each time that much has been lost.
struct Explode {
  static void OnEvent(const BuffEvent& event) {
    const int buffId = event.data.Whole(0);
    const float threshold = XFloat(event.data.Percent(1)) * event.defender->MaxHp();
    event.buff.HasHurtNum += event.amount;
    if (event.buff.HasHurtNum < threshold) return;
    BuffMgr::AddBuff(event.defender, *event.defender, buffId);
    event.buff.HasHurtNum = 0;
  }
};

/// Drops for damage taken: [0 hit points or else a fraction of the maximum, damage for each drop, drop group, 1 if only
/// once, a buff that loses a stack with each drop or -1]
struct TakeOffPercentHpDrop {
  static constexpr float kNearest = 1;
  static constexpr float kFarthest = 3;
  static constexpr float kFullCircle = 360;
  static constexpr int kNoBuff = -1;

  static void OnEvent(const BuffEvent& event) {
    Buff& buff = event.buff;
    Battler& victim = *event.defender;
    const double scale = event.data.Whole(0) != 0 ? victim.MaxHp() : 1;
    const float step = event.data[1];
    const int dropGroup = event.data.Whole(2);
    const bool isOnce = event.data.WholeOr(3, 0) == 1;
    const int spentBuff = event.data.WholeOr(4, kNoBuff);
    if (event.amount <= 0 || IsDoubleZero(step) || IsDoubleZero(scale)) return;

    const double total = buff.HasHurtNum + std::min(event.amount, victim.Hp());
    const int drops = Truncate(total / scale / step);
    buff.HasHurtNum = total - static_cast<float>(drops) * step * scale;
    for (int i = 0; i < drops && buff.IsInForce(); ++i) {
      SpawnMgr::Instance()->SpawnProp(dropGroup, victim.Position(), kNearest, kFarthest, 0, kFullCircle, 0);
      if (spentBuff != kNoBuff) BuffMgr::RemoveBuff(victim, spentBuff, false);
      if (!isOnce) continue;
      if (buff.IsInForce()) BuffMgr::RemoveBuff(victim, buff.Id, false);
      break;
    }
  }
};

/// Waits for another kind to come and go: [that kind, buff at its coming or 0, buff at its going]
struct EndBuffEffectAdd {
  static void Arm(const BuffRun& run) {
    const auto watched = run.data.As<BuffEffectType>(0);
    const int buffId = run.data.Whole(1);
    if (run.buff.DelayActive || !BuffMgr::HasEffectBuff(*run.unit, watched)) return;
    run.buff.DelayActive = true;
    if (buffId > 0) BuffMgr::AddBuff(run.buff.Attacker, *run.unit, buffId);
  }

  static void OnEvent(const BuffEvent& event) {
    const auto watched = event.data.As<BuffEffectType>(0);
    const int buffId = event.data.Whole(2);
    if (!event.buff.DelayActive || BuffMgr::HasEffectBuff(*event.defender, watched)) return;
    BuffMgr::RemoveBuff(*event.defender, event.buff.Id, false);
    BuffMgr::AddBuff(event.buff.Attacker, *event.defender, buffId);
  }
};

/// Keeps a buff at one stack for each step of lost hit points: [0 hit points or else a fraction of the maximum, step,
/// buff]. Its own `Count`, less one, remembers the number of steps that the buff now has: 0 once it has been taken
/// away, so that the same loss after a full heal gives it again.
struct AddBuffWhenHpChanged {
  static void OnEvent(const BuffEvent& event) {
    Battler& holder = *event.defender;
    const bool inFractions = event.data.Whole(0) != 0;
    const float step = event.data[1];
    const int buffId = event.data.Whole(2);
    if (IsDoubleZero(step)) return;

    const double lost = inFractions ? 1 - holder.Hp() / holder.MaxHp() : holder.TakeOffHp();
    const int steps = Truncate(lost / step);
    if (steps == 0) {
      event.buff.Count = 1;
      BuffMgr::RemoveBuff(holder, buffId, true);
    } else if (const int count = WrappingAdd(steps, 1); event.buff.Count != count) {
      event.buff.Count = count;
      BuffMgr::AddBuff(event.attacker, holder, buffId, nullptr, 0, steps);
    }
  }

  /// A team buff that it gave is undone, but stays in its table.
  static void Remove(const BuffRun& run) {
    const int buffId = run.data.Whole(2);
    const auto given = ConfigDataMgr::GetConfigData<BuffConfig>(buffId);
    if (!given || !run.buff.Defender) return;
    if (static_cast<TeamBuffType>(given->TeamBuffType) == TeamBuffType::One) {
      BuffMgr::RemoveBuff(*run.buff.Defender, buffId, true);
    } else if (Buff* teamBuff = BuffScope::Of(given->TeamBuffType, *run.buff.Defender).Find(buffId)) {
      // The two may name each other.
      if (const NestingGuard guard; guard) teamBuff->OnBuffRemoveLogic(nullptr);
    }
  }
};

/// Buffs that last while little is lost: [0 only gives, 1 only ends or 2 both, most hit points lost, buff...]
struct AddOrEndBuffWhenHpChanged {
  static void OnEvent(const BuffEvent& event) {
    Battler& holder = *event.defender;
    const int mode = event.data.Whole(0);
    const float mostLost = event.data[1];
    const bool gives = mode == 0 || mode == 2;
    const bool ends = mode == 1 || mode == 2;
    for (int i = 2; i < event.data.Size(); ++i) {
      const int buffId = event.data.Whole(i);
      if (BuffMgr::HasBuff(holder, buffId)) {
        if (ends && holder.TakeOffHp() > mostLost) BuffMgr::RemoveBuff(holder, buffId, true);
      } else if (gives && holder.TakeOffHp() <= mostLost) {
        BuffMgr::AddBuff(event.attacker, holder, buffId);
      }
    }
  }
};

constexpr BuffKind kKinds[] = {
    {BuffEffectType::Trigger, Trigger::Apply},
    {BuffEffectType::RepeatAddBuff, RepeatAddBuff::Apply},
    {BuffEffectType::AddOrEndBuffByTargetCount, AddOrEndBuffByTargetCount::Apply},
    {.type = BuffEffectType::Explode, .holder = Holder::Defender, .onEvent = Explode::OnEvent},
    {.type = BuffEffectType::TakeOffPercentHpDrop,
     .holder = Holder::Defender,
     .onEvent = TakeOffPercentHpDrop::OnEvent},
    {.type = BuffEffectType::EndBuffEffectAdd,
     .holder = Holder::Defender,
     .onEvent = EndBuffEffectAdd::OnEvent,
     .arm = EndBuffEffectAdd::Arm},
    {.type = BuffEffectType::AddBuffWhenHpChanged,
     .remove = AddBuffWhenHpChanged::Remove,
     .holder = Holder::Defender,
     .onEvent = AddBuffWhenHpChanged::OnEvent},
    {.type = BuffEffectType::AddOrEndBuffWhenHpChanged, .onEvent = AddOrEndBuffWhenHpChanged::OnEvent},
};

}  // namespace

std::span<const BuffKind> WatcherKinds() { return kKinds; }

}  // namespace darbi

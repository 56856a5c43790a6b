// Finding a unit's buffs, and telling them of events.
#include <fmt/ranges.h>

#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/buffs/buff_scope.h"
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/rules/nesting.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "units/hero.h"

namespace darbi {
namespace {

using TriggerCtrlType = TriggerCtrl::TriggerCtrlType;

/// One of the two ways in which a scope counts its buffs.
struct Index {
  // Selects the counter and has to agree with field; otherwise a key of one kind would be looked
  // up in the counts of the other, and buffs would be missed.
  bool byType;
  int BuffConfig::*field;
};
constexpr Index kByEffect{false, &BuffConfig::EffectType};
constexpr Index kByType{true, &BuffConfig::Type};

// Null is a scope without tables, such as a side when there is no arena, and counts as none.
bool Counts(const BuffMgr::Counter* counter, int key) { return counter && counter->GetOr(key) > 0; }

/// Appends the unit's own buffs with that key, and then its side's.
template <class List>
void Collect(const Battler& battler, Index index, int key, List& found) {
  // The unit's own buffs come first, and the callers that take only the front of the list rely on
  // that.
  for (const BuffScope& scope : {BuffScope::Own(battler), BuffScope::SideOf(battler)}) {
    // Skips the walk when the count is 0, so a buff that is in a table but not in the counters
    // would not be found.
    if (!Counts(scope.LookCounter(index.byType), key)) continue;
    scope.ForEach([&](Buff& buff) {
      // A monster answers to every buff of its side, fitting or not, on purpose.
      if (buff.Config().*index.field == key && (!scope.IsHeroGroup() || buff.IsFit(battler))) found.push_back(&buff);
    });
  }
}

/// Whether the unit's own buffs or its side's count any with that key. `Collect` finds none where this is false.
bool AnyCounted(const Battler& battler, Index index, int key) {
  // True is no promise: a hero group can count 1 buff of the key that does not fit this unit, and
  // then Collect still gives an empty list.
  return Counts(BuffScope::Own(battler).LookCounter(index.byType), key) ||
         Counts(BuffScope::SideOf(battler).LookCounter(index.byType), key);
}

/// The buffs of a kind that hear of an event, as they are at its start.
class Listeners : public Snapshot<OneLife<Buff>> {
 public:
  /// The unit whose buffs, and whose side's, hear of the event; null when there is no buff of its kind to hear of it.
  /// Most events have none, and are done with before any list is made.
  static Battler* HolderOf(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType) {
    const BuffKind* kind = FindBuffKind(effectType);
    if (!kind) return nullptr;
    Battler* holder = (kind->holder == Holder::Defender ? defender : attacker).Get();
    return holder && AnyCounted(*holder, kByEffect, static_cast<int>(effectType)) ? holder : nullptr;
  }

  Listeners(const Battler& holder, BuffEffectType effectType) {
    Collect(holder, kByEffect, static_cast<int>(effectType), *this);
    // An ending instance stays listed and counted until EndInstance takes it out, so it is dropped
    // here. The front is then the first buff in force.
    std::erase_if(*this, [](const OneLife<Buff>& buff) { return !buff->IsInForce(); });
  }
};

/// `PickItem` and `HeroDie` have one rule: the row lists the id, or lists nothing.
void FireTriggers(const Battler& battler, TriggerCtrlType condition, int id) {
  // Copied first, because DoTriggerBuff may end buffs that are still waiting; each one is tested
  // again at its turn.
  Snapshot<OneLife<Buff>> waiting;
  for (const auto& entry :
       BuffMgr::GetTriggerBuffByType(battler, static_cast<int>(BuffEffectType::Trigger), condition)) {
    waiting.emplace_back(entry.second);
  }
  for (const OneLife<Buff>& buff : waiting) {
    if (!buff || !buff->IsInForce() || !buff->Defender) continue;
    const auto trigger = ConfigDataMgr::GetConfigData<TriggerConfig>(buff->TriggerId);
    if (trigger && TriggerCtrl::Inst().Condition7(trigger->ConditionPapam, id) && buff->IsCheckTriggerTime()) {
      buff->DoTriggerBuff();
    }
  }
}

}  // namespace

// Events

void BuffMgr::OnTriggerBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType,
                            double& hurtNum, const BuffEventArgs& paramList) {
  const Battler* holder = Listeners::HolderOf(attacker, defender, effectType);
  if (!holder) return;
  const Listeners listeners(*holder, effectType);
  if (listeners.empty()) return;
  // Taken only once there is somebody to tell, so events without listeners do not add to the
  // nesting. Listeners may raise events themselves, and a guard that tests false ends the chain
  // here.
  const NestingGuard guard;
  if (!guard) return;
  // hurtNum goes by reference, so each listener works on the amount that those before it left. The
  // list was made beforehand, so each buff is tested again at its turn.
  for (const OneLife<Buff>& buff : listeners) {
    if (buff) buff->OnBuffTriggerLogic(attacker, defender, hurtNum, paramList);
  }
}

void BuffMgr::OnTriggerBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType,
                            const BuffEventArgs& paramList) {
  double noAmount = 0;
  OnTriggerBuff(attacker, defender, effectType, noAmount, paramList);
}

void BuffMgr::OnChangeHurtBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType,
                               double& hurtValue, const BuffEventArgs& paramList) {
  const Battler* holder = Listeners::HolderOf(attacker, defender, effectType);
  if (!holder) return;
  const Listeners listeners(*holder, effectType);
  // Only the first buff in force changes the value, however many there are, so a unit's own goes
  // before its side's.
  if (!listeners.empty()) listeners.front()->OnChangeHurtBuffLogic(attacker, defender, hurtValue, paramList);
}

void BuffMgr::OnActiveDelayBuffTrigger(Battler& defender, BuffEffectType effectType) {
  if (effectType != BuffEffectType::EndBuffEffectAdd) return;
  const Battler* holder = Listeners::HolderOf(defender, defender, effectType);
  if (!holder) return;
  const Listeners listeners(*holder, effectType);
  if (!listeners.empty()) ArmBuff(*listeners.front(), defender);
}

void BuffMgr::DoPickTriggerBuff(Battler& battler, int code) { FireTriggers(battler, TriggerCtrlType::PickItem, code); }

void BuffMgr::DoDieTriggerBuff(Battler& battler) { FireTriggers(battler, TriggerCtrlType::HeroDie, battler.ID); }

// Queries

bool BuffMgr::HasBuff(const Battler& battler, int buffId, int buffCount) {
  // The row is needed for its TeamBuffType, which names the one place to look in.
  const auto row = ConfigDataMgr::GetConfigData<BuffConfig>(buffId);
  if (!row) {
    Log::Error("HasBuff buffdata is not exist. id = {}", buffId);
    return false;
  }
  const Buff* buff = BuffScope::Of(row->TeamBuffType, battler).Find(buffId);
  // The stacks have to suffice as well: asked for 3, a Count of 2 gives false.
  return buff && buff->Count >= buffCount;
}

bool BuffMgr::HasEffectBuff(const Battler& battler, BuffEffectType buffEffectType) {
  // Reads the counters alone, which is quick but coarse: a hero group's buff counts even if it
  // does not fit this unit, and so does one that is just ending. HoldsBuffOfType does test the
  // fit.
  return hasEffectBuff(&battler.BuffCountDict, buffEffectType) ||
         hasEffectBuff(BuffScope::SideOf(battler).Look().byEffect, buffEffectType);
}

bool BuffMgr::hasEffectBuff(const Counter* counter, BuffEffectType effectType) {
  return Counts(counter, static_cast<int>(effectType));
}

bool BuffMgr::hasTypeBuff(const Counter* counter, int buffType) { return Counts(counter, buffType); }

std::vector<Handle<Buff>> BuffMgr::GetEffectBuffList(const Battler& battler, BuffEffectType effectType) {
  std::vector<Handle<Buff>> found;
  // Nothing is filtered by IsInForce here, unlike in Listeners, so an instance that is just ending
  // can be among them.
  Collect(battler, kByEffect, static_cast<int>(effectType), found);
  return found;
}

std::vector<Handle<Buff>> BuffMgr::GetBuffListByType(const Battler& battler, int buffType) {
  std::vector<Handle<Buff>> found;
  Collect(battler, kByType, buffType, found);
  return found;
}

bool BuffMgr::HoldsBuffOfType(const Battler& battler, int buffType) {
  // A count of 0 settles it without a list. Otherwise the buffs themselves are looked at, since a
  // counted one may not fit the unit.
  if (!AnyCounted(battler, kByType, buffType)) return false;
  Snapshot<Buff*> found;
  Collect(battler, kByType, buffType, found);
  return !found.empty();
}

Handle<Buff> BuffMgr::GetBuffByBuffId(const Battler& battler, int buffId, int seqId) {
  const Handle<Buff> own = GetBuffInBuffDict(&battler.BuffDict, buffId, seqId);
  return own ? own : GetBuffInBuffDict(BuffScope::SideOf(battler).Look().buffs, buffId, seqId);
}

Handle<Buff> BuffMgr::GetBuffInBuffDict(const BuffTable* dictionary, int buffId, int seqId) {
  const Handle<Buff> buff = dictionary ? dictionary->GetOr(buffId) : nullptr;
  // Id and Seq together name one instance: if buff 30 was held with Seq 7 and has come again with
  // 9, asking for 7 gives null.
  return buff && buff->Seq == seqId ? buff : nullptr;
}

BuffMgr::BuffTable BuffMgr::GetTriggerBuffByType(const Battler& battler, int effectType,
                                                 TriggerCtrlType triggerCtrlType) {
  // Here a summon goes with the monsters.
  const BuffScope side =
      dynamic_cast<const Hero*>(&battler) ? BuffScope::HeroGroup(battler.GroupId) : BuffScope::Monsters();
  BuffTable found;
  for (const BuffScope& scope : {BuffScope::Own(battler), side}) {
    scope.ForEach([&](Buff& buff) {
      // Neither the fit nor IsInForce is tested here; FireTriggers asks the latter itself.
      if (buff.Config().EffectType == effectType && buff.TriggerCtrlType == triggerCtrlType) found.Set(buff.Id, buff);
    });
  }
  return found;
}

std::string BuffMgr::GetBuffStr(const Battler& battler) {
  std::vector<int> ids;
  BuffScope::Own(battler).ForEach([&](const Buff& buff) { ids.push_back(buff.Id); });
  BuffScope::TeamOf(battler).ForEach([&](const Buff& buff) {
    if (buff.IsFit(battler)) ids.push_back(buff.Id);
  });
  // Ids 12 and 30 give 12,30 and no buffs give an empty string.
  return fmt::format("{}", fmt::join(ids, ","));
}

BuffMgr::BuffTable* BuffMgr::GetBuffDict(int teamBuffType, Battler& battler) {
  // Opens the place, so asking for a hero group's table can make an empty one. The pointer is null
  // without a place or an arena, and must not be kept across handlers, which may move the tables.
  return BuffScope::Of(teamBuffType, battler).Open().buffs;
}

BuffMgr::Counter* BuffMgr::GetBuffCountDict(int teamBuffType, Battler& battler) {
  return BuffScope::Of(teamBuffType, battler).Open().byEffect;
}

BuffMgr::Counter* BuffMgr::GetBuffTypeDict(int teamBuffType, Battler& battler) {
  return BuffScope::Of(teamBuffType, battler).Open().byType;
}

BuffMgr::BuffTable* BuffMgr::GetTeamBuffDict(const Battler& battler) { return BuffScope::TeamOf(battler).Open().buffs; }

}  // namespace darbi

// The table of all kinds, and a buff's way to the handlers of its own.
#include "combat/buffs/kinds/buff_kind.h"

#include <array>

#include "combat/rules/nesting.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

/// Every event of every hit asks it several times, mostly for kinds that no buff holds, so the kinds of the low
/// values sit in an array by value and only the few far ones (the energy kinds) in a map.
class KindTable {
 public:
  KindTable() {
    for (const auto family : {AttributeKinds(), ControlKinds(), SkillKinds(), LookKinds(), DamageKinds(),
                              ExtraHurtKinds(), ReactionKinds(), WatcherKinds()}) {
      for (const BuffKind& kind : family) {
        const auto value = static_cast<unsigned>(kind.type);
        if (value < _near.size()) {
          _near[value] = &kind;
        } else {
          _far.Set(kind.type, &kind);
        }
      }
    }
  }

  const BuffKind* Find(BuffEffectType type) const {
    const auto value = static_cast<unsigned>(type);
    return value < _near.size() ? _near[value] : _far.GetOr(type);
  }

 private:
  std::array<const BuffKind*, 64> _near{};
  OrderedMap<BuffEffectType, const BuffKind*> _far;
};

/// Thrown by `EffectData` and caught round its handler.
struct ShortRow : Error {
  explicit ShortRow(int64_t count) : Error("EffectData is too short"), needed(count) {}
  int64_t needed;
};

/// Runs one of the handlers of the buff's kind, if it has that one.
template <class Call, class... Fields>
void Run(Buff& buff, void (*BuffKind::*slot)(const Call&), Fields&&... fields) {
  const BuffKind* kind = buff.ConfigData ? FindBuffKind(buff.EffectType()) : nullptr;
  if (!kind || !(kind->*slot)) return;
  const Buff::Pin pin(buff);
  const ConfigRef<BuffConfig> row = buff.ConfigData;
  try {
    (kind->*slot)(Call{buff, EffectData(*row), fields...});
  } catch (const ShortRow& fault) {
    LogShortRow(*row, fault.needed);
  }
}

void RunEvent(Buff& buff, void (*BuffKind::*slot)(const BuffEvent&), Handle<Battler> attacker, Handle<Battler> defender,
              double& amount, const BuffEventArgs& args) {
  if (!buff.IsInForce()) return;
  const double before = amount;
  Run(buff, slot, attacker, defender, amount, args);
  // Negative damage would heal.
  if (amount != before && amount < 0) amount = 0;
}

}  // namespace

float EffectData::operator[](int64_t index) const {
  if (index < 0 || index >= Size()) throw ShortRow(index + 1);
  return _row.EffectData[index];
}

void LogShortRow(const BuffConfig& row, int64_t needed) {
  Log::Error("BuffConfig {}: EffectType {} needs {} values in EffectData, which has {}", row.ID, row.EffectType, needed,
             row.EffectData.size());
}

const BuffKind* FindBuffKind(BuffEffectType type) { return Global<KindTable>().Find(type); }

void Buff::OnBuffAddLogic(Handle<Battler> newBattler) {
  if (IsInForce()) Run(*this, &BuffKind::apply, newBattler);
}

void Buff::OnBuffRemoveLogic(Handle<Battler> removeBattler) { Run(*this, &BuffKind::remove, removeBattler); }

void Buff::OnBuffTriggerLogic(Handle<Battler> attacker, Handle<Battler> defender, double& hurtNum,
                              const BuffEventArgs& paramList) {
  RunEvent(*this, &BuffKind::onEvent, attacker, defender, hurtNum, paramList);
}

void Buff::OnChangeHurtBuffLogic(Handle<Battler> attacker, Handle<Battler> defender, double& hurtValue,
                                 const BuffEventArgs& args) {
  RunEvent(*this, &BuffKind::changeHurt, attacker, defender, hurtValue, args);
}

void ArmBuff(Buff& buff, Battler& holder) { Run(buff, &BuffKind::arm, Handle(holder)); }

int DrawPercent() { return Random::Range(0, 100); }

void SettleDeath(Battler& battler) {
  if (battler.IsDead() && !battler.HasDied() && !HitUnderWay::IsOn(battler)) battler.MyCtrl->DoDieSkill();
}

void ShowBuffHurt(const Battler& battler, double hurt) {
  constexpr int kNeutralStyle = 0;
  if (const Handle<FightViewCtrl> view = FightViewCtrl::Instance()) {
    view->ShowHurt(kNeutralStyle, false, hurt, battler.Position());
  }
}

}  // namespace darbi

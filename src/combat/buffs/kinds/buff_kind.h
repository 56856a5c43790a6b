#pragma once

#include <span>

#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "foundation/config/records/skills.h"
#include "units/battler.h"

// What the files of this folder share. Each holds one family of effect kinds: for every kind a struct of its name, with
// the meaning of its `EffectData` above it and its handlers inside, and at the end the family's table.
namespace darbi {

/// A row's `EffectData`. Reading past its end abandons the handler with an error line, so a handler reads all that it
/// needs before it changes anything.
class EffectData {
 public:
  explicit EffectData(const BuffConfig& row) : _row(row) {}

  float operator[](int64_t index) const;
  /// Ids, modes and counts drop their fraction.
  int Whole(int64_t index) const { return Truncate((*this)[index]); }
  int WholeOr(int index, int absent) const { return index < Size() ? Whole(index) : absent; }
  template <class Enum>
  Enum As(int index) const {
    return static_cast<Enum>(Whole(index));
  }
  /// A percentage as a factor, in single precision.
  float Percent(int index) const { return (*this)[index] * 0.01f; }
  int Size() const { return CountOf(_row.EffectData); }
  void Need(int count) const { (*this)[count - 1]; }

  /// Whether `test` holds for one of `count` whole values from `first` on.
  template <class Test>
  bool AnyOf(int64_t first, int count, Test test) const {
    for (int i = 0; i < count; ++i) {
      if (test(Whole(first + i))) return true;
    }
    return false;
  }

 private:
  const BuffConfig& _row;
};

/// One run of an apply or removal handler.
struct BuffRun {
  Buff& buff;
  EffectData data;
  /// The unit that has joined or is leaving; none for the whole team.
  Handle<Battler> unit;

  Battler& UnitOrDefender() const { return unit ? *unit : *buff.Defender; }

  /// Every living member, also in a run for a newcomer. A walk stops when the buff ends.
  template <class Visit>
  void ForWholeTeam(Visit visit) const {
    ForLiving(nullptr, visit);
  }
  /// The same; but in a run for one unit that unit alone, if it is a member.
  template <class Visit>
  void ForMembers(Visit visit) const {
    ForLiving(unit, visit);
  }
  /// For undoing: the leaving unit, member or not, or else every member, dead or alive.
  template <class Visit>
  void ForLeavers(Visit visit) const {
    if (unit) return visit(*unit);
    Snapshot<Handle<Battler>> members;
    buff.CollectMembers(members);
    for (const Handle<Battler>& member : members) {
      if (member) visit(*member);
    }
  }

  /// For what a unit gets once however often the handler runs: the members without a mark, which get one.
  template <class Visit>
  void MarkMembers(Visit visit) const {
    ForMembers([&](Battler& member) {
      if (buff.AttrDict.TryAdd(member.Uid, 1)) visit(member);
    });
  }
  /// The leavers with a mark or a value, which lose it.
  template <class Visit>
  void UnmarkLeavers(Visit visit) const {
    ForLeavers([&](Battler& leaver) {
      if (buff.AttrDict.Remove(leaver.Uid)) visit(leaver);
    });
  }

 private:
  template <class Visit>
  void ForLiving(Handle<Battler> only, Visit visit) const {
    const bool wasInForce = buff.IsInForce();
    Snapshot<Handle<Battler>> members;
    buff.CollectMembers(members);
    for (const Handle<Battler>& member : members) {
      if (wasInForce && !buff.IsInForce()) return;
      if (member && !member->IsDead() && (!only || member == only)) visit(*member);
    }
  }
};

/// One run of an event handler or a damage modifier.
struct BuffEvent {
  Buff& buff;
  EffectData data;
  Handle<Battler> attacker;
  Handle<Battler> defender;
  double& amount;
  const BuffEventArgs& args;
};

/// Whose buffs hear of a kind's event.
enum class Holder { Attacker, Defender };

/// All that one effect kind does. A handler that it lacks is null.
struct BuffKind {
  BuffEffectType type;
  /// At every add and re-add, at its ticks, when it loses a stack, and for a newcomer.
  void (*apply)(const BuffRun&) = nullptr;
  /// At its end, and for a unit that leaves it.
  void (*remove)(const BuffRun&) = nullptr;
  Holder holder = Holder::Attacker;
  /// On every buff of the kind.
  void (*onEvent)(const BuffEvent&) = nullptr;
  /// On the first buff of the kind only.
  void (*changeHurt)(const BuffEvent&) = nullptr;
  /// On the first buff of the kind, whenever its unit gets any buff.
  void (*arm)(const BuffRun&) = nullptr;
};

std::span<const BuffKind> AttributeKinds();
std::span<const BuffKind> ControlKinds();
std::span<const BuffKind> SkillKinds();
std::span<const BuffKind> LookKinds();
std::span<const BuffKind> DamageKinds();
std::span<const BuffKind> ExtraHurtKinds();
std::span<const BuffKind> ReactionKinds();
std::span<const BuffKind> WatcherKinds();

/// Null for a kind without handlers.
const BuffKind* FindBuffKind(BuffEffectType type);
void ArmBuff(Buff& buff, Battler& holder);
void LogShortRow(const BuffConfig& row, int64_t needed);

/// Whether the state is a debuff and the unit is proof against those.
bool RefusesState(const Battler& battler, int state);

/// A draw from 0 to 99. Some kinds compare it with `<` and some with `<=`, on purpose: the chances are tuned to that.
int DrawPercent();

/// Runs the death of a unit whose last hit points a buff has just taken, unless a hit on it is about to.
void SettleDeath(Battler& battler);
/// The neutral damage number over a unit.
void ShowBuffHurt(const Battler& battler, double hurt);

/// An entry of `EffectData` that names a hit's type and is satisfied by any.
inline constexpr int kAnyCountType = -1;

}  // namespace darbi

#pragma once

#include <vector>

#include "engine/base/handle.h"

namespace darbi {

class Battler;

/// The conditions and results of the `TriggerConfig` rows, which adjust drops and fire trigger buffs.
class TriggerCtrl {
 public:
  enum class TriggerCtrlType {
    None,
    ItemNum,
    NoRole,
    LessFriendNum,
    HeroNum,
    HeroDieNum,
    HpLess,
    PickItem,
    HeroDie,
    MonsterDie,
    HeroGenderNum,
    NotSteering,
  };

  static TriggerCtrl& Inst();

  /// Runs each [drop id, amount] entry through the triggers of its drop row, for the unit's group. Only the conditions
  /// on heroes need a unit.
  void Handle(darbi::Handle<Battler> battler, std::vector<std::vector<int>>& dropRandomList) const;

  /// Whether trigger buffs test that condition in every pass.
  bool ContainBuffTrigger(int key) const;
  bool HandleBuff(int key, const Battler& battler, const std::vector<int>& param) const;

  /// `PickItem`, `HeroDie` and `MonsterDie`: the list is empty or holds the id.
  bool Condition7(const std::vector<int>& param, int ItemId) const;
  bool Condition8(const std::vector<int>& param, int batterId) const { return Condition7(param, batterId); }
  bool Condition9(const std::vector<int>& param, int batterId) const { return Condition7(param, batterId); }
};

}  // namespace darbi

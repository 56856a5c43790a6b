#pragma once

#include "engine/base/containers.h"
#include "engine/base/handle.h"

namespace darbi {

class Battler;
enum class RoleStateEnum;

/// The states that buffs and a unit's own rules put on it. Each has a count of holders: it starts with the first and
/// ends with the last.
class BuffState {
 public:
  explicit BuffState(Handle<Battler> battler) : _battler(battler) {}

  /// While set, `SetState` and `RemoveState` do nothing.
  bool IsBlock = false;

  /// Forgets all holders, without any end event.
  void InitState();
  /// These count for the states that the `StateConfig` row contains as well, before the state itself.
  void SetState(RoleStateEnum state);
  void RemoveState(RoleStateEnum state);
  /// These count for the one state only.
  void AddState(RoleStateEnum state);
  void RemoveStateByID(RoleStateEnum state);
  bool IsState(RoleStateEnum state) const { return _roleStateDic.GetOr(static_cast<int>(state)) > 0; }

 private:
  OrderedMap<int, int> _roleStateDic;
  Handle<Battler> _battler;
};

}  // namespace darbi

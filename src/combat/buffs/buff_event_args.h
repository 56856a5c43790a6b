#pragma once

#include <vector>

#include "engine/base/handle.h"

namespace darbi {

class BaseBullet;
class Battler;
struct CountConfig;

/// What an event tells its buffs besides the two units and the amount. Each kind reads only what its event brings. The
/// pointers are borrowed for the call.
struct BuffEventArgs {
  /// The `Type` of the hit: for `CountAdd`, `ExtraCount` and `AgainstHurt`.
  int countType = 0;
  /// The hit's row: for `ExtraHurt`, `KillAdd`, `SeriousHurt`, `ChangeHurtByAtkType` and the two hit-back kinds.
  const CountConfig* countData = nullptr;
  /// For `ExtraCount`.
  Handle<BaseBullet> bullet = nullptr;
  /// All units that the hit's area found, for `ExtraHurt`; null for a hit without an area.
  const std::vector<Handle<Battler>>* battlers = nullptr;
  /// How far the unit was pushed, for `HitBackExtraHurt`.
  float distance = 0;
};

}  // namespace darbi

#pragma once

#include "engine/base/handle.h"
#include "foundation/config/record.h"

namespace darbi {
class Battler;
}

namespace darbi::ToolKits {

/// The [drop id, amount] rows that suit the player's progress and the heroes of the unit's group, as their triggers
/// leave them. The unit may be none as long as no row asks about heroes.
Rows<int> GetDropConfigIdByTrigger(Handle<Battler> battler, const Rows<XInt32>& dropConfigIds);

}  // namespace darbi::ToolKits

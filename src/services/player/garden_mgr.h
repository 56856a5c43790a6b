#pragma once

#include <vector>

namespace darbi {

enum class GardenEffectType { Buff = 1, ExtraEquipProp = 2, ExtraChipProp = 3, HeroUpgrade = 4, MallBuyCount1 = 5 };

/// Turns the plants of the player's garden into bonuses for the fight.
namespace GardenMgr {

/// Derives the effects from the plants. Changing the plants in place leaves them stale until this is called.
void ResetGardenEffects();

/// The sum of the plants' values of that type. For the two extra drops it is a probability.
float GetGardenAddition(GardenEffectType type);
/// The ids of the buffs that the plants give.
std::vector<int> GetGardenBuffList();

}  // namespace GardenMgr
}  // namespace darbi

/*
 * Turns plant levels into lists of values keyed by effect type, then answers queries from those
 * lists alone. The lists sit inside the player's own garden record, so the rebuild has to run
 * between a change of the plants and the next query.
 */
#include "services/player/garden_mgr.h"

#include <numeric>

#include "foundation/config/records/garden.h"
#include "foundation/toolkits/lookups.h"
#include "services/player/player.h"

namespace darbi::GardenMgr {
namespace {

GardenData& Garden() { return *Player::Inst().Data.Garden(); }

std::vector<float> ValuesOf(GardenEffectType type) { return Garden().effects.GetOr(static_cast<int>(type)); }

}  // namespace

void ResetGardenEffects() {
  GardenData& garden = Garden();
  garden.effects.Clear();
  for (const auto& [kind, level] : garden.plants) {
    const auto plant = ToolKits::GetGardenPlantByKeys(kind, level);
    // A plant without a config row, or whose effect lacks a type or a value, gives nothing; the
    // rest still count.
    if (!plant || plant->UpEffect.size() < 2) continue;
    // An effect of {2, 0.05} appends 0.05 under key 2. A second such plant adds its own entry, and
    // the sum becomes 0.1.
    garden.effects.GetOrAdd(Truncate(plant->UpEffect[0])).push_back(plant->UpEffect[1]);
  }
}

float GetGardenAddition(GardenEffectType type) {
  const std::vector<float> values = ValuesOf(type);
  return std::accumulate(values.begin(), values.end(), 0.0f);
}

std::vector<int> GetGardenBuffList() {
  std::vector<int> buffIds;
  for (const float value : ValuesOf(GardenEffectType::Buff)) buffIds.push_back(Truncate(value));
  return buffIds;
}

}  // namespace darbi::GardenMgr

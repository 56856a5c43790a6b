#pragma once

#include <string>

#include "foundation/config/config_data_mgr.h"

namespace darbi {

struct ToolConfig;

namespace ToolKits {

/// The kinds of inventory items.
enum class ToolType { Gold = 1, Diamond, Power, Exp, Chip, Gift, Material, Pay, Equip, Hero };

/// The first record in the table's order that has these values, or null.
ConfigRef<HeroConfig> GetHeroConfigByKeys(int id);
ConfigRef<HeroAttConfig> GetHeroAttrDataByKeys(int id, int starLv);
ConfigRef<HeroLevelConfig> GetHeroLevelDataByKeys(int id, int level);
ConfigRef<HeroStarConfig> GetHeroStarDataByKeys(int id, int level);
ConfigRef<GardenPlants> GetGardenPlantByKeys(int type, int lv);
/// Never null: raises, with the id, instead.
ConfigRef<HeroConfig> RequireHeroConfig(int id);

std::string GetRewardIconUrl(const ToolConfig& toolConfig);

}  // namespace ToolKits
}  // namespace darbi

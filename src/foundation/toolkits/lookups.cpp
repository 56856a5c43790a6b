/*
 * Finds config rows by their field values with a linear scan, and chooses the package for a
 * reward's icon. Each lookup hands First a table and a test; First stops at the first match and
 * answers null when there is none, which RequireHeroConfig turns into an error.
 */
#include "foundation/toolkits/lookups.h"

#include "foundation/config/records/garden.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "foundation/toolkits/texts.h"

namespace darbi::ToolKits {
namespace {

template <class T, class Matches>
ConfigRef<T> First(const ConfigTable<T>& table, Matches matches) {
  for (const auto& [id, row] : table) {
    // An entry without a row is passed over, since the test would dereference it.
    if (row && matches(*row)) return row;
  }
  return nullptr;
}

}  // namespace

ConfigRef<HeroConfig> GetHeroConfigByKeys(int id) {
  return First(ConfigDataMgr::HeroConfigDatas(), [&](const auto& row) { return row.ID == id; });
}

ConfigRef<HeroAttConfig> GetHeroAttrDataByKeys(int id, int starLv) {
  // Both values must match in one row: with rows (7, 1) and (7, 2), asking for 7 and 2 passes over
  // the first and answers the second.
  return First(ConfigDataMgr::HeroAttConfigDatas(),
               [&](const auto& row) { return row.ID == id && row.StarLvl == starLv; });
}

ConfigRef<HeroLevelConfig> GetHeroLevelDataByKeys(int id, int level) {
  return First(ConfigDataMgr::HeroLevelConfigDatas(),
               [&](const auto& row) { return row.ID == id && row.HeroLevel == level; });
}

ConfigRef<HeroStarConfig> GetHeroStarDataByKeys(int id, int level) {
  return First(ConfigDataMgr::HeroStarConfigDatas(),
               [&](const auto& row) { return row.ID == id && row.StarLv == level; });
}

ConfigRef<GardenPlants> GetGardenPlantByKeys(int type, int lv) {
  return First(ConfigDataMgr::GardenPlantsDatas(), [&](const auto& row) { return row.Type == type && row.Lv == lv; });
}

ConfigRef<HeroConfig> RequireHeroConfig(int id) {
  auto row = GetHeroConfigByKeys(id);
  if (!row) Fail("HeroConfig has no hero {}", id);
  return row;
}

std::string GetRewardIconUrl(const ToolConfig& toolConfig) {
  // ToolType counts from 1, so Equip is 9. A row of any other type takes its icon from the shop
  // package.
  const bool isEquip = toolConfig.Type == static_cast<int>(ToolType::Equip);
  return isEquip ? GetEquipIconUrl(toolConfig.Res) : GetShopIconUrl(toolConfig.Res);
}

}  // namespace darbi::ToolKits

/*
 * Builds an item's description, scaling a config number by the player's extra-damage factor when
 * the item names a factor type.
 */
#include "services/player/item_desc.h"

#include "engine/base/numeric.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/items.h"
#include "services/player/player.h"
#include "services/player/player_data.h"

namespace darbi {

std::string ToolKits::GetItemDescText(const ItemConfig& itemConfig) {
  std::string text = ConfigDataMgr::GetTextById(itemConfig.DescText);
  const std::vector<float>& bonus = itemConfig.DescType;
  if (bonus.empty()) return text;
  const float factor = Player::Inst().Data.GetBuffExtraHurtData(Truncate(bonus[0]));
  // DescType {3, 100} with a factor of 1.5 for type 3 shows 150; a lone {3} uses 1 as the base.
  return Text::Format(text, Truncate(factor * (bonus.size() > 1 ? bonus[1] : 1)));
}

}  // namespace darbi

#pragma once

#include <string>

namespace darbi {

struct ItemConfig;

namespace ToolKits {

/// The item's description in the current language, with the player's bonus filled in where the item asks for one.
std::string GetItemDescText(const ItemConfig& itemConfig);

}  // namespace ToolKits
}  // namespace darbi

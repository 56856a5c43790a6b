/*
 * Reads single entries of an item row by position. Missing effects and sounds fall back to 0,
 * while `Function` entries are mandatory and raise with the item's code; `HeroOf` looks up its
 * hero by the first of them.
 */
#include "projectiles/props/item_fields.h"

#include "foundation/config/records/items.h"
#include "foundation/toolkits/lookups.h"

namespace darbi {
namespace {

int EntryOrZero(const std::vector<int>& list, size_t index) { return index < list.size() ? list[index] : 0; }

}  // namespace

int EffectOf(const ItemConfig& item, ItemEffect which) { return EntryOrZero(item.Effect, static_cast<size_t>(which)); }

int SoundOf(const ItemConfig& item, ItemSound which) {
  return EntryOrZero(item.PickUpSoundId, static_cast<size_t>(which));
}

// `index` must not be negative. With two entries, index 2 raises and the message asks for 3
// numbers.
int FunctionOf(const ItemConfig& item, int index) {
  if (index >= CountOf(item.Function)) Fail("ItemConfig {}: Function needs {} numbers", item.Code, index + 1);
  return item.Function[index];
}

ConfigRef<HeroConfig> HeroOf(const ItemConfig& item) {
  ConfigRef<HeroConfig> hero = ToolKits::GetHeroConfigByKeys(FunctionOf(item, 0));
  if (!hero) Fail("ItemConfig {}: Function names the hero {}, which has no row", item.Code, item.Function[0]);
  return hero;
}

}  // namespace darbi

#pragma once

#include "foundation/config/record.h"

// The positional lists of an item's row.
namespace darbi {

struct HeroConfig;
struct ItemConfig;

/// The pick-up effect plays on the hero, and where the prop lay.
enum class ItemEffect { Appear, Idle, PickUp, Touch };
enum class ItemSound { PickUp, Landing };

/// These answer 0, which is none, for an entry that the row leaves out.
int EffectOf(const ItemConfig& item, ItemEffect which);
int SoundOf(const ItemConfig& item, ItemSound which);

/// An entry of `Function`, the parameters of the item's kind. Raises when it is missing.
int FunctionOf(const ItemConfig& item, int index);
/// The hero that a hero item brings. Raises when it has no row.
ConfigRef<HeroConfig> HeroOf(const ItemConfig& item);

}  // namespace darbi

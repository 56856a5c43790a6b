#pragma once

namespace darbi {

/// The kinds of items: what an `ItemConfig` row's `Type` holds.
enum class PropType {
  Package = 1,
  Buff,
  Hero,
  ThreeChooseOne,
  ReviveHero,
  Random,
  TwoChooseOne,
  TwoChooseOne_2,
  Equip,
  MulChooseMul,
  FighteShop,
  UnlimitedMulChooseMul,
  ThreeChooseOneAgain,
  MulChooseMulAgain,
  MulGetBuild,
  CreateMultiItem,
};

/// An item's `Belong` of 0 or 99 names no hero: it is for the squad, or for the hero that the player controls.
constexpr bool BelongsToSquad(int belong) { return belong == 0 || belong == 99; }

}  // namespace darbi

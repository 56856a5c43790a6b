#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One item that a fight drops or offers.
struct ItemConfig {
  DARBI_RECORD(ItemConfig);
  DARBI_FIELD(int, Code);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(int, ItemTips);
  /// A text id.
  DARBI_FIELD(int, Desc);
  /// [kind of player bonus, factor]: these give the number that goes into `DescText`.
  DARBI_FIELD(std::vector<float>, DescType);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, RoleIcon);
  /// The id of a text with one placeholder.
  DARBI_FIELD(int, DescText);
  DARBI_FIELD(bool, IsHaveTips);
  DARBI_FIELD(int, IsHaveTalk);
  /// The model's asset path.
  DARBI_FIELD(TableText, Model);
  /// A `PropType`.
  DARBI_FIELD(int, Type);
  DARBI_FIELD(std::vector<int>, Function);
  DARBI_FIELD(std::vector<int>, Effect);
  DARBI_FIELD(float, Collision);
  DARBI_FIELD(int, NameHeight);
  DARBI_FIELD(std::vector<int>, PickUpSoundId);
  DARBI_FIELD(float, LastTime);
  DARBI_FIELD(int, EndType);
  DARBI_FIELD(bool, IsPickUpEnd);
  DARBI_FIELD(float, TouchTime);
  DARBI_FIELD(TableText, IconBG);
  DARBI_FIELD(TableText, IconPauseBG);
  DARBI_FIELD(TableText, IconBoard);
  DARBI_FIELD(int, FightShopPrice);
  DARBI_FIELD(int, FightShopCount);
  DARBI_FIELD(int, Belong);
  DARBI_FIELD(int, ShowInStop);
  DARBI_FIELD(int, OpenLv);
  DARBI_FIELD(std::vector<float>, ItemPows);
  DARBI_FIELD(int, Tips);
  DARBI_FIELD(std::vector<float>, ShakeId);
  DARBI_FIELD(float, DelayFuncTime);
};

/// One item of the account's inventory.
struct ToolConfig {
  DARBI_RECORD(ToolConfig);
  DARBI_FIELD(int, ID);
  /// A `ToolType`.
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, Name_1);
  DARBI_FIELD(int, Desc);
  DARBI_FIELD(TableText, Desc_1);
  /// Its icon, among the equipment icons for equipment and else among the shop's.
  DARBI_FIELD(TableText, Res);
  DARBI_FIELD(int, Quality);
  DARBI_FIELD(int, IsOverlay);
  DARBI_FIELD(int, CanUse);
  DARBI_FIELD(std::vector<int>, Params);
  DARBI_FIELD(std::vector<int>, PreciousList);
  DARBI_FIELD(std::vector<int>, Ensure);
  DARBI_FIELD(int, CanSale);
  DARBI_FIELD(std::vector<int>, SalePrice);
};

/// One weighted entry of a group of inventory items.
struct ToolRandomConfig {
  DARBI_RECORD(ToolRandomConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Group);
  DARBI_FIELD(int, ToolId);
  DARBI_FIELD(int, MinCount);
  DARBI_FIELD(int, MaxCount);
  DARBI_FIELD(OrderedMap<int, std::vector<float>>, LimitParams);
  DARBI_FIELD(int, Odds);
};

/// One item of the account.
struct PlayerItemConfig {
  DARBI_RECORD(PlayerItemConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, ItemName);
  DARBI_FIELD(int, ItemNameDisplay);
  DARBI_FIELD(int, ItemType);
  DARBI_FIELD(TableText, ItemIcon);
  DARBI_FIELD(int, ItemDesDisplay);
};

}  // namespace darbi

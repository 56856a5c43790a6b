/*
 * Declares the rows behind the shop, the adverts and the battle passes. Texts come in two forms:
 * an int id, or the text itself as `TableText`, and the same field name can be one in one struct
 * and the other in the next. Costs and rewards are nested lists or maps of numbers whose positions
 * carry the meaning, so a change to their order has to be made in the table and in its readers
 * together.
 */
#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One offer in the shop.
struct MallGoodsConfig {
  DARBI_RECORD(MallGoodsConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, NameInfo);
  DARBI_FIELD(int, Desc);
  DARBI_FIELD(TableText, DescInfo);
  DARBI_FIELD(int, IsActiveReward);
  DARBI_FIELD(TableText, ADId);
  DARBI_FIELD(std::vector<int>, Time);
  DARBI_FIELD(int, NextId);
  DARBI_FIELD(int, Rank);
  DARBI_FIELD(TableText, Res);
  DARBI_FIELD(TableText, Effect);
  // Keyed by an int with one amount for each key, so a price can't list the same key twice.
  // `ItemList` is made of rows and has no such limit.
  DARBI_FIELD(OrderedMap<int, int>, Price);
  DARBI_FIELD(Rows<int>, ItemList);
  DARBI_FIELD(Rows<int>, ShowList);
  DARBI_FIELD(std::vector<int>, Refresh);
  DARBI_FIELD(int, ToolId);
  DARBI_FIELD(int, PageType);
  DARBI_FIELD(int, PushType);
  DARBI_FIELD(int, PushOdds);
  DARBI_FIELD(TableText, ProductId);
  DARBI_FIELD(Rows<int>, RechargeGift);
  DARBI_FIELD(int, TimeLimit);
  DARBI_FIELD(std::vector<int>, IconTips);
  DARBI_FIELD(TableText, Background);
  DARBI_FIELD(OrderedMap<int, std::vector<float>>, DynamicReward);
};

/// What a choice between an advert and a payment costs.
struct ADorPayConfig {
  DARBI_RECORD(ADorPayConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(Rows<int>, CostList);
  DARBI_FIELD(int, MaxNumType);
  DARBI_FIELD(int, RewardNum);
};

/// One advert notice.
struct AdNoticeConfig {
  DARBI_RECORD(AdNoticeConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(std::vector<int>, Condition);
  DARBI_FIELD(std::vector<int>, OpenTime);
  DARBI_FIELD(std::vector<int>, CloseTime);
  DARBI_FIELD(int, Scene);
  DARBI_FIELD(std::vector<int>, CancelInfo);
  DARBI_FIELD(int, RefreshType);
  DARBI_FIELD(int, MaxCount);
  DARBI_FIELD(Rows<int>, SkipInfo);
  DARBI_FIELD(TableText, Window);
  DARBI_FIELD(int, Delay);
  DARBI_FIELD(TableText, Image);
  DARBI_FIELD(int, Title);
  DARBI_FIELD(Rows<int>, Info);
  DARBI_FIELD(Rows<TableText>, Effect);
  DARBI_FIELD(int, Sort);
};

/// One battle pass.
struct BattlePassBaseConfig {
  DARBI_RECORD(BattlePassBaseConfig);
  DARBI_FIELD(int, BpID);
  // The text itself, whereas `Title` in `AdNoticeConfig` is an int.
  DARBI_FIELD(TableText, Title);
  DARBI_FIELD(TableText, Desc);
  DARBI_FIELD(TableText, PrivilegeDes);
  DARBI_FIELD(int, Type);
  // A list of ints and not a single timestamp, as is `EndTime`; it can't be compared with a clock
  // value without being converted first.
  DARBI_FIELD(std::vector<int>, StartTime);
  DARBI_FIELD(std::vector<int>, EndTime);
  DARBI_FIELD(std::vector<int>, LoopParam);
  DARBI_FIELD(Rows<int>, LoopFreeRewards);
  DARBI_FIELD(Rows<int>, LoopPayRewards);
  DARBI_FIELD(int, MailID);
};

/// One level of a battle pass.
struct BattlePassLevelConfig {
  DARBI_RECORD(BattlePassLevelConfig);
  DARBI_FIELD(int, ID);
  // Names the pass that the level belongs to, as `BpID` does in `BattlePassBaseConfig`. Many
  // levels can share it, so a level is told apart by `ID`, or by `BpID` together with `Lv`.
  DARBI_FIELD(int, BpID);
  DARBI_FIELD(int, Lv);
  DARBI_FIELD(int, NextExp);
  DARBI_FIELD(Rows<int>, FreeRewards);
  DARBI_FIELD(Rows<int>, PayRewards);
  DARBI_FIELD(int, GoToRewards);
};

}  // namespace darbi

#include "arena/arena_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/rules/drop_filter.h"
#include "engine/json/json.h"
#include "engine/script/value.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/items.h"
#include "foundation/toolkits/weighted_picks.h"
#include "projectiles/props/item_fields.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "services/net/messages/answers.h"
#include "services/player/player.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/hero.h"

// The items that offer other items. Some offers are saved, so that restarting the game is no way to a better one.
namespace darbi {
namespace {

using Pick = PickePropCtrl::Pick;
/// Item codes in the order of their draws, and their rows. An empty place is `kNoItem`, and null.
using Roll = std::vector<int>;
using Offer = std::vector<ConfigRef<ItemConfig>>;

constexpr int kNoItem = -1;

/// The drop group that an entry of the choice's `Function` names.
ConfigRef<DropRandomConfig> GroupAt(const Pick& pick, int index) {
  return ConfigDataMgr::RequireConfigData<DropRandomConfig>(FunctionOf(pick.Item(), index));
}

/// Rows of [id, weight]. The id of a drop row is also the code of its item.
Rows<int> PoolOf(const DropRandomConfig& group, const Pick& pick) {
  return ToolKits::GetDropConfigIdByTrigger(pick.Taker(), group.DropConfigID);
}

Roll Draw(Rows<int> pool, int count) {
  Roll roll;
  for (int i = 0; i < count; ++i) roll.push_back(ToolKits::GetRandomIDAndRemove(pool));
  return roll;
}

/// Also notes the items as offered, for the dungeon's log.
Offer MakeOffer(const Roll& roll) {
  Offer offer;
  for (const int code : roll) {
    offer.push_back(code == kNoItem ? nullptr : ConfigDataMgr::GetConfigData<ItemConfig>(code));
    if (code != kNoItem) ArenaMgr::Instance()->abilityChoices.Set(code, 0);
  }
  return offer;
}

/// Draws anew in the places whose items the squad has got since. Such an item may come again.
void ReplaceTaken(Roll& saved, Rows<int> pool) {
  const auto isTaken = [](int code) { return StatsMgr::PickePropCount().Get(code) > 0; };
  std::erase_if(pool, [&](const std::vector<int>& row) {
    const int code = At(row, 0, "a row of a drop group");
    return Contains(saved, code) && !isTaken(code);
  });
  for (int& code : saved) {
    if (isTaken(code)) code = ToolKits::GetRandomIDAndRemove(pool);
  }
}

Offer SavedOrNewOffer(const Pick& pick, const DropRandomConfig& group, int count) {
  const int code = pick.Item().Code;
  Rows<int> pool = PoolOf(group, pick);
  if (Roll* saved = PickePropCtrl::Inst().GetLastChooseItem(pick.Item()); saved && !pick.isReplace) {
    ReplaceTaken(*saved, std::move(pool));
    // Only a repeated roll counts, on purpose: stored offers are indexed by it.
    ++ArenaMgr::Instance()->chooseItemsIndex.GetOrAdd(code);
    return MakeOffer(*saved);
  }
  const Roll roll = Draw(std::move(pool), count);
  Player::Inst().Data.SaveChooseItem(code, roll, pick.isReplace);
  return MakeOffer(roll);
}

}  // namespace

std::vector<int>* PickePropCtrl::GetLastChooseItem(const ItemConfig& itemConfig) {
  ArenaMgr& arena = *ArenaMgr::Instance();
  const int index = arena.chooseItemsIndex.GetOrAdd(itemConfig.Code);
  std::vector<Roll>& rolls = Player::Inst().Data.ChooseItems.GetOrAdd(itemConfig.Code);
  const bool hasOne = arena.HasSaveChooseData.GetOr(itemConfig.Code) && index >= 0 && index < CountOf(rolls);
  return hasOne ? &rolls[index] : nullptr;
}

void PickePropCtrl::ThreeChooseOneEvent(const Pick& pick) {
  const ConfigRef<DropRandomConfig> group = GroupAt(pick, 0);
  FightViewCtrl::Instance()->ShowSelectPropView(group->DropConfigID, SavedOrNewOffer(pick, *group, 3), pick.itemConfig);
}

void PickePropCtrl::TwoChooseOneEvent(const Pick& pick) {
  FightViewCtrl::Instance()->ShowTwoPropView(MakeOffer(Draw(PoolOf(*GroupAt(pick, 0), pick), 2)));
}

void PickePropCtrl::TwoChooseOneEvent2(const Pick& pick) {
  FightViewCtrl::Instance()->ShowTwoPropView2(pick.Item().Code);
}

void PickePropCtrl::MultipleChooseMultipleEvent(const Pick& pick) {
  const ItemConfig& item = pick.Item();
  const std::string offer = ToJsonText(SavedOrNewOffer(pick, *GroupAt(pick, 2), FunctionOf(item, 0)));
  if (static_cast<PropType>(item.Type) == PropType::MulGetBuild) {
    FightViewCtrl::Instance()->GetMultipleBuild(item.Code, offer);
  } else {
    FightViewCtrl::Instance()->ShowMultipleChoose(item.Code, offer);
  }
}

void PickePropCtrl::MultipleChooseForLua(int itemId, const std::string& json, darbi::Handle<Hero> owner,
                                         bool isReplace) {
  const auto answer = FromJsonText<G2CChangeBuilder>(json);
  PlayerData& data = Player::Inst().Data;
  data.ChooseDic = answer.chooseDic;
  data.CurChooseAgainIndex = answer.curChooseAgainIndex;
  MultipleChooseMultipleEvent(
      {.itemConfig = ConfigDataMgr::RequireConfigData<ItemConfig>(itemId), .owner = owner, .isReplace = isReplace});
}

void PickePropCtrl::FightShopEvent(const Pick& pick) {
  const Offer offer = MakeOffer(Draw(PoolOf(*GroupAt(pick, 1), pick), FunctionOf(pick.Item(), 0)));
  script::CallIfPresent("WindowManager.ShowFightShop", pick.Item().Code, ToJsonText(offer));
}

}  // namespace darbi

/*
 * Shows an item offer as three spinning reels and sells re-rolls of it. Run stores the offer and
 * opens the view, then BeginRoll starts the reels; each Roll plays a transition whose end calls
 * Roll again, until the last reel to stop triggers OnRollComplete. From there a tap on a card is
 * handled by FUI_SelectPropView, while the re-roll buttons send a request to the server. The reels
 * share _strip, _itemConfigs and _endCount, and each has its own step count in _curRollNums.
 */
#include "ui/choices/lottery_panel.h"

#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/component_classes.h"
#include "engine/script/convert.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/items.h"
#include "foundation/toolkits/script_questions.h"
#include "foundation/toolkits/texts.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "services/net/messages/requests.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "services/running_fight.h"
#include "startup/assets/z_res_manager.h"
#include "ui/additions/widget_additions.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/register.h"

namespace darbi {
namespace {

/// The steps of each reel; the last of them is the one that stops.
constexpr std::array kRollNums{7, 11, 15};
constexpr int kSortingOrder = 999;
constexpr int kRerollsLeftText = 3159;

/// [the pay id whose costs the scripts know, the re-rolls that the chapter allows]; empty without re-rolls.
const std::vector<int>& ChoosePayID() { return SceneMgr::inst().Dungeon().ChoosePayID; }

bool AllowsReroll(const ItemConfig& item) { return static_cast<PropType>(item.Type) == PropType::ThreeChooseOneAgain; }

/// An icon is in the package "Skill" or in "Items".
std::string IconUrl(const ItemConfig& item) {
  // The package "Skill" is asked first; the URL into "Items" is returned without a lookup.
  std::string url = ToolKits::GetSkillIconUrl(item.Icon);
  return gui::Packages::FindItem(url) ? url : ToolKits::GetItemsIconUrl(item.Icon);
}

/// A patch may have brought an icon that neither package has.
std::string PatchedIconUrl(const ItemConfig& item) {
  for (const std::string& url : {ToolKits::GetSkillIconUrl(item.Icon), ToolKits::GetItemsIconUrl(item.Icon)}) {
    if (ZResManager::GetPatchedURL(url)) return url;
  }
  return IconUrl(item);
}

}  // namespace

void RegisterLottery() { RegisterComponent<LotteryPanel>("LotteryPanel"); }

Handle<LotteryPanel> LotteryPanel::Instance() { return Global<Handle<LotteryPanel>>(); }

void LotteryPanel::OnStart() {
  // Instance() has no panel to give before this line has run.
  Global<Handle<LotteryPanel>>() = this;
  _view = FightViewCtrl::Instance()->View->m_n11;
  _view->MakeFullScreen();
  _view->SetSortingOrder(kSortingOrder);
  _view->m_n14->OnClick.Set(*this, [this] {
    // The button is wired before the first Run, when there is no _config yet. _itemId is the tool
    // that SetChooseNum found as the price.
    if (_config) SendMessage(_config->Code, _itemId);
  });
  _view->m_n25->OnClick.Set(*this, [this] { _luaFightStopFunc.Call(false); });
  RunningFight::HoldWhile([view = _view] { return view && view->IsVisible(); });
  NotchAdapt(*_view->m_n25);
  CreateAdButton();
}

void LotteryPanel::CreateAdButton() {
  // The script may call back long after the button was pressed, so the panel is held by a handle
  // and checked, and an offer that has closed meanwhile sends nothing.
  const std::function<void(int)> onAdvert = [panel = Handle(this)](int itemCode) {
    if (panel && panel->_config && panel->_view->IsVisible()) panel->SendMessage(panel->_config->Code, itemCode);
  };
  const int payId = ChoosePayID().empty() ? 0 : ChoosePayID().front();
  _luaFunction.Call(_view->m_n20, -1, 1, "MultipleChoose", 0, payId, onAdvert);
  _luaDisableRedpoint.Call(_view->m_n20);
}

void LotteryPanel::Run(const Rows<XInt32>& dropConfigIds, std::vector<ConfigRef<ItemConfig>> configs,
                       ConfigRef<ItemConfig> config) {
  // What can fail comes first: a view that opened without its roll could not be closed.
  const ItemConfig& choice = Require(config, "the item that makes the offer");
  // Built apart from _strip, so that a bad row leaves the state of the previous offer untouched.
  std::vector<StripItem> strip;
  for (const std::vector<XInt32>& row : dropConfigIds) {
    const auto item = ConfigDataMgr::RequireConfigData<ItemConfig>(At(row, 0, "a row of the pool").GetRawValue());
    strip.push_back({item, PatchedIconUrl(*item)});
  }
  _strip = std::move(strip);
  _config = std::move(config);
  _itemConfigs = std::move(configs);
  // Gives each reel a place: with two items the third place is empty and its card gets hidden, and
  // surplus items are dropped.
  _itemConfigs.resize(kReels);

  _view->SetVisible(true);
  // An id that is already set is kept, so a re-roll does not replace the code of the offer that
  // started it. OnCardClick puts it back to -1.
  if (int& openOffer = Player::Inst().Data.LastBoxId; openOffer < 0) openOffer = choice.Code;
  FightViewCtrl::Instance()->View->SetVisible(true);
  // Must precede SetChooseNum, which ends in ResetChooseBtn and may show it again.
  _view->m_n22->SetVisible(false);
  if (AllowsReroll(choice) && !ChoosePayID().empty()) {
    try {
      // An error here is caught because the view is already open and the roll still has to start.
      SetChooseNum();
    } catch (const Error& error) {
      Log::Warning("The re-roll keeps its last price: {}", error.what());
    }
  }
  // Comes after SetChooseNum, which may enable the re-roll buttons; BeginRoll locks them until the
  // reels have stopped.
  BeginRoll();
}

void LotteryPanel::BeginRoll() {
  _endCount = 0;
  _curRollNums = {};
  _view->HideAllRecomment();
  SetCanTouch(false);
  for (int idx = 0; idx < kReels; ++idx) {
    FUI_PropItem& card = *_view->PropItems[idx];
    card.SetVisible(true);
    // A reel that an earlier roll left stopping would otherwise take one step too many.
    card.m_n6->m_end->Stop();
    Roll(idx);
  }
}

void LotteryPanel::Roll(int idx) {
  FUI_PropItem& card = *_view->PropItems[idx];
  FUI_PropIcon& reel = *card.m_n6;
  const ConfigRef<ItemConfig>& drawn = _itemConfigs[idx];
  // The first reel, with 7 in kRollNums, spins on steps 0 to 5, shows its drawn item on step 6 and
  // stops on step 7. Without a drawn item it stops on step 6.
  const int step = _curRollNums[idx]++;
  const int stoppingStep = kRollNums[idx] - 1;
  const auto next = [this, idx] { Roll(idx); };

  if (step < stoppingStep) {
    if (const int length = CountOf(_strip); length > 0) {
      // The strip repeats when it is shorter than the roll: with 4 entries, step 5 shows entries 1
      // and 2. An empty strip still plays the transition, so the timing stays the same.
      card.SetItem(_strip[step % length].item);
      reel.m_n6->SetUrl(_strip[step % length].iconUrl);
      reel.m_n7->SetUrl(_strip[(step + 1) % length].iconUrl);
    }
    reel.m_duration->Play(*this, next);
  } else if (step == stoppingStep && drawn) {
    card.SetItem(drawn);
    reel.m_n7->SetUrl(IconUrl(*drawn));
    reel.m_end->Play(*this, next);
  } else if (step <= kRollNums[idx]) {
    // The stop. A place without an item has no end to play and stops at once; either way a later call is past it.
    _curRollNums[idx] = kRollNums[idx] + 1;
    // Spinning has left an item of the strip in Data. It has to be replaced even by an empty one,
    // because ShowRecommend and OnCardClick go by Data.
    card.Data = drawn;
    card.SetVisible(drawn != nullptr);
    if (++_endCount == kReels) OnRollComplete();
  }
  // A call past the stop only counts its step.
}

void LotteryPanel::OnRollComplete() {
  SetCanTouch(true);
  // With nothing drawn no card is left to tap, so this stands in for the tap: it closes the view
  // and ends the empty offer.
  if (std::ranges::count(_itemConfigs, nullptr) == kReels) return _view->OnCardClick(*_view->PropItems.front());
  // Follows SetCanTouch, which enables both re-roll buttons without regard to price or limits.
  ResetChooseBtn();
  _view->ShowRecommend();
}

void LotteryPanel::SetCanTouch(bool touchable) {
  for (const Handle<FUI_PropItem> card : _view->PropItems) card->Touchable = touchable;
  _view->m_n14->SetEnabled(touchable);
  _view->m_n20->SetEnabled(touchable);
}

void LotteryPanel::SetChooseNum() {
  const int payId = ChoosePayID().front();
  const int nextUse = Player::Inst().Data.ChooseDic.GetOr(payId, 1);
  // Counts the uses left, including the next one: with a maximum of 3, nextUse 1 gives 3, nextUse
  // 3 gives 1 and nextUse 4 gives 0.
  _relevelNum = WrappingAdd(WrappingSubtract(ToolKits::GetAdorPayDataMaxNum(payId), nextUse), 1);
  _view->m_n28->SetVisible(_relevelNum > 0);

  // Pairs of tool and amount. Tools below 1 stand for the advert, and the last real one is the price.
  const std::vector<int> costs = ToolKits::GetAdorPayData(payId, nextUse);
  _hasCost = false;
  _itemId = 0;
  // Costs of {0, 1, 205, 10} skip the advert's pair and set the price to 10 of tool 205. If there
  // is no real tool, _itemId stays 0 and ResetChooseBtn hides the paid button.
  for (size_t i = 0; i + 1 < costs.size(); i += 2) {
    if (costs[i] < 1) continue;
    _hasCost = true;
    _itemId = costs[i];
    _itemNum = costs[i + 1];
  }
  if (_hasCost) {
    const auto tool = ConfigDataMgr::RequireConfigData<ToolConfig>(_itemId);
    _view->m_n14->Child<gui::Loader>("n10").SetUrl(ToolKits::GetItemsIconUrl(tool->Res));
    _view->m_n14->Child("n11").SetText(std::to_string(_itemNum));
  }
  ResetChooseBtn();
}

void LotteryPanel::ResetChooseBtn() {
  if (ChoosePayID().empty()) return;
  // Two limits apply together: the chapter's count, where an index of 2 is refused if 2 are
  // allowed, and the uses left in the pay data.
  const bool isAllowed = Player::Inst().Data.CurChooseAgainIndex < At(ChoosePayID(), 1, "the dungeon's ChoosePayID");
  const bool hasAnyLeft = _relevelNum > 0;
  // Only the paid button also depends on the player owning enough of the tool; the advert button
  // below does not.
  _view->m_n14->SetEnabled(isAllowed && hasAnyLeft && ToolKits::GetToolCount(_itemId) >= _itemNum);
  _view->m_n14->SetVisible(_hasCost);
  _view->m_n20->SetEnabled(isAllowed && hasAnyLeft);
  _view->m_n20->SetVisible(hasAnyLeft);
  _view->m_n36->SetVisible(hasAnyLeft);
  _view->m_n36->SetText(Text::Format(ConfigDataMgr::GetTextById(kRerollsLeftText), _relevelNum));
  _view->m_n26->SetVisible(hasAnyLeft);
  _view->m_n22->SetVisible(isAllowed && AllowsReroll(*_config));
}

// In spite of its name, type is sent as the tool id: the price's tool from the paid button, or the
// code that the advert's callback received.
void LotteryPanel::SendMessage(int propId, int type) {
  NetworkMgr::SendToServer(C2GChangeBuilder{.toolId = type, .propId = propId}, &NetMsgRcvHandler::OnChangeBuilder);
}

// An itemId of 0 repeats the offer of the current _config; any other id must have a config record.
void LotteryPanel::RoolAgain(int itemId) {
  const auto item = itemId == 0 ? _config : ConfigDataMgr::RequireConfigData<ItemConfig>(itemId);
  PickePropCtrl::Inst().ThreeChooseOneEvent({.itemConfig = item, .isReplace = true});
}

}  // namespace darbi

/*
 * Pauses the fight for an item offer, lets one tap through and hands the chosen item to
 * PickePropCtrl. A view is filled first and opened with SetOpen; the tap then goes through
 * CloseOnce, so the view's visibility doubles as the flag that the offer is still pending. The
 * three choice views also judge and remove ArenaMgr's LastPickedProp, always in that order, while
 * FUI_ObrainArticleView leaves the prop alone. The order of applying, judging and showing tips
 * differs from view to view.
 */
#include "ui/bindings/choice_views.h"

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/cache_mgr.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/items.h"
#include "foundation/toolkits/texts.h"
#include "foundation/toolkits/weighted_picks.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "projectiles/props/prop.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "services/player/item_desc.h"
#include "services/player/player.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

// The modal views in which the player takes an item. A pool that runs short leaves a place empty: its card is hidden,
// and an offer without any item ends as if one had been taken.
namespace darbi {
namespace {

using ConfigDataMgr::GetTextById;

/// The fight stands still, and is blurred, for as long as a view is open.
void SetOpen(gui::Widget& view, bool isOpen) {
  view.SetVisible(isOpen);
  // Closing goes back to the arena's own time scale rather than to 1, so a fight that runs at
  // another speed keeps it.
  GameSetting::SetTimeScale(isOpen ? 0 : ArenaMgr::TimeScale());
  if (const Handle<CameraCtrl> camera = CameraCtrl::Instance()) camera->SetRapidBlurEffectEnable(isOpen);
}

/// Closes the view for a tap. A second tap finds it closed, and only logs the refusal.
bool CloseOnce(gui::Widget& view, std::string_view refusal) {
  // Has to be read before SetOpen changes it. Callers go on only when it was true, which keeps one
  // offer from paying out twice.
  const bool wasOpen = view.IsVisible();
  wasOpen ? SetOpen(view, false) : Log::Error(refusal);
  return wasOpen;
}

// Reads LastPickedProp, so it comes before RemovePickedProp wherever both are used.
void JudgePickedProp() { FightEndCtrl::Instance()->HandleGameOver(ArenaMgr::Instance()->LastPickedProp); }

/// This also lets the next queued pick-up through, so it has to happen even when the item fails.
void RemovePickedProp() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (arena && arena->LastPickedProp) arena->LastPickedProp->DestroySelf();
}

// Does not touch the view or the time scale: callers have either closed the view already or not
// opened it yet.
void EndEmptyOffer() {
  JudgePickedProp();
  RemovePickedProp();
}

void ShowTips(const ItemConfig& item) {
  if (item.IsHaveTips) FightViewCtrl::Instance()->ShowSeletPropTips(item);
}

// The second number of ItemPows multiplies a hero's power: 1.2 adds a fifth, and 1 adds nothing.
float PowerFactor(const ItemConfig& item) {
  if (item.ItemPows.size() < 2) Fail("ItemConfig {}: ItemPows needs two numbers", item.Code);
  return item.ItemPows[1];
}

/// 0 when the hero that the item is for is not in the fight.
float PowerGain(const ItemConfig& item) {
  Handle<Hero> owner;
  if (BelongsToSquad(item.Belong)) {
    owner = Leader::Instance()->CurHero;
  } else if (const auto* squad = ArenaMgr::Instance()->AllHeroDic.Find(GameData::MasterHeroGroupId)) {
    owner = squad->GetOr(item.Belong);
  }
  // With a factor of 1.2 and a Power of 500 the gain is about 100. A factor below 1 gives a
  // negative gain, which cannot win in ShowRecommend.
  return owner ? (PowerFactor(item) - 1) * static_cast<float>(static_cast<int64_t>(owner->Power)) : 0;
}

/// Only some chapters recommend.
void Recommend(gui::Widget& mark, const ItemConfig& item) {
  mark.SetVisible(SceneMgr::inst().Chapter().ShowRecommend == 1);
  // The item is recorded as recommended just when its mark is really shown.
  if (mark.IsVisible()) ArenaMgr::Instance()->abilityRecommend.Set(item.Code, 0);
}

void FillCard(FUI_PropItem3& card, const ConfigRef<ItemConfig>& item) {
  card.SetVisible(item != nullptr);
  // Hidden even for an empty card, so that no mark from an earlier offer stays. Recommend must
  // therefore run after the cards are filled.
  card.m_n23->SetVisible(false);
  if (!item) return;
  card.m_n6->m_n6->SetUrl(ToolKits::GetSkillIconUrl(item->Icon));
  card.m_n14->SetText(ToolKits::GetItemDescText(*item));
  card.m_n18->SetUrl(ToolKits::GetFightIconUrl(item->IconBG));
}

void FillButton(gui::Widget& button, gui::TextField& title, const ConfigRef<ItemConfig>& item) {
  button.SetVisible(item != nullptr);
  if (item) title.SetText(ToolKits::GetItemDescText(*item));
}

}  // namespace

// A card

void FUI_PropItem::SetItem(ConfigRef<ItemConfig> data) {
  // The reference is to the config record, not to the parameter, so it remains usable after data
  // has been moved into Data. The icon in m_n6 is not set here; LotteryPanel::Roll turns that one
  // as a reel.
  const ItemConfig& item = Require(data, "the card's item");
  Data = std::move(data);
  m_n11->SetUrl(ToolKits::GetFightIconUrl(item.IconBG));
  m_n13->SetText(GetTextById(item.Desc));
  m_n14->SetText(ToolKits::GetItemDescText(item));
  m_n16->m_n63->SetUrl(ToolKits::GetItemsIconUrl(item.RoleIcon));
}

void FUI_PropItem::AdaptOneWord() {
  if (GameData::Lang() == 0) return;
  const auto& values = GameData::Values();
  // Starts again from the original size, since the card may still have the smaller font of an
  // earlier, longer name.
  m_n13->FontSize = values.FontOriginalSize;
  const std::string name = m_n13->ShownText();
  const float width = CalcWordWidth(name);
  const bool isTooWide = width * values.Font2Pixel * static_cast<float>(values.FontOriginalSize) > m_n13->Width();
  // For a Width of 200, a word width of 12, a Font2Pixel of 0.6 and an original size of 30, the
  // word needs 216, so the size becomes floor(27.8) - 1 = 26. A name with a space keeps the
  // original size, however long it is.
  if (isTooWide && name.find(' ') == std::string::npos) {
    m_n13->FontSize = Math::FloorToInt(m_n13->Width() / width / values.Font2Pixel) - 1;
  }
}

// Measures in units of one ordinary letter. If UppercaseCompareLowercase is 1.5, "Bow" gives 1.5 +
// 1 + 1.5 = 4.
float FUI_PropItem::CalcWordWidth(std::string_view word) {
  float width = 0;
  for (const char byte : word) {
    // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them makes a two-byte letter such
    // as é count once.
    const bool continuesCharacter = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    const bool isWide = (byte >= 'A' && byte <= 'Z') || byte == 'm' || byte == 'w';
    if (!continuesCharacter) width += isWide ? GameData::Values().UppercaseCompareLowercase : 1;
  }
  return width;
}

// One of three

void FUI_SelectPropView::Init() {
  // The order matters beyond this view: LotteryPanel uses the same index for the card, its drawn
  // item and the length of its roll.
  PropItems = {m_n7, m_n3, m_n8};
  for (const Handle<FUI_PropItem> card : PropItems) {
    card->OnClick.Add(*this, [this, card](const gui::EventContext&) { OnCardClick(*card); });
  }
}

void FUI_SelectPropView::HideAllRecomment() {
  for (const Handle<FUI_PropItem> card : PropItems) card->m_n19->SetVisible(false);
}

void FUI_SelectPropView::ShowRecommend() {
  HideAllRecomment();
  Handle<FUI_PropItem> best;
  // Only the whole part of the best gain is kept, on purpose: among nearly equal cards the later one wins.
  int bestGain = 0;
  for (const Handle<FUI_PropItem> card : PropItems) {
    if (!card->Data) continue;
    // The first card with an item is the fallback for when no card promises a gain above 0.
    if (!best) best = card;
    // Gains of 10.2, 10.9 and 10.4 show the effect: bestGain stays at 10 after each, so the third
    // card wins although the second gains more.
    if (const float gain = PowerGain(*card->Data); gain > static_cast<float>(bestGain)) {
      best = card;
      bestGain = Truncate(gain);
    }
    card->AdaptOneWord();
  }
  if (best) Recommend(*best->m_n19, *best->Data);
}

void FUI_SelectPropView::OnCardClick(FUI_PropItem& item) {
  item.m_n19->SetVisible(false);
  if (!CloseOnce(*this, "PropView MultiSelect Not Enabled")) return;
  m_n20->Touchable = false;
  // A negative id means that no offer is open, which lets LotteryPanel::Run store the code of the
  // next one.
  Player::Inst().Data.LastBoxId = -1;

  const ConfigRef<ItemConfig> taken = item.Data;
  if (!taken) return EndEmptyOffer();
  // Declared before the calls below, so the prop goes last, and also when one of them throws.
  const ScopeExit removeProp(RemovePickedProp);
  JudgePickedProp();
  CacheMgr::Instance().CacheChooseEffect(taken->Code);
  PickePropCtrl::Inst().Apply(taken);
}

// One of a given pair

void FUI_SelectArticleView::Show(const std::vector<ConfigRef<ItemConfig>>& itemConfigs) {
  _leftData = At(itemConfigs, 0, "the offered pair");
  _righData = At(itemConfigs, 1, "the offered pair");
  // Returns before SetOpen, so the fight is not paused for an offer with nothing in it.
  if (!_leftData && !_righData) return EndEmptyOffer();
  FillCard(*m_n24, _leftData);
  FillCard(*m_n25, _righData);
  m_n14->SetText(GetTextById((_righData ? _righData : _leftData)->Desc));
  m_n24->OnClick.Set(*this, [this] { OnLeftBtnClick(); });
  m_n25->OnClick.Set(*this, [this] { OnRightBtnClick(); });
  SetOpen(*this, true);

  // A tie goes to the right: factors of 1.2 and 1.2 mark the right card. The factors are compared
  // without the hero's power, unlike in ShowRecommend. The left item is surely there when the
  // right one is missing, as the empty pair has returned above.
  const bool isLeftBetter = !_righData || (_leftData && PowerFactor(*_leftData) > PowerFactor(*_righData));
  isLeftBetter ? Recommend(*m_n24->m_n23, *_leftData) : Recommend(*m_n25->m_n23, *_righData);
}

void FUI_SelectArticleView::Hide() { SetOpen(*this, false); }

void FUI_SelectArticleView::OnBtnClick(ConfigRef<ItemConfig> item) {
  if (!CloseOnce(*this, "SelectArticle Multiple Select Disabled")) return;
  if (!item) return EndEmptyOffer();
  {
    // The inner block ends the guard's life early, so the prop is removed before the tips appear.
    const ScopeExit removeProp(RemovePickedProp);
    JudgePickedProp();
    PickePropCtrl::Inst().Apply(item);
  }
  ShowTips(*item);
}

// One of two that the item itself lists

std::array<int, 2> FUI_SelectArticleView2::RandomItemConfig(const ItemConfig& item) {
  Rows<int> pool;
  // Function is a flat list of pairs: {101, 3, 102, 1} becomes the rows {101, 3} and {102, 1}. An
  // odd number at the end is ignored.
  for (size_t i = 0; i + 1 < item.Function.size(); i += 2) pool.push_back({item.Function[i], item.Function[i + 1]});
  // A braced list is evaluated from left to right, so the second draw works on the pool that the
  // first has already reduced.
  return {ToolKits::GetRandomIDAndRemove(pool), ToolKits::GetRandomIDAndRemove(pool)};
}

void FUI_SelectArticleView2::Show(int itemId) {
  const auto item = ConfigDataMgr::RequireConfigData<ItemConfig>(itemId);
  m_n14->SetText(GetTextById(item->Desc));
  m_n15->SetText(ToolKits::GetItemDescText(*item));
  const std::array<int, 2> codes = RandomItemConfig(*item);
  // The drawn items may be missing and then leave their button hidden, whereas the item that makes
  // the offer is required above.
  _leftData = ConfigDataMgr::GetConfigData<ItemConfig>(codes[0]);
  _righConfig = ConfigDataMgr::GetConfigData<ItemConfig>(codes[1]);
  if (!_leftData && !_righConfig) return EndEmptyOffer();
  FillButton(*m_n23, *m_n23->m_title, _leftData);
  FillButton(*m_n24, *m_n24->m_title, _righConfig);
  m_n23->OnClick.Set(*this, [this] { OnLeftBtnClick(); });
  m_n24->OnClick.Set(*this, [this] { OnRightBtnClick(); });
  SetOpen(*this, true);
}

void FUI_SelectArticleView2::Hide() { SetOpen(*this, false); }

void FUI_SelectArticleView2::OnBtnClick(ConfigRef<ItemConfig> item) {
  if (!CloseOnce(*this, "SelectArticle2 Multiple Select Disabled")) return;
  const ScopeExit removeProp(RemovePickedProp);
  // Unlike in the other views, the item comes before the judge.
  if (item) PickePropCtrl::Inst().Apply(std::move(item));
  JudgePickedProp();
}

// The item that a random item has turned out to be

void FUI_ObrainArticleView::Show(ConfigRef<ItemConfig> itemData, int desc) {
  const ItemConfig& item = Require(itemData, "the obtained item");
  _itemData = std::move(itemData);
  m_n22->MarkupEnabled = m_n15->MarkupEnabled = true;
  m_n15->SetText(GetTextById(desc));
  m_n22->SetText(GetTextById(item.Desc));
  m_n23->SetUrl(ToolKits::GetSkillIconUrl(item.Icon));
  m_n25->OnClick.Set(*this, [this] { Hide(); });
  SetOpen(*this, true);
}

// Closing is also what grants the item, as there is nothing to choose here. Taking it out of
// _itemData leaves none behind for a later call.
void FUI_ObrainArticleView::Hide() {
  if (!CloseOnce(*this, "ObrainArticle Multiple Select Disabled")) return;
  const ConfigRef<ItemConfig> item = std::exchange(_itemData, nullptr);
  if (!item) return;
  ShowTips(*item);
  PickePropCtrl::Inst().Apply(item);
}

}  // namespace darbi

/*
 * Runs the tutorial as a queue of steps, each of which sets the time scale to 0 and waits for a
 * touch to let the fight go on. OnStart chooses by dungeon what to prepare. Guide() takes the next
 * step, shows it and reports its start; the touch handler reports its finish from the name and
 * time that Guide() kept. The steps with the pointing hand are queued only when they are due,
 * after their overlay has been created. The level script's pages bypass the queue and the reports,
 * and a stored key per role marks them as used.
 */
#include "ui/fight/fight_guide_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/device/key_value_store.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/texts.h"
#include "services/game_setting.h"
#include "services/net/db_save_handler.h"
#include "services/net/messages/requests.h"
#include "services/net/network_mgr.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/bindings/common.h"
#include "ui/bindings/fight_view.h"
#include "ui/bindings/guide_pages.h"
#include "ui/fight/fight_state.h"
#include "ui/fight/fight_view_ctrl.h"

namespace darbi {
namespace {

using FightState::RoleKey;

constexpr int kTutorialGuideType = 1;
constexpr std::string_view kAutoSkillGuide = "Guide2001";
constexpr int kTaughtSkill = 205;

constexpr float kSkillGuideDelay = 1;
constexpr float kEnergyPollSeconds = 0.1f;
constexpr float kAutoSkillGuideDelay = 5;

constexpr int kNoTip = 0;
constexpr int kFirstTipText = 33;
constexpr int kSecondTipText = 34;
constexpr int kSecondPageText = 180152;
constexpr int kThirdPageText = 180154;
constexpr int kCastText = 41;
constexpr int kAutoSkillText = 180232;

FUI_FightView& Display() { return *FightViewCtrl::Instance()->View; }

void StopFight() { GameSetting::SetTimeScale(0); }
// Returns to the arena's own time scale instead of 1, so a fight that runs at another speed keeps
// it after a page.
void ResumeFight() { GameSetting::SetTimeScale(ArenaMgr::TimeScale()); }

void ShowPage(gui::Widget& page) {
  StopFight();
  page.SetVisible(true);
}

template <class View>
Handle<View> CreateHidden() {
  const Handle<View> view = View::CreateInstance();
  gui::Root().AddChild(Require(view, RecordName<View>()));
  view->SetVisible(false);
  return view;
}

template <class View>
Handle<View> CreatePage() {
  const Handle<View> page = CreateHidden<View>();
  page->MakeFullScreen();
  return page;
}

float TaughtSkillCost() {
  return static_cast<float>(ConfigDataMgr::RequireConfigData<SkillConfig>(kTaughtSkill)->SkillCost.GetRawValue());
}

// The number is written straight into the player's data, so the display has to be told to refresh.
void SetSquadEnergy(float energy) {
  Player::Inst().Data.GroupEnergyData.At(GameData::MasterHeroGroupId, "GroupEnergyData").currentEnergy = energy;
  FightViewCtrl::Instance()->UpdateEnergy();
}

/// `layout` is [x, y, width, height] or the start of that, with x and y as fractions of the area.
void LayOut(gui::Widget& widget, const std::vector<float>& layout, const gui::Widget& area) {
  // A list of two or three numbers only moves the widget, and a shorter one leaves it alone. On an
  // area at (0, 0) of 1000 by 500, [0.5, 0.2, 300, 80] gives a size of 300 by 80 at (500, 100).
  if (layout.size() > 3) widget.SetSize({layout[2], layout[3]});
  if (layout.size() > 1) widget.SetPosition(area.Position() + area.Size() * Vec2(layout[0], layout[1]));
}

}  // namespace

Handle<FightGuideCtrl> FightGuideCtrl::Instance() { return Global<Handle<FightGuideCtrl>>(); }

void FightGuideCtrl::OnStart() {
  Global<Handle<FightGuideCtrl>>() = this;
  const int dungeon = SceneMgr::inst().DungeonId();
  // Dungeons 11, 12 and 101 are early, 102 is not. The automatic skill button stays hidden in the
  // early ones until StartAutoSkillGuide or Guide2001 brings it back.
  const bool isEarly = dungeon <= kAutoSkillDungeon;
  if (isEarly) Display().m_n48->SetVisible(false);
  GameData::Values().IsHideAutoSkillBtn = isEarly;
  GameData::Values().IsHideSkillBtn = false;

  if (dungeon == kFirstDungeon) StartPages();
  if (dungeon == kSkillDungeon) ScheduleCall("WaitForEnergy", kSkillGuideDelay, [this] { WaitForEnergy(); });
  if (dungeon == kAutoSkillDungeon) StartAutoSkillGuide();
}

// The views are children of the interface's root, not of this component's object, so they would
// outlast it if they were not disposed of here.
void FightGuideCtrl::OnDestroy() {
  const Handle<gui::Widget> views[] = {_guideView1, _guideView2,  _guideView4,
                                       _guideTips,  _uiGuideView, _fightGuideView};
  for (const Handle<gui::Widget> view : views) gui::Dispose(view);
}

void FightGuideCtrl::Guide() {
  if (_guideSteps.empty()) return;
  // Copied, because pop_front destroys the entry.
  const Step step = _guideSteps.front();
  _guideSteps.pop_front();
  (this->*step.show)();
  // The name is only a view and outlives the popped step because step names are constants. A name
  // built at run time would dangle here.
  _lastGuideName = step.name;
  // Real time, since the step has just stopped the game's clock.
  _lastTime = Time::RealNow();
  sendGuideInfo(kTutorialGuideType, _lastGuideName, "guide_start", 0);
}

// Reads what the last Guide() stored, so a handler has to call it before another step is shown.
void FightGuideCtrl::ReportFinish() {
  sendGuideInfo(kTutorialGuideType, _lastGuideName, "guide_finish", Time::RealNow() - _lastTime);
}

void FightGuideCtrl::sendGuideInfo(int guideType, std::string_view name, std::string_view opt, float duration) {
  C2GGuide report;
  report.guideType = guideType;
  report.guideId = name;
  report.guideSubId = "";
  report.opt = opt;
  // Whole seconds, rounded up: 0.2 is sent as 1, while the 0 of a start stays 0.
  report.duration = Math::CeilToInt(duration);
  NetworkMgr::SendToServer(report);
}

// The pages of the first dungeon

void FightGuideCtrl::StartPages() {
  Display().m_n49->SetVisible(true);
  // Nothing is shown yet. The first three calls of Guide() show these in order, and a fourth finds
  // the queue empty and does nothing.
  _guideSteps = {{"Guide1000", &FightGuideCtrl::Guide1000},
                 {"Guide1001", &FightGuideCtrl::Guide1001},
                 {"Guide1007", &FightGuideCtrl::Guide1007}};
  _guideView1 = CreatePage<FUI_GuideView_1>();
  _guideView2 = CreatePage<FUI_GuideView_2>();
  _guideTips = CreateHidden<FUI_GudieTips>();
  // The tip appears when the fight is already running again, so it must not catch the player's
  // touches.
  _guideTips->Touchable = false;
  _guideView4 = CreatePage<FUI_GuideView_4>();

  ClosePageOnTouch(*_guideView1, kFirstTipText);
  ClosePageOnTouch(*_guideView2, kSecondTipText);
  ClosePageOnTouch(*_guideView4, kNoTip);
}

void FightGuideCtrl::ClosePageOnTouch(gui::Widget& page, int tipTextId) {
  page.OnTouchBegin.Set(*this, [this, &page, tipTextId] {
    ReportFinish();
    ResumeFight();
    page.SetVisible(false);
    if (tipTextId == kNoTip) return;
    _guideTips->m_n55->SetText(ConfigDataMgr::GetTextById(tipTextId));
    _guideTips->SetVisible(true);
    _guideTips->m_t0->Play();
  });
}

void FightGuideCtrl::Guide1000() { ShowPage(*_guideView1); }

void FightGuideCtrl::Guide1001() {
  _guideView2->m_n49->SetText(ConfigDataMgr::GetTextById(kSecondPageText));
  ShowPage(*_guideView2);
}

void FightGuideCtrl::Guide1007() {
  _guideView4->m_n49->SetText(ConfigDataMgr::GetTextById(kThirdPageText));
  ShowPage(*_guideView4);
}

// The hand that points at a button

void FightGuideCtrl::WaitForEnergy() {
  // The hand points at the first skill button, which the squad's heroes may not have brought yet.
  const bool hasButton = Display().m_n49->ChildCount() > 0;
  // If the skill costs 100 and the squad has 60, this asks again in 0.1 seconds, and goes on until
  // both conditions hold.
  if (!hasButton || std::max(FightState::SquadEnergy(), 0.0f) < TaughtSkillCost()) {
    return ScheduleCall("WaitForEnergy", kEnergyPollSeconds, [this] { WaitForEnergy(); });
  }
  // Comes before Guide(), because the step's PointAt uses the overlay without creating it.
  _uiGuideView = CreatePage<FUI_GuideView>();
  _guideSteps.push_back({"Guide2000", &FightGuideCtrl::Guide2000});
  Guide();
}

void FightGuideCtrl::Guide2000() {
  // Before the fight is stopped: without a button to point at, nothing could let it go on.
  const auto button = gui::Cast<FUI_SkillBtn>(Display().m_n49->GetChildAt(0));
  if (FightState::SquadEnergy() < TaughtSkillCost()) SetSquadEnergy(TaughtSkillCost());

  // The clone is built afresh from the package and lacks what the fight has set on the real
  // button, so the icon is carried over and the fill set to full by hand.
  FUI_SkillBtn& copy = *gui::Cast<FUI_SkillBtn>(Clone(*button));
  copy.m_n18->SetVisible(false);
  copy.m_n25->SetVisible(false);
  copy.m_n4->SetFillAmount(1);
  copy.m_n9->SetUrl(button->m_n9->Url());
  PointAt(copy, kCastText, -200, Vec2(0.1f, 0.45f) * copy.Size());

  copy.OnClick.Set(*this, [this, button] {
    ReportFinish();
    // The copy only stands in for the real button, which gets the click passed on if it still
    // exists.
    if (button) button->FireClick();
    ResumeFight();
    Display().m_n49->SetVisible(true);
    gui::Dispose(_uiGuideView);
    SetSquadEnergy(0);
  });
}

void FightGuideCtrl::StartAutoSkillGuide() {
  // Once the role has done this step, the button is there from the start, except in a PVP chapter.
  if (KeyValueStore::GetInt(RoleKey(kAutoSkillGuide)) != 0) {
    GameData::Values().IsHideAutoSkillBtn = false;
    Display().m_n48->SetVisible(!SceneMgr::inst().IsPVPChapter());
    return;
  }
  // The skill buttons stay locked for the five seconds until Guide2001, which unlocks them.
  SetSkillBtnsTouchable(false);
  ScheduleCall(kAutoSkillGuide, kAutoSkillGuideDelay, [this] {
    _uiGuideView = CreatePage<FUI_GuideView>();
    _guideSteps.push_back({kAutoSkillGuide, &FightGuideCtrl::Guide2001});
    Guide();
  });
}

void FightGuideCtrl::Guide2001() {
  SetSkillBtnsTouchable(true);
  Display().m_n48->SetVisible(true);
  gui::Widget& copy = *Clone(*Display().m_n48);
  PointAt(copy, kAutoSkillText, 150, {0, 0.45f * copy.Width()});

  copy.OnClick.Set(*this, [this] {
    ReportFinish();
    // Stored only at the click, so a role that leaves before it gets the guide again.
    KeyValueStore::SetInt(RoleKey(kAutoSkillGuide), 1);
    DBSaveHandler::Save();
    Display().m_n48->FireClick();
    ResumeFight();
    gui::Dispose(_uiGuideView);
    GameData::Values().IsHideAutoSkillBtn = false;
  });
}

void FightGuideCtrl::PointAt(gui::Widget& copy, int textId, float handRotation, Vec2 handOffset) {
  FUI_GuideView& overlay = *_uiGuideView;
  ShowPage(overlay);
  overlay.AddChild(copy);

  gui::Widget& hand = *overlay.m_n1;
  // The copy was added after the hand and would otherwise cover it.
  hand.SetSortingOrder(1);
  hand.Rotation = handRotation;
  hand.SetPosition(copy.Position() + handOffset);

  FUI_papaw& bubble = *overlay.m_n7;
  bubble.m_n1->SetText(ConfigDataMgr::GetTextById(textId));
  // With the copy at y 800 and a bubble 100 high, this is 650.
  bubble.SetY(copy.Y() - 1.5f * bubble.Height());
}

// Reaches only the buttons that are in the panel now; one added later keeps its own setting.
void FightGuideCtrl::SetSkillBtnsTouchable(bool b) {
  for (const Handle<gui::Widget> button : Display().m_n49->Children()) button->Touchable = b;
}

Handle<gui::Widget> FightGuideCtrl::Clone(const gui::Widget& item) {
  gui::Widget& copy = Require(gui::Packages::CreateFromUrl(item.ResourceUrl()), "the package item of a button");
  copy.SetPivot(item.Pivot(), item.IsPivotAnchor());
  copy.SetSize(item.Size());
  copy.Scale = item.Scale;
  // The item's own position counts from its parent, which the copy does not share, so its origin
  // is converted to the root's coordinates.
  copy.SetPosition(item.LocalToRoot({}));
  return copy;
}

// The level script's pages

void FightGuideCtrl::ShowGuideView(const std::vector<float>& txtInfo, int descID, const std::vector<float>& imgInfo,
                                   std::string_view imgName, int guideId, bool isShowImage) {
  // GuideEnd sets the key, so a page that was shown but not yet ended does not count as used. A
  // used one returns here without stopping the fight.
  if (KeyValueStore::GetInt(RoleKey(std::to_string(guideId))) == 1) return Log::Error("{} 引导码已经使用过", guideId);
  if (!_fightGuideView) _fightGuideView = CreatePage<FUI_FightGuideView>();
  FUI_FightGuideView& page = *_fightGuideView;

  LayOut(*page.m_n49, txtInfo, *page.m_n46);
  // The page is reused between guides, and an id of 0 leaves the text it already has. Otherwise
  // both labels get the text, since isShowImage decides below which of them is seen.
  if (descID != 0) {
    const std::string text = ConfigDataMgr::GetTextById(descID);
    page.m_n49->SetText(text);
    page.m_n57->SetText(text);
  }
  LayOut(*page.m_n52, imgInfo, *page.m_n46);
  page.m_n52->SetUrl(imgName.empty() ? "" : ToolKits::GetFightIconUrl(imgName));

  page.GetTransitionAt(0)->Stop();
  page.m_n52->SetVisible(isShowImage);
  page.m_n49->SetVisible(isShowImage);
  page.m_n58->SetVisible(isShowImage);
  page.m_n57->SetVisible(!isShowImage);
  ShowPage(page);
  // Set anew for each guide, so that the touch marks the present id and not that of an earlier
  // one.
  page.OnTouchBegin.Set(*this, [this, guideId] { GuideEnd(guideId); });
}

// Works without a page as well: the id is still marked as used and the fight goes on.
void FightGuideCtrl::GuideEnd(int guideId) {
  KeyValueStore::SetInt(RoleKey(std::to_string(guideId)), 1);
  ResumeFight();
  if (_fightGuideView) _fightGuideView->SetVisible(false);
}

}  // namespace darbi

// The skill buttons, the switch of the automatic skills, and the side of the screen that they are on.

#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/texts.h"
#include "services/game_setting.h"
#include "services/net/db_save_handler.h"
#include "services/net/network_mgr.h"
#include "services/net/save_util.h"
#include "services/player/game_data.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_state.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/state_mgr.h"
#include "units/hero.h"

namespace darbi {
namespace {

// Turns the skills listed per hero in _activateSkills into buttons and draws their cooldowns.
// Adding a skill rebuilds all buttons, because their order depends on the heroes' order and on
// which skill is newest. _activateSkillItems maps a skill id to its button, and cooldowns,
// automatic marks and removals all find the button through it. When the number of buttons changes,
// the energy column is cut anew to match. The side of the screen is a saved index, from which
// InitSkillPosPanel derives the places of the panel and all that goes with it.
constexpr std::string_view kSkillButtonUrl = "ui://Fight/SkillBtn";
constexpr int kMostButtons = 999;
constexpr int kLeftSide = 1;

// The value may be below 0, so a click tests for 0 or less and UpdateActivatreSkillCD raises it to
// 0.
float CooldownLeft(const Hero& hero, int skillId) { return hero.MyCtrl->SkillCdTime.GetOr(skillId); }

/// `left` is the fraction of the cooldown that has yet to pass.
void DrawCooldown(FUI_SkillBtn& button, float left, float seconds) {
  // The fill shows the part that has passed: with 0.25 left it is 0.75. Seconds are rounded up, so
  // 2.1 reads 3, and the text is left alone once nothing remains.
  button.m_n4->SetFillAmount(1 - left);
  if (left != 0) button.m_n15->SetText(std::to_string(Math::CeilToInt(seconds)));
}

}  // namespace

// Ids of 0 or less, and a skill that the hero already has, change nothing.
void FightViewCtrl::AddSkillItem(int skillId, Hero& hero) {
  if (skillId <= 0) return;
  // Checked before it is listed, or every later rebuild would fail on it. A skill without a row costs only its button.
  if (!ConfigDataMgr::GetConfigData<SkillConfig>(skillId)) {
    Log::Error("SkillConfig has no row {}: hero {} gets no skill button for it", skillId, hero.HeroId);
    return;
  }
  std::vector<int>& skills = _activateSkills.GetOrAdd(hero);
  if (Contains(skills, skillId)) return;
  skills.push_back(skillId);

  // The buttons come first, since ShowSkillPanel fits the lists to them and SetSkillBtnListHeight
  // counts them.
  RebuildSkillButtons();
  ShowSkillPanel(!_activateSkills.empty());
  SetSkillBtnListHeight();
}

// The map is cleared along with the lists, or AddSkillButton would take every skill for one that
// already has its button.
void FightViewCtrl::RebuildSkillButtons() {
  View->m_n49->RemoveChildrenToPool();
  View->m_mechaSkillList->RemoveChildrenToPool();
  _activateSkillItems.Clear();

  std::vector<Handle<Hero>> heroes;
  // Walks a copy because the loop removes entries: those of heroes who are gone and those without
  // skills.
  for (const auto& [hero, skills] : Snapshot(_activateSkills)) {
    if (hero && !skills.empty()) {
      heroes.push_back(hero);
    } else {
      _activateSkills.Remove(hero);
    }
  }
  // Stable, so heroes of equal order keep the sequence in which they were listed.
  std::ranges::stable_sort(heroes, {}, [](Handle<Hero> hero) { return hero->Order; });

  for (const Handle<Hero> hero : heroes) {
    const std::vector<int>& skills = _activateSkills.At(hero);
    // The newest skill goes first: skills added as 11 and then 12 give the buttons 12, 11.
    for (auto newest = skills.rbegin(); newest != skills.rend(); ++newest) AddSkillButton(*newest, *hero);
  }
}

void FightViewCtrl::AddSkillButton(int skillId, Hero& hero) {
  // A skill id has one button. Of two heroes who share it, the first in the squad gets that.
  if (_activateSkillItems.Contains(skillId)) return;
  const auto skill = ConfigDataMgr::RequireConfigData<SkillConfig>(skillId);

  gui::List& list = SkillListOf(hero);
  FUI_SkillBtn& button = *gui::Cast<FUI_SkillBtn>(list.AddItemFromPool(kSkillButtonUrl));
  // The icon is the button's number in its list. It is read after the button was added, so the
  // first gets 1.
  button.m_n25->SetUrl(ToolKits::GetFightIconUrl(std::to_string(list.ChildCount())));
  button.m_n25->SetVisible(SceneMgr::inst().IsPVPChapter());
  button.m_n9->SetUrl(ToolKits::GetFightIconUrl(skill->Icon));
  // Replaces the listener that a pooled button may still have from its last skill. The cooldown is
  // read at the click and not when the button is made.
  button.OnClick.Set(hero, [&hero, skillId] {
    if (CooldownLeft(hero, skillId) <= 0) hero.MyCtrl->DoSkill(skillId, true);
  });
  _activateSkillItems.Set(skillId, button);
  // Lets UpdateActivatreSkillCD tell whose button it is when two heroes share a skill id.
  button.heroId = hero.HeroId;
  button.m_n31->SetVisible(GameSetting::IsAutoSkill(hero.HeroId));
}

gui::List& FightViewCtrl::SkillListOf(const Battler& battler) const {
  return battler.IsTank() ? *View->m_mechaSkillList : *View->m_n49;
}

// Takes away one button without a rebuild, so the others stay as they are. A hero left without
// skills keeps an empty list until the next rebuild drops it.
void FightViewCtrl::RemoveSkillItem(Battler& battler, int skillId) {
  if (!_activateSkillItems.Contains(skillId)) return;
  if (std::vector<int>* skills = _activateSkills.Find(Handle(battler).As<Hero>())) RemoveFirst(*skills, skillId);
  // Disposed of while the map still has the entry, since the button is looked up by its id.
  gui::Dispose(SkillButton(skillId));
  _activateSkillItems.Remove(skillId);

  ShowSkillPanel(!_activateSkillItems.empty());
  // Needed because SetSkillBtnListHeight returns before clearing when no button is left.
  if (_activateSkillItems.empty()) ClearAllEnergyEffect();
  SetSkillBtnListHeight();
}

void FightViewCtrl::ShowSkillPanel(bool flag) {
  const GameData::Variables& switches = GameData::Values();
  const bool isVersus = SceneMgr::inst().IsPVPChapter();
  const bool showsButtons = flag && !switches.IsHideSkillBtn;
  // One button in the vehicle's list is enough to show its panel in place of the usual one, so the
  // two are not seen together. In versus chapters the usual panel stays.
  const bool isInVehicle = View->m_mechaSkillList->ChildCount() > 0 && !isVersus;

  View->m_n48->SetVisible(flag && !switches.IsHideAutoSkillBtn && !isVersus);
  View->m_n60->SetVisible(showsButtons && !isInVehicle);
  View->m_mechaSkillPanel->SetVisible(showsButtons && isInVehicle);
  View->Child("n75").SetVisible(flag && SceneMgr::inst().Chapter().CanSpeedUp == 1);
  // A hidden panel needs no fitting. Showing it fits both lists, whichever of them is seen.
  if (!flag) return;
  View->m_n49->ResizeToFit(kMostButtons);
  View->m_mechaSkillList->ResizeToFit(kMostButtons);
}

void FightViewCtrl::UpdateActivatreSkillCD() {
  for (const auto& [hero, skills] : _activateSkills) {
    if (!hero) continue;
    for (const int skillId : skills) {
      const Handle<FUI_SkillBtn> button = SkillButton(skillId);
      // Skips the hero who shares the skill but not the button, or two cooldowns would be drawn
      // over each other.
      if (!button || button->heroId != hero->HeroId) continue;
      ShowActivatreSkillCD(skillId, *ConfigDataMgr::RequireConfigData<SkillConfig>(skillId), *hero,
                           std::max(CooldownLeft(*hero, skillId), 0.0f));
    }
  }
}

void FightViewCtrl::ShowActivatreSkillCD(int skillId, const SkillConfig& skillConfig, Battler& battler, float cdTime) {
  const Handle<FUI_SkillBtn> button = SkillButton(skillId);
  if (!button) return;
  // The full cooldown is shortened by MinusCd: 10 seconds with 0.25 make 7.5, so 3 seconds left
  // give 0.4. At 0 nothing is divided, which also covers a skill without a cooldown.
  const float ratio = cdTime == 0 ? 0 : cdTime / (skillConfig.InitialSkillCD * (1 - battler.MinusCd));
  const bool canPay = FightState::SquadEnergy() >= static_cast<float>(skillConfig.SkillCost.GetRawValue());

  DrawCooldown(*button, ratio, cdTime);
  button->m_n18->SetVisible(!canPay || ratio > 0);
  button->m_n15->SetVisible(ratio > 0);
  // Shows only when the hero's state alone forbids the skill, with the cooldown over and the
  // energy sufficient.
  button->m_n23->SetVisible(cdTime <= 0 && canPay && battler.MyCtrl->roleStateCtrl->IsForbidSkill());
}

// Takes the fraction as given and does not look at the energy, unlike the overload above.
void FightViewCtrl::ShowActivatreSkillCD(int skillId, float percent, float cdTime) {
  const Handle<FUI_SkillBtn> button = SkillButton(skillId);
  if (!button) return;
  DrawCooldown(*button, percent, cdTime);
  button->m_n18->SetVisible(percent > 0);
}

void FightViewCtrl::InitSkillPanel() {
  SwitchAutoBtn();
  View->m_n48->OnClick.Set(*this, [this] { ToggleAutoSkill(); });
  ShowSkillPanel(false);
}

void FightViewCtrl::ToggleAutoSkill() {
  // Switched first, because the button, the marks and the log entry all read the new state.
  GameSetting::SwitchGlobalAutoSkill();
  SwitchAutoBtn();
  RefreshAutoSkill();
  NetworkMgr::SendClickLog("fight", "9", 1, Text::From(GameSetting::IsGlobalAutoSkill()), "");
}

void FightViewCtrl::SwitchAutoBtn() { View->m_n48->m_c1->SetSelectedIndex(GameSetting::IsGlobalAutoSkill() ? 1 : 0); }

void FightViewCtrl::RefreshAutoSkill() {
  for (const auto& [skillId, button] : _activateSkillItems) {
    button->m_n31->SetVisible(GameSetting::IsAutoSkill(button->heroId));
  }
}

void FightViewCtrl::RefreshAutoSkillBtn() {
  // Loaded first, since the marks are drawn from this data.
  GameSetting::LoadAutoSkillData();
  RefreshAutoSkill();
}

// Everything hangs on the panel's X, so the order counts: the panel is placed first, then the list
// and the bar, and then what follows those two. The half widths take the list's X as its middle.
void FightViewCtrl::InitSkillPosPanel() {
  FUI_FightView& view = *View;
  gui::Widget& panel = *view.m_n60;
  gui::Widget& list = *view.m_n49;
  gui::Widget& fill = *view.m_bar_v;
  gui::Widget& frame = *view.m_bar_b;

  // A saved side that does not exist counts as the designed one.
  const bool isLeft = SkillPanelPosIndex == kLeftSide;
  panel.SetX(At(_skillPanePos, isLeft ? kLeftSide : 0, "the skill panel's positions"));
  view.m_bar_b_1->SetVisible(isLeft);
  view.m_n98->SetVisible(isLeft);
  view.m_n87->SetVisible(!isLeft);
  frame.SetVisible(!isLeft);
  if (isLeft) {
    fill.SetX(panel.X() + 8);
    // With the panel at 10, a bar 20 wide and a list 100 wide, the bar goes to 18 and the list to
    // 95.
    list.SetX(panel.X() + fill.Width() + list.Width() * 0.5f + 15);
  } else {
    list.SetX(panel.X() + list.Width() * 0.5f + 5);
    // Here the bar follows the list: with the panel at 600 and a list 100 wide, the list goes to
    // 655 and the bar to 703.
    fill.SetX(list.X() + list.Width() * 0.5f - 2);
  }

  view.m_n99->SetX(view.m_n98->X());
  // Lines up the right edge of the switch with that of the panel.
  view.m_n48->SetX(panel.X() + panel.Width() - view.m_n48->Width());
  view.m_mechaEnergyProgress->SetX(view.m_energyProgressBg->X());
  gui::Widget& icon = *view.m_mechaBtn->m_btnIconBtn;
  // Centres the icon on the list, whatever the pivots, and measures from the frame's left edge. A
  // list with its middle at 655 and a frame starting at 590 give 65. An icon 40 wide with pivot 0
  // then goes to 45 and covers 45 to 85.
  icon.SetX(list.X() - list.Width() * (list.Pivot().x - 0.5f) - (frame.X() - frame.Width() * frame.Pivot().x) +
            icon.Width() * (icon.Pivot().x - 0.5f));
  // Lines and lights lie beside the bar and not inside it, so each has to be moved along.
  for (const Handle<gui::Widget> line : _gloaderList) line->SetX(fill.X());
  for (const Handle<gui::Widget> light : _gObjectList) light->SetX(fill.X());

  // Called last, so that the scripts find the widgets in their new places.
  if (_fightViewLuaTab) _fightViewLuaTab.Call("ChangeSkillPosBtn");
}

// The caller sets SkillPanelPosIndex first. This moves the panel to that side and then saves the
// choice.
void FightViewCtrl::SetSkillPosPanel() {
  InitSkillPosPanel();
  SaveUtil::SetValue(GameData::Values().SkillPanelPosIndex, SkillPanelPosIndex);
  DBSaveHandler::Save();
}

bool FightViewCtrl::IsInSkillListView(Vec2 point) const {
  const gui::List& list = *View->m_n49;
  // The size times the pivot turns a point measured from the pivot into one measured from the
  // corner: in a list 100 wide with pivot 0.5, -50 becomes 0. A hidden list contains no point.
  return list.IsVisible() && list.BoxContains(list.GlobalToLocal(point) + list.Size() * list.Pivot());
}

}  // namespace darbi

/*
 * Shows the kills as a percentage of the scene's target, and runs the ending once when it reaches
 * 100. OnCreate publishes the instance and calls Init, which takes the bar out of the fight
 * display, so that display must already have its View. Each KillMonster works the percentage out
 * afresh from the statistics. The first full one leads to Finish, whose transition ends in HideBar
 * and then, at once or after a delay, in HideTip.
 */
#include "ui/fight/fight_progress_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "devtools/performance/fps_statistics.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/texts.h"
#include "projectiles/props/prop.h"
#include "services/player/player_data.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"

namespace darbi {
namespace {

constexpr int kFull = 100;
/// The row of `SystemTipConfig` that says how long the text outlasts the bar.
constexpr int kFinishTip = 83;

void ShowPercent(FUI_MonsterProgress& bar, int percent) {
  bar.SetValue(percent);
  bar.m_n18->SetText(fmt::format("{}%", percent));
}

}  // namespace

Handle<FightProgressCtrl> FightProgressCtrl::Instance() { return Global<Handle<FightProgressCtrl>>(); }

void FightProgressCtrl::OnCreate() {
  Global<Handle<FightProgressCtrl>>() = this;
  Init();
  // The frame rate is measured for as long as the bar fills.
  FpsStatistics::Instance().FightStart();
}

double FightProgressCtrl::Value() const { return View->Value(); }

void FightProgressCtrl::Init() {
  View = FightViewCtrl::Instance()->View->m_n37;
  View->m_n8->SetText("");
  View->m_n18->SetVisible(true);
  View->m_n19->SetVisible(true);
  View->m_bar->SetVisible(true);
  View->m_n28->SetVisible(false);

  // A map whose goal is not a number of kills need not have a course.
  const Rows<int>& course = SceneMgr::inst().Scene().Course;
  // The target is the first number of the course's last row: rows {10, 1} and {50, 2} give 50.
  // Without one the field keeps its 100, and a kill is one per cent.
  if (!course.empty() && !course.back().empty()) _maxPercents = course.back().front();
  ShowPercent(*View, 0);
}

void FightProgressCtrl::KillMonster() {
  const int kills = StatsMgr::Instance()->KillMonsterCount;
  // Rounded down, so that 100 waits for the target itself: 149 of 150 kills give 99.
  const int percent = Math::FloorToInt(static_cast<float>(kills) / static_cast<float>(_maxPercents) * 100);
  ShowPercent(*View, std::min(percent, kFull));
  if (percent >= kFull && !_isFinish) Finish();
}

void FightProgressCtrl::Finish() {
  FpsStatistics::Instance().FightEnd();
  _isFinish = true;
  View->m_n27->SetVisible(true);
  View->m_n27->GetTransitionAt(0)->Play(*this, [this] { HideBar(); });

  if (SceneMgr::inst().IsLastDungeonOfChapter()) return;
  // A snapshot keeps the loop valid even if a flying prop changes the arena's list.
  for (const Handle<Prop> prop : Snapshot(ArenaMgr::Instance()->Props)) {
    if (prop && prop->Data && prop->Data->IsPickUpEnd) prop->FlyToHero();
  }
}

void FightProgressCtrl::HideBar() {
  View->m_n8->SetVisible(false);
  View->m_n19->SetVisible(false);
  View->m_bar->SetVisible(false);
  View->m_n27->SetVisible(false);
  if (SceneMgr::inst().ChapterType() != PlayerData::DungeonType::Main) return HideTip();

  // Emptied but left visible until the tip's time has passed.
  View->m_n18->SetText("");
  ScheduleCall("HideTip", ConfigDataMgr::RequireConfigData<SystemTipConfig>(kFinishTip)->Time, [this] { HideTip(); });
}

void FightProgressCtrl::HideTip() { View->m_n18->SetVisible(false); }

}  // namespace darbi

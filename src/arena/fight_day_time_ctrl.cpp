/*
 * Counts down the day's seconds for the current map and writes the dungeon's number into the fight
 * view. On creation the component registers itself as the global instance, takes day or night from
 * the scene's row and fills the labels; after that each frame lowers the clock while it is day.
 * Reaching 0 does not bring the night: a caller has to ask for it through SetDayOrNight or
 * SetNight.
 */
#include "arena/fight_day_time_ctrl.h"

#include "arena/flow/scene_mgr.h"
#include "engine/base/global.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/maps.h"
#include "services/player/player.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"

namespace darbi {
namespace {

constexpr int kDungeonCaptionText = 1083;

void LabelDungeon(const gui::Panel& widget, const DungeonInfo& chapter) {
  // The index counts from 0, so index 2 of 10 dungeons reads "3/10".
  const int number = WrappingAdd(Player::Inst().Data.CurDungeonIdx, 1);
  widget.Child("n38").SetText(fmt::format("{}/{}", number, chapter.Needdungeon.size()));
  widget.Child("n36").SetText(ConfigDataMgr::GetTextById(kDungeonCaptionText));
}

}  // namespace

Handle<FightDayTimeCtrl> FightDayTimeCtrl::Instance() { return Global<Handle<FightDayTimeCtrl>>(); }

void FightDayTimeCtrl::OnCreate() {
  Global<Handle<FightDayTimeCtrl>>() = this;
  const SceneMgr& flow = SceneMgr::inst();
  // A display that lies in a scene of its own may wake with no dungeon loaded.
  if (!flow.SceneData || !flow.ChapterData) return;
  SetDayOrNight(static_cast<DayOrNight>(flow.Scene().DayOrNight));
  LabelDungeon(*FightViewCtrl::Instance()->View->m_n38, flow.Chapter());
}

// None, or a number in the scene's row that is neither day nor night, changes nothing.
void FightDayTimeCtrl::SetDayOrNight(DayOrNight isDay) {
  if (isDay == DayOrNight::Day) SetDay();
  if (isDay == DayOrNight::Night) SetNight();
}

void FightDayTimeCtrl::SetDay() {
  // The exchange stores Day and yields the former state in one step. A second call on the same day
  // therefore neither refills the clock nor adds to LastSceneDate.
  if (std::exchange(_isDay, DayOrNight::Day) == DayOrNight::Day) return;
  _curDayTime = static_cast<float>(SceneMgr::inst().Scene().DayTimes);
  ++Player::Inst().Data.LastSceneDate;
}

void FightDayTimeCtrl::OnFrame() {
  // Clamped at 0: with 0.01 left, a frame of 0.03 gives 0 and not -0.02.
  if (_isDay == DayOrNight::Day && _curDayTime > 0) _curDayTime = std::max(_curDayTime - Time::Delta(), 0.0f);
}

void FightDayTimeCtrl::OnDestroy() { --Player::Inst().Data.LastSceneDate; }

}  // namespace darbi

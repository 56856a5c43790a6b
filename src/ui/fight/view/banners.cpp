// The alarms, the countdown, and the banners of ultimate skills.

#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/facilities.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "foundation/config/records/texts.h"
#include "foundation/toolkits/texts.h"
#include "projectiles/audio/audio_mgr.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"

namespace darbi {
namespace {

constexpr int kAlarmKinds = 4;
constexpr int kShowAlarm = 0;
constexpr int kHideAlarm = 1;
constexpr float kRedAlarmSeconds = 1;

/// A little short of a second on purpose: each wait ends up to a frame late.
constexpr float kCountdownStep = 0.98f;
constexpr int kUrgentSeconds = 3;

constexpr int kLeftBanner = 1;
constexpr int kRightBanner = 2;
/// How far the highlight lies to the left of the buttons' middle, in button widths.
constexpr float kHighlightShift = 0.45f;

// Tries the content as each of the listed types and sets the text where the cast holds. The types
// need nothing in common but a field `m_n33`.
template <class... Alarms>
void SetAlarmText(Handle<gui::Panel> content, std::string_view text) {
  const auto setText = [text](auto alarm) {
    if (alarm) alarm->m_n33->SetText(text);
  };
  (setText(content.As<Alarms>()), ...);
}

/// Shows the banner for as long as the transition plays.
void PlayBanner(gui::Widget& banner, gui::Transition& transition) {
  banner.SetVisible(true);
  transition.Stop();
  transition.Play(banner, [&banner] { banner.SetVisible(false); });
}

}  // namespace

void FightViewCtrl::InitTips() {
  // Fills the addresses of "Alarm_1" to "Alarm_4", which FightTips looks up by the tip's type. It
  // has to run before the first tip.
  for (int type = 1; type <= kAlarmKinds; ++type) {
    _dicTipsIcon.Set(type, ToolKits::GetFightIconUrl(fmt::format("Alarm_{}", type)));
  }
}

void FightViewCtrl::FightTips(int systemTipsId, std::string_view strFormat) {
  const auto tip = ConfigDataMgr::GetConfigData<SystemTipConfig>(systemTipsId);
  // An unknown id leaves the alarm that is showing, and its timer, as they are.
  if (!tip) return Log::Error("SystemTipConfig配表不存在id = {}", systemTipsId);

  FUI_Alarm& alarm = *View->m_n32;
  alarm.SetVisible(true);
  // The address comes first, because the text goes into the content that it loads.
  alarm.m_n34->SetUrl(_dicTipsIcon.GetOr(tip->TipsType));
  SetAlarmText<FUI_Alarm_1, FUI_Alarm_2, FUI_Alarm_3, FUI_Alarm_4>(alarm.m_n34->Content(),
                                                                   Text::Replace(tip->Content, "{0}", strFormat));
  alarm.GetTransitionAt(kShowAlarm)->Play();
  // Without this the earlier tip's timer would cut the new one short: of two tips of 3 seconds,
  // shown 2 seconds apart, the second would go after 1.
  CancelCall("HideAlarmTips");
  ScheduleCall("HideAlarmTips", tip->Time, [this] { HideAlarmTips(); });
}

void FightViewCtrl::HideAlarmTips() { View->m_n32->GetTransitionAt(kHideAlarm)->Play(); }

void FightViewCtrl::ShowRedAlarm() {
  View->m_n30->SetVisible(true);
  gui::Transition& flash = *View->m_n30->GetTransitionAt(0);
  // A flash that is under way is not restarted, but the vibration and the second of display are
  // renewed by each call. Alarms at 0 and 0.6 seconds keep it up until about 1.6.
  if (!flash.IsPlaying()) flash.Play();
  Vibrator::Vibrate();
  CancelCall("HideRedAlarm");
  ScheduleCall("HideRedAlarm", kRedAlarmSeconds, [this] { HideRedAlarm(); });
}

void FightViewCtrl::HideRedAlarm() { View->m_n30->SetVisible(false); }

void FightViewCtrl::ShowTimeOverTips(int sec, int text, int audioId) {
  // Two countdowns would write their numbers into the same banner in turn.
  _timeOverTips.Stop();
  _timeOverTips = StartRoutine(CountDown(sec, text, audioId));
}

Routine FightViewCtrl::CountDown(int sec, int text, int audioId) {
  const Handle<FUI_TimeOverTips> banner = View->m_n51;
  banner->SetVisible(true);
  banner->m_n1->SetText(ConfigDataMgr::GetTextById(text));
  // Hiding the banner also ends the countdown, at its next step. From 5 it draws 5, 4, 3, 2, 1 in
  // about 4.9 seconds, with the animation and the sound for the last three. A `sec` of 0 or less
  // draws no number, and the banner is hidden at once.
  for (; sec > 0 && banner->IsVisible(); --sec) {
    banner->m_n0->SetText(std::to_string(sec));
    if (sec <= kUrgentSeconds) {
      banner->GetTransitionAt(0)->Play();
      AudioMgr::Play(audioId);
    }
    co_await WaitSeconds(kCountdownStep);
  }
  HideTimeOverTips();
}

void FightViewCtrl::HideTimeOverTips() { View->m_n51->SetVisible(false); }

void FightViewCtrl::ShowKV(int pos, std::string_view kvUrl, std::string_view titleUrl) {
  // Any other position shows nothing.
  if (pos == kLeftBanner) ShowLeftKv(kvUrl, titleUrl);
  if (pos == kRightBanner) ShowRightKv(kvUrl, titleUrl);
}

void FightViewCtrl::ShowLeftKv(std::string_view kvUrl, std::string_view titleUrl) {
  FUI_UltmateSkill& banner = *View->m_n84;
  banner.m_n84->SetUrl(ToolKits::GetFightIconUrl(kvUrl));
  banner.m_n85->SetUrl(ToolKits::GetFightIconUrl(titleUrl));
  PlayBanner(banner, *banner.m_t0);
}

void FightViewCtrl::ShowRightKv(std::string_view kvUrl, std::string_view titleUrl) {
  View->m_mechaSkillKv->SetUrl(kvUrl);
  View->m_mechaSkillTitle->SetUrl(titleUrl);
  PlayBanner(*View->m_mechaSkillKvPanel, *View->m_mechaSkillKvAnim);
}

void FightViewCtrl::ShowSkillKV(const SkillConfig& skillConfig) {
  // A skill that lacks either picture gets no highlight on its button either.
  if (skillConfig.UltKv.empty() || skillConfig.UltTitle.empty()) return;
  ShowLeftKv(skillConfig.UltKv, skillConfig.UltTitle);
  ShowPvpSkillEffect(skillConfig);
}

void FightViewCtrl::ShowPvpSkillEffect(const SkillConfig& skillConfig) {
  const Handle<FUI_SkillBtn> button = SkillButton(skillConfig.Id);
  if (!SceneMgr::inst().IsPVPChapter() || !button) return;

  const gui::List& list = *View->m_n49;
  // The button's place in the list, from 0, gives the highlight its row.
  const auto row = static_cast<float>(list.GetChildIndex(*button));
  gui::Panel& highlight = *View->m_n95;
  // The list's y is taken as its lower edge, so y less the height is the top of row 0. With a list
  // at (500, 800) of 100 by 300, buttons 90 high and a gap of 10, row 2 lies at x = 500 - 45 = 455
  // and y = 500 + 200 = 700.
  highlight.SetPosition({list.X() - kHighlightShift * list.Width(),
                         list.Y() - list.Height() + (button->Height() + list.LineGap()) * row});
  highlight.Child<gui::Loader>("n9").SetUrl(ToolKits::GetFightIconUrl(skillConfig.Icon));
  // Shown only now, because stopping a run jumps to its end, which may hide it.
  highlight.GetTransitionAt(0)->Stop();
  highlight.SetVisible(true);
  highlight.GetTransitionAt(0)->Play();
}

}  // namespace darbi

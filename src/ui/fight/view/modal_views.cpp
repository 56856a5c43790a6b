// The pause, and the views that stop the fight for a choice.

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "engine/script/convert.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/items.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/game_setting.h"
#include "services/net/network_mgr.h"
#include "services/player/item_desc.h"
#include "services/player/player.h"
#include "ui/bindings/fight_view.h"
#include "ui/choices/lottery_panel.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_ctrl.h"

namespace darbi {
namespace {

// Halts the fight by setting the time scale to 0 and blurring the camera, and hands the screen to
// a view of the scripts or to the lottery panel. Pause and Resume are mirror images: Resume takes
// the speed from the arena and the volume from the player's settings, so a pause has nothing to
// save. The two multiple choice views go through ScriptView, which remembers whether its function
// was found, so that Release closes only what may have been opened.
void SetBlur(bool isOn) { CameraCtrl::Instance()->SetRapidBlurEffectEnable(isOn ? 1 : 0); }

}  // namespace

// Runs from both OnCreate and Init, so the display's own listener is removed before it is added
// again. Otherwise one click would pause twice.
void FightViewCtrl::SetButton() {
  const int type = SceneMgr::inst().ChapterType();
  View->m_n25->SetVisible(type != PlayerData::DungeonType::CSPVP && type != PlayerData::DungeonType::Mine);
  // Not `Set`, which would drop the listeners of the scripts.
  View->m_n25->OnClick.RemoveAll(*this);
  View->m_n25->OnClick.Add(*this, [this](const gui::EventContext&) { Pause(); });
}

void FightViewCtrl::Pause() {
  // Logged before the check below, so a click counts even when it does not stop the fight.
  NetworkMgr::SendClickLog("fight", "7", 1, "1", "");
  // Only the scripts' pause view ends a pause: without it the fight would stand still with no way on, so the pause is
  // named and the fight goes on.
  const script::Function showStopView =
      _fightViewLuaTab ? _fightViewLuaTab.Get<script::Function>("ShowStopView") : script::Function();
  if (!showStopView) {
    Log::Error("the script table FightView has no function ShowStopView, so the pause button does not stop the fight");
    return;
  }
  // Only the running scale goes to 0. The arena keeps the chosen speed, which Resume reads back.
  GameSetting::SetTimeScale(0);
  showStopView.Call(true);
  SetBlur(true);
  AudioMgr::SoundVolume() = 0;
  AudioMgr::Instance().SetAllAudioVolume(false, false);
  // Stopped only while visible, and Resume starts it again under the same condition.
  if (View->m_n51->IsVisible()) View->m_n51->GetTransitionAt(0)->Stop();
}

void FightViewCtrl::Resume() {
  GameSetting::SetTimeScale(ArenaMgr::TimeScale());
  if (_fightViewLuaTab) _fightViewLuaTab.Call("Hide");
  SetBlur(false);
  AudioMgr::SoundVolume() = static_cast<float>(Player::Inst().Data.OpenSound());
  AudioMgr::Instance().SetAllAudioVolume(false, true);
  if (View->m_n51->IsVisible()) View->m_n51->GetTransitionAt(0)->Play();
}

// Returns with the fight stopped and the view blurred, and whoever ends the choice has to undo
// both. ShowSeletPropTips takes off the blur but does not start the time again.
void FightViewCtrl::ShowSelectPropView(const Rows<XInt32>& dropConfigIds,
                                       const std::vector<ConfigRef<ItemConfig>>& configs,
                                       const ConfigRef<ItemConfig>& itemConfig) {
  LotteryPanel::Instance()->Run(dropConfigIds, configs, itemConfig);
  SetBlur(true);
  GameSetting::SetTimeScale(0);
  AudioMgr::Play(_selectRollSound);
}

void FightViewCtrl::ShowSelectPropView(int pickId, const std::vector<int>& itemids) {
  const std::string without = fmt::format("the choice {} is not shown", pickId);
  // A true answer also means that the table is there, so it can be called without a further check.
  if (HasScriptFunction("ShowSelectPropView", without)) _fightViewLuaTab.Call("ShowSelectPropView", pickId, itemids);
}

void FightViewCtrl::ShowMultipleChoose(int itemCode, std::string_view itemListJson) {
  _luaShowMultipleChoose.Show(View->Child("n70"), itemCode, itemListJson);
}

void FightViewCtrl::GetMultipleBuild(int itemCode, std::string_view itemListJson) {
  _luaGetMultipleChoose.Show(View->Child("n74"), itemCode, itemListJson);
}

void FightViewCtrl::ScriptView::Show(gui::Widget& anchor, int itemCode, std::string_view itemListJson) {
  // Noted before the call, so that Release also cleans up after a view whose opening failed
  // halfway.
  if (show.Find()) wasLookedUp = true;
  show.Call(Handle(anchor), itemCode, itemListJson);
}

// Does nothing when no function was ever found, and nothing the second time, because the exchange
// clears the mark.
void FightViewCtrl::ScriptView::Release() {
  if (!std::exchange(wasLookedUp, false)) return;
  // A view that the scripts opened has to be closed by them, unless their VM has gone and taken the view along.
  const bool isOpen = show.IsKept();
  // Forgotten before the clean-up is called, so a failure in the scripts cannot leave the function
  // held. Whether it was kept has to be asked earlier, as this call ends that.
  show.Forget();
  if (isOpen) script::Call(cleanUp);
}

void FightViewCtrl::ShowTwoPropView(const std::vector<ConfigRef<ItemConfig>>& items) { View->m_n54->Show(items); }

void FightViewCtrl::ShowTwoPropView2(int itemId) { View->m_n55->Show(itemId); }

void FightViewCtrl::ShowSeletPropTips(const ItemConfig& itemData) {
  // Takes off the blur that ShowSelectPropView put on, so that the tip appears over a clear
  // picture.
  SetBlur(false);
  FUI_SelectPropTips& tip = *View->m_n41;
  tip.SetVisible(true);
  tip.GetTransitionAt(0)->Play();
  tip.m_n11->SetText(ConfigDataMgr::GetTextById(itemData.Desc));
  tip.m_n12->SetText(ToolKits::GetItemDescText(itemData));
}

}  // namespace darbi

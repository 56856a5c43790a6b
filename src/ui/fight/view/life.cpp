// The display's building and end, its frames, and the requests that it hands on.

#include <algorithm>

#include "arena/arena_mgr.h"
#include "arena/fight_day_time_ctrl.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/script/convert.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/settings.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/net/save_util.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/additions/widget_additions.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_arrow_ctrl.h"
#include "ui/fight/fight_progress_ctrl.h"
#include "ui/fight/fight_state.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "ui/world/chat_bar_mgr.h"
#include "ui/world/hurt_num_mgr.h"
#include "ui/world/item_tip.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

/// Rows of `Commondefine`.
constexpr int kSelectRollSoundRow = 3;
constexpr int kSkillFinishSoundRow = 4;

constexpr float kLeftSkillPanelX = 10;
/// The buffs that heroes bring along would otherwise open the fight with a shower of numbers.
constexpr float kQuietSeconds = 0.5f;
constexpr float kHurtHeight = 1.5f;

// Gives 0 both for a missing row and for a value that is not a number.
int SoundIdOf(int row) {
  const auto define = ConfigDataMgr::GetConfigData<Commondefine>(row);
  return define ? Text::ParseInt(define->value).value_or(0) : 0;
}

// Holds back hurt numbers and chat bars alike. In a fight started at 10 seconds, neither is shown
// before 10.5, nor at all without an arena.
bool MayShowOverUnits() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  return arena && Time::Now() - arena->FightStartTime >= kQuietSeconds && ArenaMgr::ShowHurtFlag();
}

}  // namespace

// Each pair joins the script function that opens a view with the name of the one that Release
// calls to close it.
FightViewCtrl::FightViewCtrl()
    : _luaShowMultipleChoose{script::KeptFunction("WindowManager.ShowMultipleChooseMultipleView"),
                             "WindowManager.CleanMultipleChoose"},
      _luaGetMultipleChoose{script::KeptFunction("WindowManager.ShowGetMultipleChooseView"),
                            "WindowManager.CleanGetMultipleChoose"} {}

// Defined here because destroying the unique pointers to HurtNumMgr and ChatBarMgr needs their
// complete types.
FightViewCtrl::~FightViewCtrl() = default;

// Empty until OnCreate registers the display, and again after OnDestroy.
Handle<FightViewCtrl> FightViewCtrl::Instance() { return Global<Handle<FightViewCtrl>>(); }

// The order matters: nearly every step reads the view that CreateView makes, and the steps near
// the end rely on the positions, the script table and the saved side that are set before them.
void FightViewCtrl::OnCreate() {
  Global<Handle<FightViewCtrl>>() = this;
  CreateView();
  // Speeds in hundredths, so 150 is one and a half times. AddSpeedUpBtn and SetGameSpeed use
  // indices into this list, and the stored speed is such an index.
  _spdArr = {100, 150, 300};
  SetUI();
  SetButton();
  AddCompanions();

  // Place 0 is the designed position and has to be read before InitSkillPosPanel moves the panel.
  // Place 1 is the left side.
  _skillPanePos = {View->m_n60->X(), kLeftSkillPanelX};
  View->MakeFullScreen();
  View->m_n55->MakeFullScreen();
  View->m_n54->MakeFullScreen();
  View->m_n52->MakeFullScreen();
  _selectRollSound = SoundIdOf(kSelectRollSoundRow);
  _skillFinishSound = SoundIdOf(kSkillFinishSoundRow);
  InitTips();

  // Without the table the display goes on without its scripted part. A table that is there has to be complete.
  _fightViewLuaTab = script::FindTable("FightView");
  // Init hands the scripts the view before InitSkillPosPanel calls into the same table.
  if (_fightViewLuaTab) _fightViewLuaTab.Call("Init", View);
  InitBossBloodAndProgressVisible();

  // Read before InitSkillPosPanel, which places the panel by it. Without a saved value the panel
  // stays on its designed side.
  SkillPanelPosIndex = SaveUtil::GetValue(GameData::Values().SkillPanelPosIndex, 0);
  InitSkillPanel();
  InitSkillPosPanel();
  AudioMgr::SoundVolume() = static_cast<float>(Player::Inst().Data.OpenSound());
  UpdateTokenView();
  UpdateKillSpeedView(false);

  _hurtNumMgr = std::make_unique<HurtNumMgr>(gui::Root());
  _chatbarMgr = std::make_unique<ChatBarMgr>(View->Child<gui::Panel>("chatbarContent"));
  InitMechaPanel();
  NotchAdapt(*View->m_n25);
  NotchAdapt(*View->m_n38);
  NotchAdapt(*View->m_n62);
  // Comes after InitSkillPanel, whose ShowSkillPanel(false) hides the speed button. Before it, the
  // button would stay hidden until the panel is next shown.
  AddSpeedUpBtn();
  ItemTip::Instance().Create(*View);
}

void FightViewCtrl::CreateView() {
  View = FUI_FightView::CreateInstance();
  gui::Root().AddChild(Require(View, "the component \"FightView\" of the package \"Fight\""));
  View->m_n11->Init();
  View->m_n11->SetVisible(false);
  View->m_n73->SetVisible(false);
}

void FightViewCtrl::AddCompanions() {
  Object().AddComponent<JoyStickCtrl>();
  Object().AddComponent<FightArrowCtrl>();
  Object().AddComponent<FightDayTimeCtrl>();
  Object().AddComponent<FightProgressCtrl>();
}

// Takes things down from the outside in: first the scripts' views and table, then the pieces that
// hang on the view, and then the view itself.
void FightViewCtrl::OnDestroy() {
  _bossBloodGTweent.Kill();
  // The widgets outlive the scene, so a failing script must not keep them from being disposed.
  Guarded([this] { _luaShowMultipleChoose.Release(); });
  Guarded([this] { _luaGetMultipleChoose.Release(); });
  // Taken out of the member first, so that no later call reaches the table, even when its Dispose
  // fails.
  if (const script::Table table = std::exchange(_fightViewLuaTab, {})) Guarded([&] { table.Call("Dispose"); });

  // Reads the view, so it needs one and has to run before the view is disposed of.
  if (View) ClearAllEnergyEffect();
  if (_hurtNumMgr) _hurtNumMgr->Dispose();
  if (_chatbarMgr) _chatbarMgr->Dispose();
  gui::Dispose(std::exchange(View, nullptr));

  Tweens::KillGroup(TweenGroup::Interface);
  StopAllRoutines();
  _activateSkills.Clear();
  _activateSkillItems.Clear();

  // A newer display may have registered itself by now. Its registration and the item tip that it
  // created must then be left alone.
  if (Instance() != this) return;
  Global<Handle<FightViewCtrl>>() = nullptr;
  ItemTip::Instance().Dispose();
}

// Empties the display but keeps the view, its managers and the script table, so that Init can
// bring it back without building it again.
void FightViewCtrl::Reset() {
  ShowSkillPanel(false);
  View->m_n49->RemoveChildrenToPool();
  _activateSkills.Clear();
  _activateSkillItems.Clear();
  // The member is emptied before the stop, so it never refers to a stopped routine.
  std::exchange(_timeOverTips, {}).Stop();
  HideTimeOverTips();
  if (_hurtNumMgr) _hurtNumMgr->Reset();
  ClearAllEnergyEffect();
  View->m_n25->SetVisible(false);
}

// Undoes what Reset hid: the skill panel, and the pause button where the chapter has one.
void FightViewCtrl::Init() {
  ShowSkillPanel(true);
  SetButton();
}

// Hurt numbers go on moving when the fight is not running, while energy and cooldowns are redrawn
// only during it.
void FightViewCtrl::Update() {
  if (_hurtNumMgr) _hurtNumMgr->Update();
  if (!FightState::IsRunning()) return;
  UpdateEnergy();
  UpdateActivatreSkillCD();
}

void FightViewCtrl::LateUpdate() {
  if (_chatbarMgr) _chatbarMgr->LateUpdate();
}

void FightViewCtrl::ShowHurt(int style, bool big, double hurt, Vec3 position) {
  // The position is a copy, so raising it does not move the caller's.
  position.y += kHurtHeight;
  if (_hurtNumMgr && MayShowOverUnits()) _hurtNumMgr->ShowHurt(style, big, hurt, position);
}

void FightViewCtrl::ShowChaBar(SceneObject& speaker, int showId, int type, Vec2 offset, float time,
                               std::string_view faceRes) {
  if (_chatbarMgr && MayShowOverUnits()) _chatbarMgr->ShowChatBar(speaker, showId, type, offset, time, faceRes);
}

// A missing function is only noted here. Where the fight waits for the scripts,
// CallAwaitedFightLuaFN reports an error as well.
void FightViewCtrl::CallFightLuaFN(std::string_view fnName) {
  const auto function = _fightViewLuaTab ? _fightViewLuaTab.Get<script::Function>(fnName) : script::Function();
  if (!function) return Log::Info("The scripts have no FightView.{}", fnName);
  function.Call();
}

void FightViewCtrl::CallAwaitedFightLuaFN(std::string_view fnName) {
  // Called for its report alone. The answer is not needed, since CallFightLuaFN copes with a
  // missing function.
  HasScriptFunction(fnName, "the fight of several teams stands still");
  CallFightLuaFN(fnName);
}

// The second argument ends the sentence in the log and says what is lost. Each name is reported
// once, however often it is asked for, so a repeated call does not flood the log.
bool FightViewCtrl::HasScriptFunction(std::string_view name, std::string_view without) {
  if (_fightViewLuaTab && _fightViewLuaTab.Get<script::Function>(name)) return true;
  if (std::ranges::find(_missingScriptFunctions, name) == _missingScriptFunctions.end()) {
    _missingScriptFunctions.emplace_back(name);
    Log::Error("the script table FightView has no function \"{}\", so {}", name, without);
  }
  return false;
}

void FightViewCtrl::ChangeHeroClick() { Leader::Instance()->BindNextHero(); }

}  // namespace darbi

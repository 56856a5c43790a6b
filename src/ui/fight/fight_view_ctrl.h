#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/script/value.h"
#include "engine/tweens/tween.h"
#include "foundation/config/record.h"

namespace darbi {

namespace gui {
class List;
class Panel;
class ProgressBar;
class Widget;
}  // namespace gui

class Battler;
class ChatBarMgr;
class Entity;
class Hero;
class HurtNumMgr;
struct FUI_FightView;
struct FUI_SkillBtn;
struct ItemConfig;
struct SkillConfig;

/// The one way in to the fight's head-up display. Every fight map brings one; it builds the display when it is created.
/// The energy and the cooldowns are polled in each frame, and all else changes only when an operation is called.
/// The script table "FightView" draws a part of the display.
class FightViewCtrl final : public Component {
 public:
  /// The item ids of the reward tokens.
  static constexpr int GoldId = 10001;
  static constexpr int DiamondId = 10002;
  static constexpr int SummonToken = 10026;
  /// The energy that one light of the energy column stands for.
  static constexpr int EnergyInterval = 100;

  FightViewCtrl();
  ~FightViewCtrl() override;

  /// False outside a fight.
  static Handle<FightViewCtrl> Instance();

  /// Its class is in "ui/bindings/fight_view.h".
  Handle<FUI_FightView> View;

  DARBI_RECORD(FightViewCtrl);
  /// Only the scripts use it.
  DARBI_FIELD(Handle<SceneObject>, FlashObj);

  /// Empties the display for the next team, and shows it again once that team has been set up.
  void Reset();
  void Init();
  /// The work of each frame, and that after it.
  void Update();
  void LateUpdate();

  /// These two are dropped in the fight's first half second, and while `ArenaMgr::ShowHurtFlag` is off.
  void ShowHurt(int style, bool big, double hurt, Vec3 position);
  void ShowChaBar(SceneObject& speaker, int showId, int type, Vec2 offset, float time, std::string_view faceRes);
  /// Calls that function of the table "FightView", if it has one.
  void CallFightLuaFN(std::string_view fnName);
  /// The same for a function that the arena waits on to go on: the opening that starts a team's fight, the result
  /// that goes on to the next team. One that the table lacks leaves the fight standing still, which is logged as an
  /// error the first time.
  void CallAwaitedFightLuaFN(std::string_view fnName);
  /// The display has no hero button and no hero bar, but these are still called.
  void ChangeHeroBtnIcon(std::string_view /*icon*/) {}
  void UpdateHeroBlood() {}
  void ChangeHeroClick();

  // The skill panel

  /// Its side: 0 is where it was designed, and 1 the left edge.
  int SkillPanelPosIndex = 0;

  void AddSkillItem(int skillId, Hero& hero);
  void RemoveSkillItem(Battler& battler, int skillId);
  void ShowSkillPanel(bool flag);
  /// The button that casts the skill, or none.
  Handle<FUI_SkillBtn> SkillButton(int skillId) const { return _activateSkillItems.GetOr(skillId); }
  /// Redraws every cooldown cover.
  void UpdateActivatreSkillCD();
  /// These redraw one, from the unit's state or from the fraction that is left. `cdTime` is the seconds left.
  void ShowActivatreSkillCD(int skillId, const SkillConfig& skillConfig, Battler& battler, float cdTime);
  void ShowActivatreSkillCD(int skillId, float percent, float cdTime);
  /// Reads the stored switches of the automatic skills again.
  void RefreshAutoSkillBtn();
  /// Moves the panel to `SkillPanelPosIndex`, and saves that.
  void SetSkillPosPanel();
  /// Whether a point, in screen pixels from the top left, lies on the heroes' buttons.
  bool IsInSkillListView(Vec2 point) const;

  // The energy column and the vehicle's button

  /// Whether the leader skill is charged.
  bool FullFlag = false;
  /// The energy text, in a buffer that is reused.
  std::string _stringBuilder;

  void UpdateEnergy();
  /// The height comes from the player data, whatever the argument says.
  void SetEnergyProgress(float curEnergy);
  void SetMechaEnergyProgress(float curEnergy);
  void RefreshMechaPanel(bool flag);
  /// Plays a sound when the fraction reaches 1.
  void SetLeaderCDValue(float percent);
  void DoLeaderSkill();

  // The pause and the modal views

  void Pause();
  void Resume();
  /// Stops the fight for the roll of a three-choose-one. A place of `configs` may be null.
  void ShowSelectPropView(const Rows<XInt32>& dropConfigIds, const std::vector<ConfigRef<ItemConfig>>& configs,
                          const ConfigRef<ItemConfig>& itemConfig);
  /// Leaves the choice to the scripts.
  void ShowSelectPropView(int pickId, const std::vector<int>& itemids);
  /// The scripts' views that offer several items, and that grant them.
  void ShowMultipleChoose(int itemCode, std::string_view itemListJson);
  void GetMultipleBuild(int itemCode, std::string_view itemListJson);
  void ShowTwoPropView(const std::vector<ConfigRef<ItemConfig>>& items);
  void ShowTwoPropView2(int itemId);
  /// Names the item that was taken, and ends the blur.
  void ShowSeletPropTips(const ItemConfig& itemData);

  // Bosses

  /// When false, the scripts draw the lucky boss's bar.
  bool useCSharpFN = true;

  /// The bar shows the first boss group, and these ignore the bosses of any other.
  void UpdateBossBlood(Battler& battler);
  void UpdateBossShieldValue(Battler& battler, int shieldType);
  void SetBossBuffIcon(Battler& defender);
  /// Redraws the lucky boss's bar.
  void UpdateBossTotalHurt();
  /// Shows the damage panel, in the chapters that have one.
  void ShowWorldBossHurt();
  void SetWorldBossHurtNum(const OrderedMap<XInt32, XDouble>& hurtNum);
  /// Shows the kill progress bar if the dungeon asks for it.
  void InitBossBloodAndProgressVisible();

  // Alarms, the countdown and banners

  /// `strFormat` takes the place of "{0}" in the tip's text.
  void FightTips(int systemTipsId, std::string_view strFormat = {});
  void ShowRedAlarm();
  void HideRedAlarm();
  /// Counts down from `sec` under the text with the id `text`. It replaces a countdown that is running.
  void ShowTimeOverTips(int sec, int text, int audioId);
  void HideTimeOverTips();
  /// Position 1 is the heroes' banner, which takes names in the package "Fight"; 2 is the vehicle's, which takes
  /// whole addresses.
  void ShowKV(int pos, std::string_view kvUrl, std::string_view titleUrl);
  void ShowSkillKV(const SkillConfig& skillConfig);
  void ShowPvpSkillEffect(const SkillConfig& skillConfig);

  // Counters

  void UpdateKillSpeedView(bool show, int level = 0, int count = 0);
  void UpdateTokenView();
  /// Pops a buff's count up. `effectData` is [unused, popup type, bind point id, multiplier if any].
  void ShowUIEffect(int count, const std::vector<XFloat>& effectData, Entity& followEntity);

  // The game's speed

  /// Sets the speed button up, and applies the stored speed.
  void AddSpeedUpBtn();
  void SetGameSpeed(gui::Panel& button);

 private:
  /// A view of the scripts' window manager, which has to be cleaned up if it was ever asked for.
  struct ScriptView {
    script::KeptFunction show;
    std::string_view cleanUp;
    bool wasLookedUp = false;

    void Show(gui::Widget& anchor, int itemCode, std::string_view itemListJson);
    void Release();
  };

  void OnCreate() override;
  void OnFrame() override { Update(); }
  void OnAfterFrame() override { LateUpdate(); }
  void OnDestroy() override;

  void CreateView();
  void AddCompanions();

  void RebuildSkillButtons();
  void AddSkillButton(int skillId, Hero& hero);
  gui::List& SkillListOf(const Battler& battler) const;
  void InitSkillPanel();
  void ToggleAutoSkill();
  void SwitchAutoBtn();
  void RefreshAutoSkill();
  void InitSkillPosPanel();

  void SetSkillBtnListHeight();
  void ClearAllEnergyEffect();
  void InitMechaPanel();
  void OnMechaBtnClick();

  void SetButton();

  void SetUI();
  Handle<gui::ProgressBar> SetBossShield(int shieldType);
  /// Asks the scripts for the lucky boss's thresholds, which stay empty when they give none.
  void ReadLuckyThresholds(std::string_view without);
  void BreakBossBarIfEmpty();

  void InitTips();
  void HideAlarmTips();
  Routine CountDown(int sec, int text, int audioId);
  void ShowLeftKv(std::string_view kvUrl, std::string_view titleUrl);
  void ShowRightKv(std::string_view kvUrl, std::string_view titleUrl);

  void TokenView(int tokenIndex, int count, std::string_view icon);
  Handle<gui::Panel> TakePopup(int type);

  /// Whether the script table has that function. One that it lacks is logged the first time, with what goes without
  /// it ("so ..."), and the caller goes on without the call.
  bool HasScriptFunction(std::string_view name, std::string_view without);

  script::Table _fightViewLuaTab;
  /// The functions that the table was found to lack.
  std::vector<std::string> _missingScriptFunctions;
  ScriptView _luaShowMultipleChoose;
  ScriptView _luaGetMultipleChoose;
  std::unique_ptr<HurtNumMgr> _hurtNumMgr;
  std::unique_ptr<ChatBarMgr> _chatbarMgr;
  int _selectRollSound = 0;
  int _skillFinishSound = 0;

  /// Each hero's skill ids, oldest first.
  OrderedMap<Handle<Hero>, std::vector<int>> _activateSkills;
  OrderedMap<int, Handle<FUI_SkillBtn>> _activateSkillItems;
  /// The panel's x for each side.
  std::vector<float> _skillPanePos;

  /// The energy column's lines, and its lights from the lowest up.
  std::vector<Handle<gui::Widget>> _gloaderList;
  std::vector<Handle<gui::Widget>> _gObjectList;
  /// The energies that were drawn last.
  int _preFrameEnergy = 0;
  int _preFrameMechaEnergy = 0;
  int _preFrameMechaAllEnergy = 0;

  /// The boss group that was drawn last.
  int _curBossGroup = 0;
  Tween _bossBloodGTweent;
  /// The buffs that have an icon, in the order they appeared.
  std::vector<int> _bossBuffID;
  /// The lucky boss's damage thresholds, rising, and the level that was drawn last.
  std::optional<std::vector<double>> _luckMonsterHurtLevels;
  int64_t _lastLevel = -1;

  OrderedMap<int, std::string> _dicTipsIcon;
  Routine _timeOverTips;

  Tween _killingspeedTween;
  /// Holds the buffs' popups; the finished ones wait in the pool by their type.
  Handle<gui::Panel> _content;
  OrderedMap<int, std::vector<Handle<gui::Panel>>> _pool;

  /// In per cent.
  std::vector<XInt32> _spdArr;
};

}  // namespace darbi

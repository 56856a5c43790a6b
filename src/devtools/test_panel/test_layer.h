#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/plain_widgets.h"

namespace darbi {

/// The testers' panel: cheats and debug displays that the device remembers, spawning, jumps to dungeons and chapters,
/// the fight's end, time scale and volumes, game-master commands, the effect test scene and the auto-play driver. The
/// scene lays out its controls and points these fields at them; `Init` wires them.
class TestLayer final : public Component {
 public:
  DARBI_RECORD(TestLayer);
  DARBI_FIELD(Handle<gui::PlainButton>, AddEnemy);
  DARBI_FIELD(Handle<gui::PlainButton>, AddFixedEnemy);
  DARBI_FIELD(Handle<gui::PlainButton>, AddFriend);
  DARBI_FIELD(Handle<gui::PlainButton>, AddProp);
  DARBI_FIELD(Handle<gui::PlainButton>, EnterChapter);
  DARBI_FIELD(Handle<gui::PlainButton>, ReturnLobby);
  DARBI_FIELD(Handle<gui::PlainButton>, TimeScaleBtn);
  DARBI_FIELD(Handle<gui::PlainButton>, GMBtn);
  DARBI_FIELD(Handle<gui::PlainButton>, CloseBtn);
  DARBI_FIELD(Handle<gui::PlainButton>, VictoryBtn);
  DARBI_FIELD(Handle<gui::PlainButton>, LoseBtn);
  DARBI_FIELD(Handle<gui::PlainButton>, BtnEffectTest);

  DARBI_FIELD(Handle<gui::PlainToggle>, AttackToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, EnemyAIToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, AddEnemyToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, OneEnemyToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, HeroInvincibleToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, WetestToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, MonsterInvincibleToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, NewBloodToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, SkillScopeToggle);
  DARBI_FIELD(Handle<gui::PlainToggle>, ShowHurtToggle);

  DARBI_FIELD(Handle<gui::PlainInput>, InputHeroId);
  DARBI_FIELD(Handle<gui::PlainInput>, InputMonsterId);
  DARBI_FIELD(Handle<gui::PlainInput>, InputDropConfigId);
  DARBI_FIELD(Handle<gui::PlainInput>, InputChapterId);
  DARBI_FIELD(Handle<gui::PlainInput>, InputGM);
  DARBI_FIELD(Handle<gui::PlainInput>, InputTimeScale);

  DARBI_FIELD(Handle<gui::PlainSlider>, MusicVolume);
  DARBI_FIELD(Handle<gui::PlainSlider>, SoundVolume);

  /// Wires the controls, applies the stored switches and buzzes once.
  void Init();
  /// Sets the toggles from the stored switches, and makes the switches act at once.
  void InitPrefs();
  void CloseBtnEvent();

  /// Sharing tries, for controls that the scene binds itself.
  void OnShareUrl();
  void OnShareScreen();
  void OnShareWebView();
  /// A purchase try, which the scripts make through the kit.
  void OnTestPay();
  void StartShareImage(std::string_view /*result*/) {}
  void StartShareWebPage(std::string_view /*result*/) {}

 private:
  /// A toggle whose state the device keeps under a key, and the switch that it drives.
  struct StoredSwitch {
    Handle<gui::PlainToggle> TestLayer::*toggle;
    std::string_view key;
    void (*apply)(bool) = nullptr;
    void (TestLayer::*applyHere)(bool) = nullptr;
  };
  static const std::vector<StoredSwitch>& StoredSwitches();

  void OnStart() override;

  void WireButtons();
  void WireToggles();
  void ApplySwitch(const StoredSwitch& stored, bool on);

  void OnAddEnemy();
  void OnAddFixedEnemy();
  void OnAddFriend();
  void OnAddProp();
  void OnEnterChapter();
  void OnReturnLobby();
  void OnTimeScale();
  void OnGM();
  void OnVictory();
  void OnLose();
  void OnMusicVolume(float volume);
  void OnSoundVolume(float volume);
  void OnEffectTest();
  Routine LoadEffectTest();

  void OnEnemyAI(bool on);
  void OnAutoFlushEnemy(bool on);
  void OnWetest(bool on);
};

/// Places the fight camera by numbers typed as "x;y;z;pitch;fov".
class TestCameraPanel final : public Component {
 public:
  DARBI_RECORD(TestCameraPanel);
  DARBI_FIELD(Handle<gui::PlainInput>, Input);
  DARBI_FIELD(Handle<gui::PlainButton>, ConfirmBtn);

  void OnConfirm();

 private:
  void OnStart() override;
};

}  // namespace darbi

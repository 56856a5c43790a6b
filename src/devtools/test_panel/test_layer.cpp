/*
 * Connects the test panel's widgets to the running game. `Init` wires buttons, sliders and
 * toggles, then `InitPrefs` restores the saved switches and applies them. A table ties each saved
 * toggle to its key and its effect, so wiring, restoring and applying all walk the same rows. The
 * button handlers read the input fields, act on whichever arena objects exist, and mostly close
 * the panel afterwards. The camera panel at the end stands apart and adjusts the camera from one
 * line of text.
 */
#include "devtools/test_panel/test_layer.h"

#include <array>
#include <vector>

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/spawn_mgr.h"
#include "build_settings.h"
#include "combat/hits/skill_scope_mgr.h"
#include "devtools/gm/gm_layer.h"
#include "devtools/test_panel/we_test_ctrl.h"
#include "engine/base/containers.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "engine/loop/application.h"
#include "engine/loop/time.h"
#include "engine/media/render/camera.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/script/value.h"
#include "engine/widgets/root.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/props/prop.h"
#include "services/game_setting.h"
#include "services/platform/sharing/share_utils.h"
#include "services/player/player.h"
#include "startup/path_mgr.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/ai/ai_controller.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

constexpr float kAutoFlushSeconds = 5;
constexpr int kFallbackHero = 1;
constexpr int kNewHeroStar = 1;
constexpr float kPropDistance = 6;
constexpr int kPlayerGroup = 1;
constexpr std::string_view kLuaFightLogicKey = "UseLuaFightLogic";
constexpr std::string_view kEffectTestScene = "ParticleScene";
constexpr std::string_view kShareFolder = "/Share/";
constexpr std::string_view kShareImages = "/vorn_c/KVImage/";

/// The switches that only set a flag.
template <bool& (*Flag)()>
void SetFlag(bool on) {
  Flag() = on;
}

void SetFriendAIStop(bool on) { AiController::IsFriendAIStop() = on; }
void SetLevelScriptStop(bool on) { SceneController::IsStop() = on; }

void StoreSwitch(std::string_view key, bool on) {
  // `InitPrefs` counts only a stored 1 as on, so the two must keep to the same encoding. Saving at
  // once means the choice does not wait for a later save.
  KeyValueStore::SetInt(key, on ? 1 : 0);
  KeyValueStore::Save();
}

/// The number typed in a field, or none with an error line.
template <class Number>
std::optional<Number> TypedNumber(const Handle<gui::PlainInput>& input, std::string_view what) {
  const std::string text = input ? input->Value() : std::string();
  std::optional<Number> value;
  // Every type other than float is parsed as an int, so a wider number type would need a branch of
  // its own.
  if constexpr (std::is_same_v<Number, float>) {
    value = Text::ParseFloat(text);
  } else {
    value = Text::ParseInt(text);
  }
  if (!value) Log::Error("the test panel's {} is not a number: \"{}\"", what, text);
  return value;
}

// The offset is added along the world's axes, whichever way the controlled hero faces. If the ray
// along the walkable mask yields a point, that point is used in place of the full offset.
Vec3 FormationPlace(const Hero& controlled, const Hero& hero) {
  const Vec3 from = controlled.Position();
  const Vec3 to = from + hero.OffsetPos;
  return Navigation::Ray(from, to, ToolKits::kWalkableMask).value_or(to);
}

}  // namespace

// May run again on the same panel, because the wiring first removes the panel's earlier listeners.
void TestLayer::Init() {
  WireButtons();
  WireToggles();
  InitPrefs();
  GMLayer::Test();
}

void TestLayer::WireButtons() {
  const auto wire = [this](const Handle<gui::PlainButton>& button, void (TestLayer::*handler)()) {
    if (!button) return;
    // Removal goes by owner, not by handler. Wiring a second handler of this panel to the same
    // button would therefore drop the first, while listeners with other owners stay.
    button->OnClick.RemoveAll(*this);
    button->OnClick.Add(*this, handler);
  };
  wire(AddEnemy, &TestLayer::OnAddEnemy);
  wire(AddFixedEnemy, &TestLayer::OnAddFixedEnemy);
  wire(AddFriend, &TestLayer::OnAddFriend);
  wire(AddProp, &TestLayer::OnAddProp);
  wire(EnterChapter, &TestLayer::OnEnterChapter);
  wire(ReturnLobby, &TestLayer::OnReturnLobby);
  wire(TimeScaleBtn, &TestLayer::OnTimeScale);
  wire(GMBtn, &TestLayer::OnGM);
  wire(CloseBtn, &TestLayer::CloseBtnEvent);
  wire(VictoryBtn, &TestLayer::OnVictory);
  wire(LoseBtn, &TestLayer::OnLose);
  wire(BtnEffectTest, &TestLayer::OnEffectTest);

  const auto wireSlider = [this](const Handle<gui::PlainSlider>& slider, void (TestLayer::*handler)(float)) {
    if (!slider) return;
    slider->OnValueChanged.RemoveAll(*this);
    slider->OnValueChanged.Add(*this, handler);
  };
  wireSlider(MusicVolume, &TestLayer::OnMusicVolume);
  wireSlider(SoundVolume, &TestLayer::OnSoundVolume);
}

const std::vector<TestLayer::StoredSwitch>& TestLayer::StoredSwitches() {
  // Each row fills either the plain function or the member function, and a row with both would run
  // both, the plain one first. The keys are what finds the saved values again, so renaming one
  // loses its setting. The list must stay static and unchanged, as the toggle listeners keep
  // references to its rows.
  static const std::vector<StoredSwitch> switches = {
      {&TestLayer::AttackToggle, "IsHeroAIStop", &SetFriendAIStop},
      {&TestLayer::EnemyAIToggle, "IsEnemyAIStop", nullptr, &TestLayer::OnEnemyAI},
      {&TestLayer::AddEnemyToggle, "IsAutoFlushEnemy", nullptr, &TestLayer::OnAutoFlushEnemy},
      {&TestLayer::OneEnemyToggle, "IsOneEnemyMode", &SetLevelScriptStop},
      {&TestLayer::HeroInvincibleToggle, "IsHeroInvincible", &SetFlag<&Hero::IsInvincible>},
      {&TestLayer::MonsterInvincibleToggle, "IsMonsterInvincible", &SetFlag<&Monster::IsInvincible>},
      {&TestLayer::NewBloodToggle, "NewHeroBloodMode", &SetFlag<&ArenaMgr::IsUsingNewBloosMode>},
      {&TestLayer::SkillScopeToggle, "IsShowSkillScope", &SetFlag<&SkillScopeMgr::IsEnable>},
      {&TestLayer::ShowHurtToggle, "IsRecodeHurt", &SetFlag<&ArenaMgr::RecodeHurt>},
  };
  return switches;
}

void TestLayer::WireToggles() {
  for (const StoredSwitch& stored : StoredSwitches()) {
    const Handle<gui::PlainToggle>& toggle = this->*stored.toggle;
    if (!toggle) continue;
    toggle->OnValueChanged.RemoveAll(*this);
    // `stored` is captured by reference, which holds only because the row lives in the static list
    // and not in a local copy.
    toggle->OnValueChanged.Add(*this, [this, &stored](bool on) {
      StoreSwitch(stored.key, on);
      ApplySwitch(stored, on);
    });
  }
  // This toggle stays out of the table because its state is not saved: `InitPrefs` sets it to off
  // each time.
  if (WetestToggle) {
    WetestToggle->OnValueChanged.RemoveAll(*this);
    WetestToggle->OnValueChanged.Add(*this, &TestLayer::OnWetest);
  }
}

void TestLayer::ApplySwitch(const StoredSwitch& stored, bool on) {
  if (stored.apply) stored.apply(on);
  if (stored.applyHere) (this->*stored.applyHere)(on);
}

void TestLayer::InitPrefs() {
  // All values are read into a list of their own, so the last loop works from what was stored and
  // not from what the toggles show. A switch whose toggle is missing still takes effect that way.
  // If setting a toggle notifies its listener, the switch is applied twice, so its action must
  // bear being repeated.
  std::vector<bool> values;
  for (const StoredSwitch& stored : StoredSwitches()) {
    const bool on = KeyValueStore::GetInt(stored.key, 0) == 1;
    values.push_back(on);
    if (const Handle<gui::PlainToggle>& toggle = this->*stored.toggle) toggle->SetIsOn(on);
  }
  if (WetestToggle) WetestToggle->SetIsOn(false);
  // Read from the store only: this setting has no row in the table, and no toggle here changes it.
  GameSetting::UseLuaFightLogic() = KeyValueStore::GetInt(kLuaFightLogicKey, 0) == 1;
  // The switches act now, whether or not their toggle changed or exists.
  for (size_t i = 0; i < StoredSwitches().size(); ++i) ApplySwitch(StoredSwitches()[i], values[i]);
}

void TestLayer::OnStart() {
  // The version label is looked up by name and is optional. Without the object or its text widget,
  // the version is just not shown.
  if (const Handle<SceneObject> version = Object().Find("VersionCode")) {
    if (const auto text = version->GetComponent<gui::PlainText>()) text->text = Application::Settings().appVersion;
  }
}

// Gives control back to the game: the joystick works again and the interface is visible. The panel
// is only deactivated, so its wiring and typed texts remain for the next opening.
void TestLayer::CloseBtnEvent() {
  if (const Handle<JoyStickCtrl> stick = JoyStickCtrl::Instance()) stick->SetEnabled(true);
  gui::Root().SetVisible(true);
  Object().SetActive(false);
}

// The buttons

void TestLayer::OnAddEnemy() {
  const Handle<SpawnMgr> spawner = SpawnMgr::Instance();
  if (!spawner) return;
  // An unusable id is logged and then replaced by the default, so the button still spawns
  // something.
  const int monsterId = TypedNumber<int>(InputMonsterId, "monster id").value_or(SpawnMgr::DefaultFirstMapId());
  spawner->TestSpawnEnemy(monsterId);
}

void TestLayer::OnAddFixedEnemy() {
  if (const Handle<SpawnMgr> spawner = SpawnMgr::Instance()) spawner->TestFixedSpawnEnemy();
}

void TestLayer::OnAddFriend() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  const Handle<SpawnMgr> spawner = SpawnMgr::Instance();
  // Checked before the id is read, so a full arena neither spawns a hero nor logs a bad id.
  if (!arena || !spawner || arena->IsHerosFull()) return;
  const int heroId = TypedNumber<int>(InputHeroId, "hero id").value_or(kFallbackHero);
  const Handle<Hero> hero = spawner->SpawnHero(heroId, kNewHeroStar);
  const Handle<Leader> leader = Leader::Instance();
  // Without a controlled hero there is no reference point, and the new hero stays where the
  // spawner put him.
  if (!hero || !leader || !leader->CurHero) return;
  hero->SetBornPos(FormationPlace(*leader->CurHero, *hero));
}

void TestLayer::OnAddProp() {
  const Handle<SpawnMgr> spawner = SpawnMgr::Instance();
  const Handle<Leader> leader = Leader::Instance();
  const auto dropId = TypedNumber<int>(InputDropConfigId, "drop id");
  // The drop id has no fallback, unlike the monster and hero ids: without a number no prop
  // appears. The panel closes in either case.
  if (spawner && leader && dropId) {
    if (const Handle<Prop> prop = spawner->SpawnProp(ConfigDataMgr::GetConfigData<DropConfig>(*dropId))) {
      // Six units in front of the leader object, along its own forward direction.
      prop->Object().SetPosition(leader->Object().Position() + leader->Object().Forward() * kPropDistance);
      prop->AddEffect();
    }
  }
  CloseBtnEvent();
}

void TestLayer::OnEnterChapter() {
  // Happens before the text is looked at, so the last dungeon's data is gone even if the input is
  // then refused.
  Player::Inst().Data.ClearLastDunData();
  const std::string text = InputChapterId ? InputChapterId->Value() : std::string();
  const std::vector<std::string> parts = Text::Split(text, "#");
  std::vector<int> numbers;
  for (const std::string& part : parts) {
    if (const auto number = Text::ParseInt(part)) numbers.push_back(*number);
  }
  // Comparing the counts refuses the whole text when one part is bad. "3#x" has two parts but one
  // number, and without this test it would load dungeon 3.
  if (numbers.size() != parts.size()) {
    Log::Error("the test panel's chapter is not a number: \"{}\"", text);
  } else if (numbers.size() == 1) {
    // A single number names a dungeon directly, so "12" loads dungeon 12.
    SceneMgr::inst().LoadDungeon(numbers[0]);
  } else if (numbers.size() == 2) {
    // The second number is typed counting from 1 and passed on counting from 0: "3#2" becomes
    // `LoadChapter(3, 1)`. Three or more numbers load nothing and are not logged.
    SceneMgr::inst().LoadChapter(numbers[0], numbers[1] - 1);
  }
  // Undoes a scale set by the time-scale button, so that the next fight does not start slowed or
  // sped up.
  Time::SetScale(1);
  CloseBtnEvent();
}

void TestLayer::OnReturnLobby() {
  // The fight data is cleared before the lobby is loaded, so the lobby does not start with a
  // chapter still under way.
  Player::Inst().ClearChapterFightData();
  SceneMgr::LoadScene("Lobby", true);
}

void TestLayer::OnTimeScale() {
  if (const auto scale = TypedNumber<float>(InputTimeScale, "time scale")) {
    // A number that the engine refuses (above its highest scale, or below 0) is named like one that is no number.
    try {
      ArenaMgr::SetTimeScale(*scale);
    } catch (const Error& error) {
      Log::Error("the test panel's time scale \"{}\" is refused: {}", InputTimeScale->Value(), error.what());
    }
  }
  CloseBtnEvent();
}

void TestLayer::OnGM() {
  const std::string command = InputGM ? InputGM->Value() : std::string();
  GMLayer::Handler(command);
  CloseBtnEvent();
}

void TestLayer::OnVictory() {
  // Closing comes first, so the interface is visible again before the end of the fight is handled.
  CloseBtnEvent();
  if (const Handle<FightEndCtrl> end = FightEndCtrl::Instance()) end->FightEnd(true);
}

void TestLayer::OnLose() {
  CloseBtnEvent();
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // The end controller is not used further; its presence is merely a condition for going on.
  if (!FightEndCtrl::Instance() || !arena) return;
  // Defeat is brought about by killing the heroes, not by calling `FightEnd(false)`. The loop runs
  // over a copy since a death may change the arena's list, and each handle is tested again because
  // an earlier death may have affected a later hero.
  for (const Handle<Hero>& hero : Snapshot(arena->LivingHeros(kPlayerGroup))) {
    if (hero && !hero->IsDead()) hero->OnDie(true);
  }
}

void TestLayer::OnMusicVolume(float volume) {
  AudioMgr::MusicVolume() = volume;
  // The stored volume is pushed out at once, so sounds already playing can follow the slider.
  AudioMgr::Instance().SetAllAudioVolume(false, true);
}

void TestLayer::OnSoundVolume(float volume) {
  AudioMgr::SoundVolume() = volume;
  AudioMgr::Instance().SetAllAudioVolume(false, true);
}

// The scene loads over several frames, so the handler starts a routine and returns without
// waiting.
void TestLayer::OnEffectTest() { StartRoutine(LoadEffectTest()); }

Routine TestLayer::LoadEffectTest() { co_await Scenes::LoadAsync(kEffectTestScene); }

// The toggles that do more than set a flag

void TestLayer::OnEnemyAI(bool on) {
  AiController::SetIsEnemyAIStop(on);
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // Switching back on needs no further step here. Switching off goes on to the monsters present,
  // because a path already given to an agent could still be walked to its end.
  if (!on || !arena) return;
  // A monster may be without a controller or agent, so each link is tested before its path is
  // reset.
  for (const Handle<Monster>& monster : Snapshot(arena->Monsters)) {
    if (monster && !monster->IsDead() && monster->MyCtrl && monster->MyCtrl->MyNavAgent) {
      monster->MyCtrl->MyNavAgent->ResetPath();
    }
  }
}

void TestLayer::OnAutoFlushEnemy(bool on) {
  SpawnMgr::IsAutoFlushEnemy() = on;
  SpawnMgr::FlushInterval() = kAutoFlushSeconds;
  // Stamps the present moment, so an interval counted from it begins now and not at some old time.
  // This runs when switching off as well.
  SpawnMgr::LastTime() = Time::Now();
}

void TestLayer::OnWetest(bool on) {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena) return;
  if (on) {
    // Reuses a driver that an earlier switch left disabled, so the arena does not collect several
    // of them.
    arena->Object().GetOrAddComponent<WeTestCtrl>()->SetEnabled(true);
    return;
  }
  // Switching off does not create a driver just to disable it.
  if (const Handle<WeTestCtrl> driver = arena->Object().GetComponent<WeTestCtrl>()) driver->SetEnabled(false);
  const Handle<Leader> leader = Leader::Instance();
  if (leader && leader->CurHero && leader->CurHero->MyCtrl && leader->CurHero->MyCtrl->MyNavAgent) {
    // The driver may have sent the hero somewhere, and clearing the path stops that walk once the
    // driver is off.
    leader->CurHero->MyCtrl->MyNavAgent->ResetPath();
  }
}

// Sharing

void TestLayer::OnShareUrl() {
  ShareUtils::DownloadFile(std::string(settings::kImageShareServer) + std::string(kShareImages),
                           PathMgr::DeviceFilePath() + std::string(kShareFolder), {"900.jpg", "474.jpg"},
                           [self = Handle<TestLayer>(this)](std::string result) {
                             // The download can outlast the panel. The handle tells whether the
                             // panel still exists, which a captured `this` could not.
                             if (self) self->StartShareImage(result);
                           });
}

void TestLayer::OnShareScreen() {
  // The folder goes in without the device path, whereas `OnShareUrl` puts that path in front
  // itself.
  ShareUtils::CaptureSaveFile(std::string(kShareFolder), "001.jpg",
                              [self = Handle<TestLayer>(this)](std::string result) {
                                if (self) self->StartShareWebPage(result);
                              });
}

// The scripts have to offer it: a missing one is an error for whoever pressed the button.
void TestLayer::OnShareWebView() { script::Call("SdkManager.OpenWebView"); }

void TestLayer::OnTestPay() { script::Call("NSQVSdkManager.TestPay"); }

// The camera panel

void TestCameraPanel::OnStart() {
  if (ConfirmBtn) ConfirmBtn->OnClick.Add(*this, &TestCameraPanel::OnConfirm);
}

// Takes all five numbers or none. "0;8;-6;45;60" sets the offset to (0, 8, -6), the pitch to 45
// and the field of view to 60.
void TestCameraPanel::OnConfirm() {
  const std::string text = Input ? Input->Value() : std::string();
  const std::vector<std::string> parts = Text::Split(text, ";");
  std::array<float, 5> numbers{};
  // A wrong number of parts keeps the loop from running at all, so `parts[i]` cannot go past the
  // end. The first part that does not parse ends the loop.
  bool isSound = parts.size() == numbers.size();
  for (size_t i = 0; isSound && i < numbers.size(); ++i) {
    const auto number = Text::ParseFloat(parts[i]);
    isSound = number.has_value();
    if (number) numbers[i] = *number;
  }
  if (!isSound) {
    Log::Error("the camera panel needs x;y;z;pitch;fov, not \"{}\"", text);
    return;
  }
  const Handle<CameraCtrl> camera = CameraCtrl::Instance();
  if (!camera) return;
  const auto [x, y, z, pitch, fov] = numbers;
  // The offset is set even when there is no fixed camera to take the angle and the field of view.
  camera->OffsetPos = {x, y, z};
  if (const Handle<Camera> view = camera->FixedCamera()) {
    // Yaw and roll are set to 0, so a turn the camera had before is lost.
    view->Object().SetEulerAngles({pitch, 0, 0});
    view->FieldOfView = fov;
  }
}

}  // namespace darbi

/*
 * Drives the developer panels through their own controls and reads the effect from the state of
 * the game. Most tests start a fight, open the panel from its sample template, type into an input
 * or click a control found by name, then look at the arena, the static switches or the key-value
 * store. The panel takes its stored switches over when it is set up, so a test that presets a key
 * must do so before OpenPanel. Several buttons close the panel, and a test that goes on using it
 * sets it active again first.
 */
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/hits/skill_scope_mgr.h"
#include "devtools/effect_test/effect_test_panel.h"
#include "devtools/test_panel/test_layer.h"
#include "devtools/test_panel/we_test_ctrl.h"
#include "engine/base/files.h"
#include "engine/device/device.h"
#include "engine/device/key_value_store.h"
#include "engine/loop/application.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/media/render/camera.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "projectiles/audio/audio_mgr.h"
#include "sample_paths.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "startup/path_mgr.h"
#include "tests/game_support/item_test.h"
#include "ui/bindings/choice_views.h"
#include "units/ai/ai_controller.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::SizeIs;

/// The sample's developer panels, made from their templates as a game makes them.
Handle<SceneObject> SamplePanel(std::string_view name) {
  // SamplePanel("TestPanel") reads assets/templates/devtools/TestPanel.json below kSampleContent.
  // The path goes to Parse along with the text.
  const std::string path = fmt::format("{}/assets/templates/devtools/{}.json", kSampleContent, name);
  return Template::Parse(path, Files::Read(path)).Instantiate();
}

class TestPanelTest : public ItemTest {
 protected:
  // Calls Init by hand and then lets frames run, so the controls are ready when a test touches
  // them. A second call makes a new panel and points both handles at it, so the old one has to be
  // destroyed before.
  void OpenPanel() {
    panel = SamplePanel("TestPanel");
    layer = panel->GetComponent<TestLayer>();
    layer->Init();
    RunFrames();
  }

  // The name must be that of an object in the panel's template that carries a Control of this
  // type, as nothing is checked on the way. The reference is good only while the panel lives.
  template <class Control>
  Control& Part(std::string_view name) {
    return *panel->Find(name)->GetComponent<Control>();
  }
  // Only fills the field; nothing happens until a button is pressed. The text stays there, so a
  // later press without Type uses it again.
  void Type(std::string_view input, std::string text) { Part<gui::PlainInput>(input).SetValue(std::move(text)); }
  void Press(std::string_view button) { Part<gui::PlainButton>(button).Click(); }

  // Both handles are filled by OpenPanel and are empty before it. The layer is a component of the
  // panel and goes with it.
  Handle<SceneObject> panel;
  Handle<TestLayer> layer;
};

// The keys are written before the panel exists, so whatever is on afterwards was taken from the
// store at set-up.
TEST_F(TestPanelTest, StoredSwitchesActAsSoonAsThePanelIsSetUp) {
  KeyValueStore::SetInt("IsHeroInvincible", 1);
  KeyValueStore::SetInt("IsHeroAIStop", 0);
  KeyValueStore::SetInt("UseLuaFightLogic", 1);
  StartFight();
  // Drops what was recorded so far, so that the vibration found below can only come from opening
  // the panel.
  Device::TakeRecordedCalls();
  OpenPanel();
  // Set up with a short buzz.
  EXPECT_THAT(Device::TakeRecordedCalls(), testing::Contains(testing::HasSubstr(R"(vibrate("0,1:10",-1))")));
  EXPECT_TRUE(Hero::IsInvincible());
  EXPECT_TRUE(Part<gui::PlainToggle>("HeroInvincibleToggle").IsOn());
  EXPECT_FALSE(Part<gui::PlainToggle>("WetestToggle").IsOn());
  EXPECT_TRUE(GameSetting::UseLuaFightLogic());
  EXPECT_FALSE(Monster::IsInvincible());

  // A click flips the switch and writes the new state at once: the monsters' goes from off to 1,
  // the hero's, which was stored as 1, goes to 0.
  Part<gui::PlainToggle>("MonsterInvincibleToggle").Click();
  EXPECT_TRUE(Monster::IsInvincible());
  EXPECT_EQ(KeyValueStore::GetInt("IsMonsterInvincible"), 1);
  Part<gui::PlainToggle>("HeroInvincibleToggle").Click();
  EXPECT_FALSE(Hero::IsInvincible());
  EXPECT_EQ(KeyValueStore::GetInt("IsHeroInvincible"), 0);
}

// Checks the link between toggle, key and switch in both directions. First clicks must reach the
// switch and the store, then stored values must reach the switch and the toggle.
TEST_F(TestPanelTest, EachToggleStoresItsKeyAndDrivesItsSwitch) {
  struct Case {
    const char* toggle;
    const char* key;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    bool (*isOn)();
  };
  const Case cases[] = {
      {"AttackToggle", "IsHeroAIStop", [] { return AiController::IsFriendAIStop(); }},
      {"EnemyAIToggle", "IsEnemyAIStop", [] { return AiController::IsEnemyAIStop(); }},
      {"AddEnemyToggle", "IsAutoFlushEnemy", [] { return SpawnMgr::IsAutoFlushEnemy(); }},
      {"OneEnemyToggle", "IsOneEnemyMode", [] { return SceneController::IsStop(); }},
      {"HeroInvincibleToggle", "IsHeroInvincible", [] { return Hero::IsInvincible(); }},
      {"MonsterInvincibleToggle", "IsMonsterInvincible", [] { return Monster::IsInvincible(); }},
      {"NewBloodToggle", "NewHeroBloodMode", [] { return ArenaMgr::IsUsingNewBloosMode(); }},
      {"SkillScopeToggle", "IsShowSkillScope", [] { return SkillScopeMgr::IsEnable(); }},
      {"ShowHurtToggle", "IsRecodeHurt", [] { return ArenaMgr::RecodeHurt(); }},
  };
  StartFight();
  OpenPanel();
  // Expecting the switch to be off before the click shows that the click turned it on, and that no
  // earlier toggle in the table did.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.toggle);
    EXPECT_FALSE(each.isOn());
    Part<gui::PlainToggle>(each.toggle).Click();
    EXPECT_TRUE(each.isOn());
    EXPECT_EQ(KeyValueStore::GetInt(each.key), 1);
  }
  // A panel set up again later finds them all on.
  Destroy(panel);
  RunFrames();
  // The keys are rewritten while no panel is open. One stays at 1 and the other eight go to 0, so
  // the new panel has to turn switches off as well as keep one on. Comparing with a string_view
  // compares the characters; two const char* would compare addresses.
  for (const Case& each : cases) KeyValueStore::SetInt(each.key, each.key == std::string_view("IsRecodeHurt"));
  OpenPanel();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.toggle);
    EXPECT_EQ(each.isOn(), each.key == std::string_view("IsRecodeHurt"));
    EXPECT_EQ(Part<gui::PlainToggle>(each.toggle).IsOn(), each.isOn());
  }
}

// The path has to be dropped by the click itself: no frame runs between the click and the last
// check.
TEST_F(TestPanelTest, StoppingTheEnemiesStandsThemStillAtOnce) {
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 15});
  monster.MyCtrl->MyNavAgent->SetDestination({0, 0, 25});
  // Without this the final check would also pass for a monster that never had a path.
  ASSERT_TRUE(monster.MyCtrl->MyNavAgent->HasPath());
  OpenPanel();
  Part<gui::PlainToggle>("EnemyAIToggle").Click();
  EXPECT_TRUE(AiController::IsEnemyAIStop());
  EXPECT_FALSE(monster.MyCtrl->MyNavAgent->HasPath());
}

TEST_F(TestPanelTest, AutomaticEnemiesComeEveryFiveSeconds) {
  StartFight();
  SpawnMgr::DefaultFirstMapId() = kMonster;
  OpenPanel();
  Part<gui::PlainToggle>("AddEnemyToggle").Click();
  // The two runs bracket the interval: nothing after 4.9 seconds, one monster after 4.9 + 0.2 =
  // 5.1.
  RunSeconds(4.9f);
  EXPECT_THAT(Arena().Monsters, SizeIs(0));
  RunSeconds(0.2f);
  EXPECT_THAT(Arena().Monsters, SizeIs(1));
}

TEST_F(TestPanelTest, ButtonsSpawnCloseAndEndTheFight) {
  StartFight();
  SpawnMgr::DefaultFirstMapId() = kMonster;
  OpenPanel();
  // A text that is no number makes the button fall back to the default id set above, which is why
  // the monster's ID is kMonster.
  Type("InputMonsterId", "not a number");
  Press("AddEnemy");
  ASSERT_THAT(Arena().Monsters, SizeIs(1));
  EXPECT_EQ(Arena().Monsters[0]->ID, kMonster);
  EXPECT_TRUE(panel->IsActiveSelf());
  // Adds ten at once: 1 + 10 = 11. Both spawning buttons leave the panel open, unlike the buttons
  // pressed below.
  Press("AddFixedEnemy");
  EXPECT_THAT(Arena().Monsters, SizeIs(11));
  EXPECT_TRUE(panel->IsActiveSelf());

  // Worked out before the press, from where the leader stands and looks now: six units straight
  // ahead. The prop has to lie exactly there.
  const Vec3 front = Leader::Instance()->Position() + Leader::Instance()->Object().Forward() * 6.0f;
  Type("InputDropConfigId", "11");
  Press("AddProp");
  ASSERT_THAT(Arena().Props, SizeIs(1));
  EXPECT_EQ(Arena().Props[0]->Object().Position(), front);
  EXPECT_FALSE(panel->IsActiveSelf());

  // Adding the prop closed the panel. Making it active is enough to go on; Init is not called
  // again.
  panel->SetActive(true);
  GameData::Values().IsDebug = true;
  // The number after the # is the effect that ends up in the list of invisible ones.
  Type("InputGM", "HE#7");
  Press("GMBtn");
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), testing::ElementsAre(7));

  panel->SetActive(true);
  Type("InputTimeScale", "2.5");
  Press("TimeScaleBtn");
  // 2.5 has an exact float value, so the parsed scale can be compared without a tolerance.
  EXPECT_EQ(ArenaMgr::TimeScale(), 2.5f);

  panel->SetActive(true);
  Press("LoseBtn");
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_THAT(Arena().LivingHeros(1), SizeIs(0));
}

// Calls the layer's methods directly instead of pressing buttons.
TEST_F(TestPanelTest, TheShareButtonsReachTheShareFolderAndTheScripts) {
  StartFight();
  OpenPanel();
  layer->OnShareScreen();
  // The picture is looked for two frames after the call, not right behind it.
  RunFrames(2);
  EXPECT_TRUE(Files::Exists(PathMgr::DeviceFilePath() + "/Share/001.jpg"));

  // As long as the scripts define no such function, the call raises an error that names it. Once
  // the table exists the same call gets through.
  EXPECT_THAT([&] { layer->OnShareWebView(); }, RaisesError("SdkManager.OpenWebView"));
  RunLua("SdkManager = { OpenWebView = function() webViewOpened = true end }");
  layer->OnShareWebView();
  EXPECT_TRUE(Eval<bool>("webViewOpened"));
}

TEST_F(TestPanelTest, ThePaymentTryIsTheScriptsToMake) {
  OpenPanel();
  EXPECT_THAT([&] { layer->OnTestPay(); }, RaisesError("NSQVSdkManager.TestPay"));
  // select('#', ...) counts the arguments, so a paid of 0 shows both that the function ran and
  // that it was handed nothing, not even a self.
  RunLua("NSQVSdkManager = { TestPay = function(...) paid = select('#', ...) end }");
  // The chunk receives the layer as its own argument, so this time the method is called from the
  // script side.
  RunLua("(...):OnTestPay()", layer);
  EXPECT_EQ(Eval<int>("paid"), 0);
}

TEST_F(TestPanelTest, TheChapterFieldTakesADungeonOrAChapterAndItsPlace) {
  // The chapter's second dungeon, by its id and by its place; a third number loads nothing.
  const std::pair<const char*, int> cases[] = {{"1002", kLastDungeon}, {"1#2", kLastDungeon}, {"1#2#3", kDungeon}};
  for (const auto& [text, dungeon] : cases) {
    SCOPED_TRACE(text);
    // Each round starts again from kDungeon, or the second case would already stand in the dungeon
    // it is to load.
    LoadFight();
    OpenPanel();
    // A scale other than 1 makes the reset visible that the button has to do.
    Time::SetScale(0.5f);
    Type("InputChapterId", text);
    Press("EnterChapter");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(panel->IsActiveSelf());
    // For kDungeon the wait would succeed at once and prove nothing. That case relies on the
    // second that runs below, in which the dungeon must not change.
    if (dungeon != kDungeon) {
      ASSERT_TRUE(RunUntil([&] { return SceneMgr::inst().DungeonId() == dungeon; }, 10));
    }
    RunSeconds(1);
    EXPECT_EQ(SceneMgr::inst().DungeonId(), dungeon);
  }
}

TEST_F(TestPanelTest, TheCameraPanelPlacesTheFightCamera) {
  StartFight();
  const Handle<SceneObject> cameraPanel = SamplePanel("TestCameraPanel");
  RunFrames();
  // The fields are the offset's x, y and z, then the tilt about x in degrees, then the field of
  // view: 0, 8, -6, then 45, then 40.
  cameraPanel->Find("Input")->GetComponent<gui::PlainInput>()->SetValue("0;8;-6;45;40");
  cameraPanel->Find("ConfirmBtn")->GetComponent<gui::PlainButton>()->Click();
  const CameraCtrl& camera = *CameraCtrl::Instance();
  EXPECT_EQ(camera.OffsetPos, Vec3(0, 8, -6));
  EXPECT_EQ(camera.FixedCamera()->FieldOfView, 40);
  EXPECT_NEAR(camera.FixedCamera()->Object().EulerAngles().x, 45, 1e-3);

  // Four fields instead of five: the field of view keeps its 40 from the first confirmation.
  cameraPanel->Find("Input")->GetComponent<gui::PlainInput>()->SetValue("0;8;-6;45");
  cameraPanel->Find("ConfirmBtn")->GetComponent<gui::PlainButton>()->Click();
  EXPECT_EQ(camera.FixedCamera()->FieldOfView, 40);
}

// Follows the driver through its life: switched on it steers the leader, switched off it stays on
// the arena but rests, and when the arena goes it asks the application to quit.
TEST_F(TestPanelTest, TheAutoPlayDriverWalksToPropsAndQuitsWithTheFight) {
  StartFight();
  OpenPanel();
  Prop& prop = Drop(11, {8, 0, 8});
  Part<gui::PlainToggle>("WetestToggle").Click();
  const Handle<WeTestCtrl> driver = Arena().Object().GetComponent<WeTestCtrl>();
  ASSERT_TRUE(driver && driver->IsEnabled());
  RunFrames(2);
  const NavMeshAgent& agent = *LeaderHero().MyCtrl->MyNavAgent;
  EXPECT_TRUE(agent.HasPath());
  // Only x and z are compared, with a tolerance; the height of the destination is left open.
  EXPECT_NEAR(agent.Destination().x, prop.Object().Position().x, 0.1f);
  EXPECT_NEAR(agent.Destination().z, prop.Object().Position().z, 0.1f);

  // Switching off disables the component and clears the leader's path, but must not end the run.
  Part<gui::PlainToggle>("WetestToggle").Click();
  EXPECT_FALSE(driver->IsEnabled());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(Application::IsQuitRequested());
  // The driver is disabled by now and still has to request the quit when its object is destroyed.
  Destroy(Handle<SceneObject>(&Arena().Object()));
  RunFrames();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_THAT(Logged(), testing::Contains("Application.Quit"));
}

TEST_F(TestPanelTest, TheAutoPlayDriverAnswersAnOfferWithOneOfItsCards) {
  AddItem(20, R"("Type": 13, "Function": [1])");
  StartFight();
  OpenPanel();
  Part<gui::PlainToggle>("WetestToggle").Click();
  Prop& box = Drop(20);
  // The draws are scripted before the box is picked up, so they are in place when the offer is
  // made.
  Random::Script({0, 0, 0});
  box.PickSuccess(LeaderHero(), true, true);
  const FUI_SelectPropView& offer = *View().m_n11;
  ASSERT_TRUE(offer.IsVisible());
  // The test presses nothing here: only the driver can close the offer, and it has five seconds
  // for it.
  ASSERT_TRUE(RunUntil([&] { return !offer.IsVisible(); }, 5));
  // The offer is three of the five items of the drop group, and exactly one of them was taken.
  ASSERT_THAT(Equipment(), SizeIs(1));
  EXPECT_GE(Equipment()[0], 11);
  EXPECT_LE(Equipment()[0], 15);
  // With the offer gone, time has to run at the arena's own scale.
  EXPECT_EQ(Time::Scale(), ArenaMgr::TimeScale());
}

TEST_F(TestPanelTest, AHeroJoinsAtItsPlaceInTheFormationUnlessTheArenaIsFull) {
  SetHero(1);
  StartFight();
  OpenPanel();
  const int before = static_cast<int>(Arena().LivingHeros(1).size());
  // No number again: the hero that joins is the one named by SetHero above, as HeroOf(1) below
  // confirms.
  Type("InputHeroId", "one");
  Press("AddFriend");
  RunFrames();
  ASSERT_THAT(Arena().LivingHeros(1), SizeIs(before + 1));
  const Hero& added = HeroOf(1);
  // The place in the formation is the leader's position plus the hero's own offset.
  const Vec3 expected = LeaderHero().Position() + added.OffsetPos;
  EXPECT_NEAR(added.Position().x, expected.x, 0.05f);
  EXPECT_NEAR(added.Position().z, expected.z, 0.05f);
  EXPECT_TRUE(panel->IsActiveSelf());

  // Beside the wall, which stands from x 20 on, the place in the formation lies in it: the hero stops at its foot.
  SetHero(2);
  // Puts the leader half a unit before the wall.
  LeaderHero().SetPosition({19.5f, 0, 0});
  Type("InputHeroId", "2");
  Press("AddFriend");
  RunFrames();
  const Hero& blocked = HeroOf(2);
  // Guards the setup: only with an offset above 0.5 does 19.5 plus the offset pass 20 and lie
  // inside the wall. With less the next check would say nothing about the wall.
  ASSERT_GT(blocked.OffsetPos.x, 0.5f);
  EXPECT_NEAR(blocked.Position().x, 20, 0.05f);

  // Lowers the limit to the number of heroes already there, so the arena counts as full. The field
  // still holds "2", and the press must add nobody.
  ArenaMgr::MaxHeroCount() = static_cast<int>(Arena().Heros.size());
  Press("AddFriend");
  RunFrames();
  EXPECT_THAT(Arena().LivingHeros(1), SizeIs(before + 2));
}

TEST_F(TestPanelTest, TheWinButtonClosesThePanelAndWinsTheFight) {
  StartFight();
  OpenPanel();
  Press("VictoryBtn");
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_TRUE(Arena().IsFightEnd);
}

// No fight is started, so there is no arena for the controls to act on.
TEST_F(TestPanelTest, OutsideAFightTheFightButtonsAndSwitchesDoNothing) {
  OpenPanel();
  for (const char* button : {"AddEnemy", "AddFixedEnemy", "AddFriend", "AddProp", "VictoryBtn", "LoseBtn"}) {
    SCOPED_TRACE(button);
    // Set active in each round, so that a button that closes the panel cannot spoil the next one.
    panel->SetActive(true);
    EXPECT_NO_THROW(Press(button));
  }
  for (const char* toggle : {"EnemyAIToggle", "WetestToggle"}) {
    SCOPED_TRACE(toggle);
    EXPECT_NO_THROW(Part<gui::PlainToggle>(toggle).Click());
  }
  RunFrames();
  // The auto-play toggle was clicked too, and without an arena it must not have led to a request
  // to quit.
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(TestPanelTest, TheSlidersSetTheVolumes) {
  StartFight();
  OpenPanel();
  // Setting the value is all it takes, with no button to confirm. Both numbers are exact as
  // floats, so they can be compared directly.
  Part<gui::PlainSlider>("MusicVolume").SetValue(0.25f);
  Part<gui::PlainSlider>("SoundVolume").SetValue(0.75f);
  EXPECT_EQ(AudioMgr::MusicVolume(), 0.25f);
  EXPECT_EQ(AudioMgr::SoundVolume(), 0.75f);
  EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(TestPanelTest, TheLobbyButtonLeavesTheFight) {
  StartFight();
  OpenPanel();
  Press("ReturnLobby");
  ASSERT_TRUE(RunUntil([] { return Scenes::CurrentName() == "Lobby"; }, 5));
  // The arena must be gone with the fight's scene, not merely hidden behind the lobby.
  EXPECT_FALSE(ArenaMgr::Instance());
}

TEST_F(TestPanelTest, TheEffectTestButtonOpensTheSampleEffectScene) {
  AddScene("ParticleScene", Files::Read(fmt::format("{}/scenes/ParticleScene.json", kSampleContent)));
  StartFight();
  OpenPanel();
  // Switched on only for the last check: the driver has to be running on the arena when the scene
  // is left.
  Part<gui::PlainToggle>("WetestToggle").Click();
  Press("BtnEffectTest");
  ASSERT_TRUE(RunUntil([] { return Scenes::CurrentName() == "ParticleScene"; }, 5));
  RunFrames();
  const Handle<SceneObject> effectTest = SceneObject::FindActive("EffectTest");
  ASSERT_TRUE(effectTest);
  EXPECT_TRUE(effectTest->GetComponent<EffectTestPanel>());
  // Leaving the fight took the auto-play driver with the arena, and the unattended run ends.
  EXPECT_TRUE(Application::IsQuitRequested());
}

// The input is refused as a whole: "11a" does not count as 11, nor "1#b" as chapter 1. The error
// quotes the text and the panel closes all the same.
TEST_F(TestPanelTest, ATextThatIsNoNumberIsRefusedWithAnError) {
  StartFight();
  OpenPanel();
  const float scale = ArenaMgr::TimeScale();
  struct Case {
    const char* input;
    const char* button;
    const char* text;
  };
  const Case cases[] = {{"InputDropConfigId", "AddProp", "11a"},
                        {"InputTimeScale", "TimeScaleBtn", "fast"},
                        {"InputChapterId", "EnterChapter", "1#b"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.button);
    panel->SetActive(true);
    Type(each.input, each.text);
    Press(each.button);
    // Every case uses another text, so a match cannot stem from an earlier round.
    EXPECT_THAT(Logged(LogType::Error), testing::Contains(testing::HasSubstr(fmt::format("\"{}\"", each.text))));
    EXPECT_FALSE(panel->IsActiveSelf());
  }
  // Leaves time for a scene load that should not have begun to show in the dungeon's id below.
  RunSeconds(1);
  EXPECT_THAT(Arena().Props, SizeIs(0));
  EXPECT_EQ(ArenaMgr::TimeScale(), scale);
  EXPECT_EQ(SceneMgr::inst().DungeonId(), kDungeon);
}

TEST_F(TestPanelTest, AScaleTheEngineRefusesIsNamedAndThePanelStillCloses) {
  StartFight();
  OpenPanel();
  const float scale = ArenaMgr::TimeScale();
  // Both texts are proper numbers, so they pass the parsing and are turned down for their value.
  for (const char* text : {"200", "-1"}) {
    SCOPED_TRACE(text);
    panel->SetActive(true);
    Type("InputTimeScale", text);
    Press("TimeScaleBtn");
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_THAT(Logged(LogType::Error), testing::Contains(testing::HasSubstr(fmt::format("\"{}\"", text))));
    EXPECT_EQ(ArenaMgr::TimeScale(), scale);
  }
}

TEST_F(TestPanelTest, TheSwitchesActOnTheRunningFight) {
  // The level waits one second and then calls one monster.
  SetLevelTree(TreeNode("Wait", TreeSetting("Seconds", "1")) + TreeAction("CallMonster(1,0,0,0,0,0,0,0)"));
  StartFight();
  OpenPanel();
  // The level script stands still while the switch is on, and goes on where it was once it is off.
  Part<gui::PlainToggle>("OneEnemyToggle").Click();
  // Twice the script's wait, so without the switch the monster would be here by now.
  RunSeconds(2);
  EXPECT_THAT(Arena().Monsters, SizeIs(0));
  Part<gui::PlainToggle>("OneEnemyToggle").Click();
  ASSERT_TRUE(RunUntil([] { return Arena().Monsters.size() == 1; }, 2));

  Part<gui::PlainToggle>("HeroInvincibleToggle").Click();
  Part<gui::PlainToggle>("MonsterInvincibleToggle").Click();
  Monster& monster = *Arena().Monsters[0];
  // Both values are kept before the attempt to change them. The hero's 0 would be death and the
  // monster's 1 nearly so, and with the switches on neither may take effect.
  const double heroHp = LeaderHero().Hp(), monsterHp = monster.Hp();
  LeaderHero().SetHp(0);
  monster.SetHp(1);
  EXPECT_EQ(LeaderHero().Hp(), heroHp);
  EXPECT_EQ(monster.Hp(), monsterHp);
  EXPECT_FALSE(LeaderHero().IsDead());
}

}  // namespace
}  // namespace darbi::test

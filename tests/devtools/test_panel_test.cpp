#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "devtools/test_panel/test_layer.h"
#include "devtools/test_panel/we_test_ctrl.h"
#include "engine/base/files.h"
#include "engine/device/key_value_store.h"
#include "engine/loop/application.h"
#include "engine/loop/time.h"
#include "engine/media/render/camera.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/template.h"
#include "sample_paths.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "startup/path_mgr.h"
#include "tests/game_support/item_test.h"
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
  const std::string path = fmt::format("{}/assets/templates/devtools/{}.json", kSampleContent, name);
  return Template::Parse(path, Files::Read(path)).Instantiate();
}

class TestPanelTest : public ItemTest {
 protected:
  void OpenPanel() {
    panel = SamplePanel("TestPanel");
    layer = panel->GetComponent<TestLayer>();
    layer->Init();
    RunFrames();
  }

  template <class Control>
  Control& Part(std::string_view name) {
    return *panel->Find(name)->GetComponent<Control>();
  }
  void Type(std::string_view input, std::string text) { Part<gui::PlainInput>(input).SetValue(std::move(text)); }
  void Press(std::string_view button) { Part<gui::PlainButton>(button).Click(); }

  Handle<SceneObject> panel;
  Handle<TestLayer> layer;
};

TEST_F(TestPanelTest, StoredSwitchesActAsSoonAsThePanelIsSetUp) {
  KeyValueStore::SetInt("IsHeroInvincible", 1);
  KeyValueStore::SetInt("IsHeroAIStop", 0);
  KeyValueStore::SetInt("UseLuaFightLogic", 1);
  StartFight();
  OpenPanel();
  EXPECT_TRUE(Hero::IsInvincible());
  EXPECT_TRUE(Part<gui::PlainToggle>("HeroInvincibleToggle").IsOn());
  EXPECT_FALSE(Part<gui::PlainToggle>("WetestToggle").IsOn());
  EXPECT_TRUE(GameSetting::UseLuaFightLogic());
  EXPECT_FALSE(Monster::IsInvincible());

  Part<gui::PlainToggle>("MonsterInvincibleToggle").Click();
  EXPECT_TRUE(Monster::IsInvincible());
  EXPECT_EQ(KeyValueStore::GetInt("IsMonsterInvincible"), 1);
  Part<gui::PlainToggle>("HeroInvincibleToggle").Click();
  EXPECT_FALSE(Hero::IsInvincible());
  EXPECT_EQ(KeyValueStore::GetInt("IsHeroInvincible"), 0);
}

TEST_F(TestPanelTest, StoppingTheEnemiesStandsThemStillAtOnce) {
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 15});
  monster.MyCtrl->MyNavAgent->SetDestination({0, 0, 25});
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
  RunSeconds(4.9f);
  EXPECT_THAT(Arena().Monsters, SizeIs(0));
  RunSeconds(0.2f);
  EXPECT_THAT(Arena().Monsters, SizeIs(1));
}

TEST_F(TestPanelTest, ButtonsSpawnCloseAndEndTheFight) {
  StartFight();
  SpawnMgr::DefaultFirstMapId() = kMonster;
  OpenPanel();
  Type("InputMonsterId", "not a number");
  Press("AddEnemy");
  ASSERT_THAT(Arena().Monsters, SizeIs(1));
  EXPECT_EQ(Arena().Monsters[0]->ID, kMonster);
  EXPECT_TRUE(panel->IsActiveSelf());

  const Vec3 front = Leader::Instance()->Position() + Leader::Instance()->Object().Forward() * 6.0f;
  Type("InputDropConfigId", "11");
  Press("AddProp");
  ASSERT_THAT(Arena().Props, SizeIs(1));
  EXPECT_EQ(Arena().Props[0]->Object().Position(), front);
  EXPECT_FALSE(panel->IsActiveSelf());

  panel->SetActive(true);
  GameData::Values().IsDebug = true;
  Type("InputGM", "HE#7");
  Press("GMBtn");
  EXPECT_THAT(ArenaMgr::InvisibleEffects(), testing::ElementsAre(7));

  panel->SetActive(true);
  Type("InputTimeScale", "2.5");
  Press("TimeScaleBtn");
  EXPECT_EQ(ArenaMgr::TimeScale(), 2.5f);

  panel->SetActive(true);
  Press("LoseBtn");
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_THAT(Arena().LivingHeros(1), SizeIs(0));
}

TEST_F(TestPanelTest, AScreenCaptureGoesToTheShareFolder) {
  StartFight();
  OpenPanel();
  layer->OnShareScreen();
  RunFrames(2);
  EXPECT_TRUE(Files::Exists(PathMgr::DeviceFilePath() + "/Share/001.jpg"));
}

TEST_F(TestPanelTest, TheChapterFieldTakesADungeonOrAChapterAndItsPlace) {
  // The chapter's second dungeon, by its id and by its place; a third number loads nothing.
  const std::pair<const char*, int> cases[] = {{"1002", kLastDungeon}, {"1#2", kLastDungeon}, {"1#2#3", kDungeon}};
  for (const auto& [text, dungeon] : cases) {
    SCOPED_TRACE(text);
    LoadFight();
    OpenPanel();
    Time::SetScale(0.5f);
    Type("InputChapterId", text);
    Press("EnterChapter");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(panel->IsActiveSelf());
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
  cameraPanel->Find("Input")->GetComponent<gui::PlainInput>()->SetValue("0;8;-6;45;40");
  cameraPanel->Find("ConfirmBtn")->GetComponent<gui::PlainButton>()->Click();
  const CameraCtrl& camera = *CameraCtrl::Instance();
  EXPECT_EQ(camera.OffsetPos, Vec3(0, 8, -6));
  EXPECT_EQ(camera.FixedCamera()->FieldOfView, 40);
  EXPECT_NEAR(camera.FixedCamera()->Object().EulerAngles().x, 45, 1e-3);

  cameraPanel->Find("Input")->GetComponent<gui::PlainInput>()->SetValue("0;8;-6;45");
  cameraPanel->Find("ConfirmBtn")->GetComponent<gui::PlainButton>()->Click();
  EXPECT_EQ(camera.FixedCamera()->FieldOfView, 40);
}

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
  EXPECT_NEAR(agent.Destination().x, prop.Object().Position().x, 0.1f);
  EXPECT_NEAR(agent.Destination().z, prop.Object().Position().z, 0.1f);

  Part<gui::PlainToggle>("WetestToggle").Click();
  EXPECT_FALSE(driver->IsEnabled());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(Application::IsQuitRequested());
  Destroy(Handle<SceneObject>(&Arena().Object()));
  RunFrames();
  EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace darbi::test

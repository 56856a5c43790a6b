/*
 * Drives fights through the words that a level's behaviour tree can call, and checks their effect
 * on the arena, the light, the captions, the camera and the dialogue. A test lays down its config
 * rows, and a tree if it needs one, before the fight starts. It then lets simulated time pass so
 * that the tree runs, or calls single words itself through Do, Ask and Holds. The dialogue tests
 * stand on the plain fight fixture, so they reach DialogController directly and have none of those
 * three helpers.
 */
#include "arena/arena_mgr.h"
#include "arena/fight_day_time_ctrl.h"
#include "arena/level/dialog_controller.h"
#include "engine/math/random.h"
#include "engine/media/render/lighting.h"
#include "projectiles/effects/effect_mgr.h"
#include "tests/arena/level/level_test.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using LevelScriptTest = LevelTest;

TEST_F(LevelScriptTest, ATreeCallsAWaveWaitsForItsEndAndWinsOnce) {
  SetRows("MonsterSpawnConfig", R"([{"ID":1,"MapID":1,"MonsterID":1,"Group":4,"Tag":1,"Position_z":8}])");
  // The tree calls the win twice, while the check at the end accepts exactly one end message.
  // Without the Until node the win would go out before the wave is dead.
  SetLevelTree(TreeAction("CallMonsterGroup(4)") + Until("Self::IsDeadByGroup(4)") + TreeAction("DungeronWin()") +
               TreeAction("DungeronWin()"));
  StartFight();
  RunSeconds(1);
  // This has to be an ASSERT, because front() on an empty list further down would be undefined.
  ASSERT_EQ(Arena().Monsters.size(), 1u);
  EXPECT_FALSE(Arena().IsFightEnd);

  // The answer has to be in place before the monster dies: its death ends the Until loop, and the
  // win is sent during the seconds that follow.
  peer.Reply("/C2GDungeonEnd", PeerReply::Ok(R"({"isWin":true,"curChapterId":1,"curDungeonIdx":1})"));
  Arena().Monsters.front()->Suicide(true, true);
  RunSeconds(3);
  EXPECT_THAT(Messages("C2GDungeonEnd"), ElementsAre(HasSubstr(R"("isWin":true)")));
}

TEST_F(LevelScriptTest, ABadRowCostsOnlyItsWordAndTheLevelGoesOn) {
  // The bad word stands between two good ones. The monster shows that the word before it worked,
  // and aiCanAtk that the tree got past it.
  SetLevelTree(TreeAction("CallMonster(1,3,0,0,0,0,0,8)") + TreeAction("CallMonsterSpawn(404)") +
               TreeAction("SetEnableAIAtk(false)"));
  StartFight();
  RunSeconds(1);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("404")));
  EXPECT_EQ(Arena().Monsters.size(), 1u);
  EXPECT_FALSE(Arena().aiCanAtk);
}

TEST_F(LevelScriptTest, TicksAboutTenTimesASecondAndStandsStillWithTheFight) {
  // The tree is one action that ends at once, so it starts over and logs one line on each tick.
  // Counting the lines therefore counts the ticks.
  OfferTree("Level", "SceneController", TreeAction("LogMessage('tick')"));
  StartFight();
  const auto ticksIn = [&](float seconds) {
    const auto count = [&] { return std::ranges::count_if(Logged(), ::testing::Matches(HasSubstr("tick"))); };
    const auto before = count();
    RunSeconds(seconds);
    return count() - before;
  };
  Do("SetEndTime", {3.0f});
  EXPECT_THAT(ticksIn(1), ::testing::AnyOf(8, 9, 10));

  // Each flag is raised alone and lowered again, so each is shown to hold the tree back without
  // the other.
  for (bool* stop : {&Arena().IsStop, &SceneController::IsStop()}) {
    *stop = true;
    EXPECT_EQ(ticksIn(0.5f), 0);
    *stop = false;
  }
  // The two halts of half a second are not taken off: 3 - 1 = 2, not 1.
  EXPECT_NEAR(Ask<float>("GetRestTime"), 2, 0.001f);
  // A tick comes within the first hundredth of a second after the halt, not a full interval later.
  EXPECT_EQ(ticksIn(0.01f), 1);

  RunSeconds(3);
  // With 2 seconds left and 3 run, a clock that went on would show -1. It has to stop just below
  // zero.
  EXPECT_THAT(Ask<float>("GetRestTime"), ::testing::AllOf(::testing::Lt(0), ::testing::Gt(-0.02f)));
  Arena().StartFight();
  EXPECT_EQ(Ask<float>("GetRestTime"), 3);
}

TEST_F(LevelScriptTest, AnswersAboutEventsAndZones) {
  // Both rows have the same box, so the different answers come from Zone alone.
  SetRows("MapTriggerZone", R"([{"ID":1,"Zone":5,"BoxCoord":[3,4]},{"ID":2,"Zone":4,"BoxCoord":[3,4]}])");
  StartFight();
  EXPECT_TRUE(Holds("IsArrivalMapTriggerZone", {1}));
  EXPECT_FALSE(Holds("IsArrivalMapTriggerZone", {2}));

  EXPECT_EQ(Ask("HaveEventTime", {5}), -1);
  Do("SetEvent", {5, 2.7f});
  // The rest is cut to a whole number, not rounded: 2.7 gives 2. An event that was never set gives
  // -1.
  EXPECT_EQ(Ask("HaveEventTime", {5}), 2);
  RunSeconds(2.8f);
  EXPECT_FALSE(Holds("IsEvent", {5}));
  EXPECT_NEAR(Ask<float>("HowLong"), 2.8f, 0.02f);
}

TEST_F(LevelScriptTest, ASecondCaptionBringsBackTheTextsFromBeforeTheFirst) {
  SetRows("CommonTextConfig", R"([{"CommonTextID":1,"Text":"Ambush"},{"CommonTextID":2,"Text":"?"}])");
  StartFight();
  const FUI_Dungeon& panel = *FightViewCtrl::Instance()->View->m_n38;
  const auto caption = [&] { return panel.m_n36->Text() + " " + panel.m_n38->Text(); };
  // A text that no config row holds, so its return can't be mistaken for a caption.
  panel.m_n36->SetText("Beach");

  Do("ChangeDungeonTips", {1, 2, 1.0f});
  EXPECT_EQ(caption(), "Ambush ?");
  // The first caption would end after 1 second. At 1.5 the second still stands, so the end of the
  // first must not clear it. After 2.1 seconds the texts from before both return, not "Ambush ?".
  Do("ChangeDungeonTips", {2, 1, 2.0f});
  RunSeconds(1.5f);
  EXPECT_EQ(caption(), "? Ambush");
  RunSeconds(0.6f);
  EXPECT_EQ(caption(), "Beach 1/2");
}

TEST_F(LevelScriptTest, ALightChangePlaysItsGroupAndIsCutShortByTheNext) {
  // Row 1 lasts 1 + 1 = 2 seconds and is followed by row 2 from its group, which lasts 0.25 + 0.5
  // + 0.5 = 1.25. The checks at 1.5, 2.5 and 3.5 seconds fall into the hold of row 1, the hold of
  // row 2 and the time after both.
  SetRows("SceneLightConfig", R"([
    {"ID":1,"GroupID":[2],"StartRGB":[255,0,0,2],"EndRGB":[0,0,255,4],"EndAmbientLight":[0.5,0,0],"Time":1,
     "KeepTime":1,"TurnDayOrNight":2},
    {"ID":2,"EndRGB":[0,255,0,8],"Time":0.25,"KeepTime":0.5,"IsBack":1,"BackTime":0.5,"TurnDayOrNight":1},
    {"ID":3,"EndRGB":[0,0,0,0.25],"Time":0.1}])");
  StartFight();
  const Light& scene = *Arena().SceneLight[0];
  const Light& skill = *Arena().SceneLight[1];

  Do("ChangeLight", {1, 0});
  // The first three numbers are colours out of 255 and the fourth is the intensity, so it does not
  // show up as alpha.
  EXPECT_EQ(scene.Tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(scene.ShadowStrength, 0.6f);
  EXPECT_EQ(FightDayTimeCtrl::Instance()->IsDay(), DayOrNight::Night);
  RunSeconds(1.5f);
  EXPECT_EQ(scene.Tint, (Color{0, 0, 1, 1}));
  EXPECT_EQ(scene.Intensity, 4);
  EXPECT_EQ(RenderSettings::Current().AmbientColor, (Color{0.5f, 0, 0, 1}));
  RunSeconds(1);
  EXPECT_EQ(scene.Intensity, 8);
  RunSeconds(1);
  EXPECT_EQ(scene.Intensity, 1);
  EXPECT_EQ(RenderSettings::Current().AmbientColor, Arena().OrinalAmLightColor);

  Do("ChangeLight", {1, 0});
  Do("ChangeLight", {3, 0});
  // No time passes between the three calls. Row 3 has no IsBack, so its 0.25 stays on the scene
  // light, and the group of row 1 no longer plays. Row 2 runs on the skill light, which goes off
  // again at its end.
  Do("ChangeLight", {2, 1});
  EXPECT_TRUE(skill.IsEnabled() && !scene.IsEnabled());
  RunSeconds(4);
  EXPECT_EQ(scene.Intensity, 0.25f);
  EXPECT_TRUE(!skill.IsEnabled() && scene.IsEnabled());
}

TEST_F(LevelScriptTest, EveryModeButZeroChangesTheSkillLight) {
  // Start and end are equal, so the values hold at any moment of the change.
  SetRows("SceneLightConfig", R"([{"ID":1,"StartRGB":[0,255,0,3],"EndRGB":[0,255,0,3],"Time":0.5}])");
  StartFight();
  const Light& scene = *Arena().SceneLight[0];
  const Light& skill = *Arena().SceneLight[1];
  const float sceneIntensity = scene.Intensity;

  for (const int mode : {2, -1, 1}) {
    Do("ChangeLight", {1, mode});
    EXPECT_TRUE(skill.IsEnabled() && !scene.IsEnabled()) << mode;
    EXPECT_EQ(skill.Tint, (Color{0, 1, 0, 1})) << mode;
    EXPECT_EQ(skill.Intensity, 3) << mode;
    RunSeconds(1);
    EXPECT_TRUE(!skill.IsEnabled() && scene.IsEnabled()) << mode;
    EXPECT_EQ(scene.Intensity, sceneIntensity) << mode;
  }
}

TEST_F(LevelScriptTest, RemovingACameraEffectNeverEndsSomebodyElses) {
  StartFight();
  Do("DoCameraEffect", {141, 3.0f});
  // The newest effect is the last in the list, so it has to be taken right after the call.
  const Handle<Effect> effect = EffectMgr::Instance().LiveEffects().back();
  EXPECT_TRUE(effect->gameObject->IsWithin(CameraCtrl::Instance()->Object()));
  EXPECT_EQ(effect->gameObject->LocalPosition(), Vec3(0, 0, 3));
  Do("RemoveCameraEffect");
  EXPECT_TRUE(effect->isDestroy());

  // The same effect id, but fetched by a hero. The camera's own effect is already gone, so the
  // second removal has nothing to end and must not go by the id.
  const Handle<Effect> other = LeaderHero().GetEffect(141, false);
  Do("RemoveCameraEffect");
  EXPECT_FALSE(other->isDestroy());
}

using DialogTest = FightTest;

TEST_F(DialogTest, TheDrawIsInclusiveAtEachEntrysEnd) {
  const Handle<DialogController> dialog = SceneObject::Create("Dialog")->AddComponent<DialogController>();
  dialog->StartRondom();
  EXPECT_TRUE(dialog->IsRondomCode(-1));
  // The weights add up to the ranges 7 up to 30, 8 up to 60 and 9 up to 100. The second entry for
  // 7 is refused with an error; had its 900 counted, a draw of 31 would not give 8.
  for (const auto& [code, weight] : {std::pair(7, 30), {8, 30}, {7, 900}, {9, 40}}) dialog->SetRondomPool(code, weight);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("对话行为树设置了重复随机号"));

  for (const auto& [draw, code] : {std::pair(30, 7), {31, 8}, {60, 8}, {61, 9}, {99, 9}}) {
    // The draw has to be scripted before StartRondom, which uses it. The pool outlives each start,
    // so it is filled only once.
    Random::Script({static_cast<double>(draw)});
    dialog->StartRondom();
    EXPECT_TRUE(dialog->IsRondomCode(code)) << draw;
  }
}

TEST_F(DialogTest, RunsAfterTheEntryUntilItsTreeEndsIt) {
  SetRows("SceneConfig", R"([{"MapID":1,"SceneDialog":"Talk"}])");
  SetRows("CommonTextConfig", R"([{"CommonTextID":5,"Text":"Hello"}])");
  // A monster at 5 fails the test for more than 6, so the dialogue goes on until the one at 8
  // comes. The speaker 404 does not exist; that is logged, yet the sequence still reaches EndBT.
  OfferTree("Talk", "DialogController",
            TreeNode("Sequence", TreeCondition("Self::HaveHero(102)") + TreeCondition("Self::GetDistance(1) > 6") +
                                     TreeAction("ShowChat(1,0,'5|',1,2,102,0,0)") +
                                     TreeAction("ShowChat(1,0,'5|',1,1,404,0,0)") + TreeAction("EndBT()")));
  LoadFight();
  EXPECT_TRUE(DialogController::StopBT());
  RunSeconds(1);
  SpawnMonster(kMonster, {0, 0, 5});
  RunFrames(2);
  EXPECT_FALSE(DialogController::StopBT());

  // The last monster of the id counts.
  SpawnMonster(kMonster, {0, 0, 8});
  RunFrames(5);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Battler id not exist：404"));
  EXPECT_FALSE(DialogController::Instance()->InitBT(""));
  EXPECT_TRUE(DialogController::StopBT());
}

TEST_F(DialogTest, TheSpeakerIsTheFirstOfItsIdAndSpeaksOverItself) {
  SetRows("CommonTextConfig", R"([{"CommonTextID":5,"Text":"Hello"}])");
  SetSquad({101, 102, 103, 104});
  StartFight();
  RunSeconds(0.5f);
  const Handle<DialogController> dialog = SceneObject::Create("Dialog")->AddComponent<DialogController>();
  EXPECT_TRUE(dialog->HaveHero(104));
  EXPECT_FALSE(dialog->HaveHero(105));
  const gui::Panel& bars = FightViewCtrl::Instance()->View->Child<gui::Panel>("chatbarContent");

  // The number before the bar is the row of the text, and the word after it names the picture.
  dialog->ShowChat(0, 0, "5|face", 3, 2, 104, 0, 0);
  RunFrames();
  ASSERT_EQ(bars.ChildCount(), 1);
  const gui::Panel& bar = *bars.GetChildAt(0).As<gui::Panel>();
  EXPECT_EQ(bar.Child("n61").Text(), "Hello");
  EXPECT_EQ(bar.Child<gui::Panel>("n62").Child<gui::Loader>("n63").Url(), "ui://Items/face");

  // A hero's id names no monster, and an unknown kind of speaker names nobody.
  dialog->ShowChat(0, 0, "5|", 3, 1, 104, 0, 0);
  dialog->ShowChat(0, 0, "5|", 3, 3, 104, 0, 0);
  RunFrames();
  EXPECT_EQ(bars.ChildCount(), 1);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Battler id not exist：104", "Battler id not exist：104"));
}

}  // namespace
}  // namespace darbi::test

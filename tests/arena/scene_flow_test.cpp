/*
 * Follows a fight from the choice of its map through loading, entry and exit back to the lobby or
 * the login, and checks what is kept between scenes: the remembered map, saved offers, automatic
 * skills, the time scale and the count of days. A test sets the config rows, the stored texts and
 * the random draw first, because a load reads them. Afterwards it looks at the current scene, the
 * views, the stored texts and the events and calls that reach the scripts. Starts that must fail
 * are also measured by the scene manager's count of failed starts, which has to grow by exactly
 * one.
 */
#include "arena/fight_day_time_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/dialog_controller.h"
#include "engine/device/key_value_store.h"
#include "engine/math/random.h"
#include "engine/media/render/lighting.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/root.h"
#include "foundation/config/records/maps.h"
#include "services/game_setting.h"
#include "services/net/net_msg_rcv_handler.h"
#include "tests/arena/arena_test.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/fight/joy_stick_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Adds to the arena fixture two ways to load the first dungeon: one that must reach a map and one
// that must fail.
class SceneFlowTest : public ArenaTest {
 protected:
  /// The map that the dungeon gets, when the device remembers that and the draw is that.
  int MapFor(std::string_view remembered, int draw) {
    // Memory and draw both have to be set before the load, which picks the map from them.
    Data().SetUserData("LastMapIDNew", remembered);
    Random::Script({static_cast<double>(draw)});
    LoadFight();
    return SceneMgr::inst().Scene().MapID;
  }

  /// Starts the first dungeon on a map of that resource, which cannot start: the game is back in the lobby.
  void FailToStartOn(std::string_view resource) {
    // The failed start goes back to the lobby, so there has to be a lobby scene to load.
    AddScene("Lobby", R"({"objects": [{"components": [{"class": "LobbyMono"}]}]})");
    SetRows("SceneConfig", fmt::format(R"([{{"MapID":1,"Resource":"{}"}}])", resource));
    const int failed = SceneMgr::inst().FailedStarts();
    SceneMgr::inst().LoadChapter(kChapter, 0);
    RunSeconds(3);
    // Compared with the count before, so a start that fails twice over is caught too.
    EXPECT_EQ(SceneMgr::inst().FailedStarts(), failed + 1);
    EXPECT_THAT(SceneMgr::inst().LastStartFault(), HasSubstr(fmt::format("the scene \"{}\"", resource)));
    EXPECT_EQ(Scenes::CurrentName(), "Lobby");
    EXPECT_FALSE(ArenaMgr::Instance());
    EXPECT_FALSE(gui::Root().GetChildEx("LoadingView"));
  }
};

TEST_F(SceneFlowTest, TheMapIsDrawnByWeightAndRememberedUnlessTheMemoryIsDamaged) {
  SetRows("SceneConfig", R"([{"MapID":3},{"MapID":5}])");
  SetDungeon(R"("MapID":[[3,0],[5,10]])");
  // Map 3 weighs 0 and still wins a draw of 0, since an entry's end is inclusive. A draw of 1
  // already belongs to map 5.
  EXPECT_EQ(MapFor("", 0), 3);
  // The memory holds another dungeon only, so the draw decides. The new entry is added beside the
  // old one.
  EXPECT_EQ(MapFor(R"({"9":1})", 1), 5);
  EXPECT_EQ(Data().GetUserData<std::string>("LastMapIDNew"), R"({"9":1,"1001":5})");
  // A remembered map goes before the draw, which at 9 would give map 5.
  EXPECT_EQ(MapFor(R"({"1001":3})", 9), 3);
  // Text that does not parse, a list in place of an object, and a map without a row. In each case
  // the draw decides and the memory is written anew.
  for (const char* damaged : {"{oops", "[1]", R"({"1001":77})"}) {
    EXPECT_EQ(MapFor(damaged, 9), 5) << damaged;
    EXPECT_EQ(Data().GetUserData<std::string>("LastMapIDNew"), R"({"1001":5})");
  }
  SetDungeon(R"("MapID":[])");
  // With an empty list of maps the dungeon gets map 1.
  EXPECT_EQ(MapFor("", 0), 1);
}

TEST_F(SceneFlowTest, ALoadShowsATipAndTellsTheScriptsInOrder) {
  SetDungeon(R"("RandomTips":[1083])");
  ArenaMgr::SetTimeScale(1.5f);
  // Sets the engine's scale apart from the arena's, so the check further down shows that the load
  // brought the arena's 1.5 back.
  Time::SetScale(1);
  RunLua("SceneMgr.inst:LoadChapter(1, 0)");
  const Handle<gui::Panel> view = gui::Root().GetChildEx("LoadingView").As<gui::Panel>();
  EXPECT_EQ(view->Child("n15").Text(), "Endless");
  RunSeconds(0.3f);
  // The handle turns false once the view is gone.
  EXPECT_FALSE(view);
  auto events = TakeEvents();
  // Two kinds of event are left out, so the check covers the order of the others alone.
  std::erase_if(events, [](const std::string& event) { return event.starts_with("5 ") || event.starts_with("8 "); });
  EXPECT_THAT(events, ElementsAre("6 0 1", "10", "2 0 0", "1 MapField false"));
  EXPECT_EQ(Time::Scale(), 1.5f);
  EXPECT_FALSE(SceneMgr::inst().IsLastDungeonOfChapter());

  EXPECT_EQ(Eval<std::string>("SceneMgr.inst:GetRandomtTip({})"), "") << "no tip to draw";
  EXPECT_EQ(SceneMgr::inst().GetRandomtTip({4}), "");
  EXPECT_THAT(Logged(LogType::Error), Contains("文本配置表中找不到ID： 4"));
  // Noted before the failing call, to show that it changes nothing.
  const int dungeonIdx = Player::Inst().Data.CurDungeonIdx;
  EXPECT_THAT([] { SceneMgr::inst().LoadChapter(kChapter, 2); }, RaisesError("Needdungeon"));
  EXPECT_EQ(Player::Inst().Data.CurDungeonIdx, dungeonIdx) << "a dungeon without a row leaves the player where it was";

  SceneMgr::inst().LoadMap("Lobby");
  RunSeconds(0.3f);
  EXPECT_EQ(Scenes::CurrentName(), "Lobby");
  EXPECT_FALSE(ArenaMgr::Instance());
}

TEST_F(SceneFlowTest, AMapWhoseSceneIsMissingFailsItsStartOnceAndGoesBackToTheLobby) {
  FailToStartOn("MapNowhere");
  // The missing scene leaves a failure and an error line of its own, one of each.
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("there is no scene \"MapNowhere\"")));
  EXPECT_THAT(
      Logged(LogType::Error),
      ElementsAre("SceneConfig row 1: Resource: the scene \"MapNowhere\" cannot be loaded, so DungeonConfig row "
                  "1001 does not start"));
}

TEST_F(SceneFlowTest, AMapWithoutItsLeaderFailsItsStartOnceAndGoesBackToTheLobby) {
  // This scene does load but has no leader, so nothing is recorded as a failure and only the error
  // line names the cause.
  AddScene("MapBare", R"({"objects": [{"name": "Terrain"}]})");
  FailToStartOn("MapBare");
  EXPECT_THAT(TakeFailures(), IsEmpty());
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("SceneConfig row 1: Resource: the scene \"MapBare\" has no Leader, so DungeonConfig row 1001 "
                          "does not start"));

  // The next start of a dungeon whose map is whole fights again.
  SetRows("SceneConfig", R"([{"MapID":1,"Resource":"MapField"}])");
  // One failed start must not block the next.
  LoadFight();
  EXPECT_TRUE(ArenaMgr::Instance());
}

TEST_F(SceneFlowTest, AStartWhoseRowsAreMissingFailsOnceAndLeavesTheLobbyAsItWas) {
  AddScene("Lobby", R"({"objects": [{"components": [{"class": "LobbyMono"}]}]})");
  // The second dungeon, 1009, has no row in DungeonConfig; the first case below runs into it.
  SetChapter(R"("Needdungeon": [1001, 1009])");
  // The test starts from a real lobby, because each failed start has to leave it standing.
  SceneMgr::GotoLobbyScene(false);
  RunFrames(2);
  struct Case {
    int chapter, dungeonIdx;
    std::string dungeonRow, fault;
  };
  // The faults lie at different depths: a dungeon without a row, a map without a row, a map entry
  // with one number instead of two, an index past the chapter's list, and a chapter without a row.
  const Case cases[] = {
      {kChapter, 1, R"("MapID": [[1, 1]])", "DungeonInfo row 1: Needdungeon: DungeonConfig has no row 1009"},
      {kChapter, 0, R"("MapID": [[99, 1]])", "DungeonConfig row 1001: MapID: SceneConfig has no row 99"},
      {kChapter, 0, R"("MapID": [[1]])", "DungeonConfig 1001: a row of MapID needs two numbers"},
      {kChapter, 2, R"("MapID": [[1, 1]])", "DungeonInfo 1: Needdungeon"},
      {77, 0, R"("MapID": [[1, 1]])", "DungeonInfo"},
  };
  const PlayerData& data = Player::Inst().Data;
  for (const Case& start : cases) {
    SCOPED_TRACE(start.fault);
    SetDungeon(start.dungeonRow);
    // A remembered map would be used before the case's MapID is read, so the memory is emptied
    // each time.
    Data().SetUserData("LastMapIDNew", "");
    const int failedBefore = SceneMgr::inst().FailedStarts();
    const int chapterBefore = data.CurChapterId(), dungeonIdxBefore = data.CurDungeonIdx;
    EXPECT_THAT([&] { RunLua(fmt::format("SceneMgr.inst:LoadChapter({}, {})", start.chapter, start.dungeonIdx)); },
                RaisesError(start.fault));
    EXPECT_EQ(SceneMgr::inst().FailedStarts(), failedBefore + 1);
    EXPECT_THAT(SceneMgr::inst().LastStartFault(), HasSubstr(start.fault));
    RunSeconds(1);
    EXPECT_EQ(Scenes::CurrentName(), "Lobby");
    EXPECT_FALSE(ArenaMgr::Instance());
    EXPECT_FALSE(gui::Root().GetChildEx("LoadingView")) << "the loading view goes with the start";
    // Only faults that begin with DungeonInfo are held to this: they have to be found before the
    // player's chapter and dungeon are changed. For the other two cases nothing is checked here.
    if (start.fault.starts_with("DungeonInfo")) {
      EXPECT_EQ(data.CurChapterId(), chapterBefore) << "a chapter or dungeon without a row leaves the player as it was";
      EXPECT_EQ(data.CurDungeonIdx, dungeonIdxBefore);
    }
  }
  // The same lobby starts a dungeon whose rows are whole.
  SetDungeon(R"("MapID": [[1, 1]])");
  // Taken after the failures, so an equal count later shows that a good start adds none.
  const int failed = SceneMgr::inst().FailedStarts();
  LoadFight();
  EXPECT_TRUE(ArenaMgr::Instance());
  EXPECT_EQ(SceneMgr::inst().FailedStarts(), failed);
}

TEST_F(SceneFlowTest, TheWayToTheLoginLogsOutAndDropsTheChapter) {
  StartFight();
  // These two values are static and outlive the arena, so they are filled first to show that the
  // way to the login clears them.
  ArenaMgr::FightSelectItems().push_back(4);
  ArenaMgr::TotalExp() = 9;
  NetMsgRcvHandler::GotoLogin();
  RunFrames(2);
  EXPECT_THAT(Messages("C2GLogout"), SizeIs(1));
  EXPECT_THAT(TakeEventsOf(1), Contains("1 Login true"));
  EXPECT_THAT(ArenaMgr::FightSelectItems(), IsEmpty());
  EXPECT_EQ(ArenaMgr::TotalExp(), 0);
  EXPECT_EQ(SceneMgr::inst().ChapterId(), 0);
  // Without a chapter the answer is yes.
  EXPECT_TRUE(SceneMgr::inst().IsLastDungeonOfChapter());
}

TEST_F(SceneFlowTest, TheNextDungeonIsAskedOfTheScriptsWhichAreToldWhenTheyLackTheFunction) {
  StartFight();
  Data().CurDungeonIdx = 1;
  // Drops the calls made while the fight started, so that the next check sees one call only.
  TakeCalls();
  SceneMgr::inst().LoadNextDungeon();
  EXPECT_THAT(TakeCalls(), ElementsAre(fmt::format("HomePageCtrl.SendDungeonStart {} 1", kChapter)));

  // Takes the function away from the scripts. The request then has to end in an error line that
  // names it, not in a call.
  RunLua("HomePageCtrl.SendDungeonStart = nil");
  SceneMgr::inst().LoadNextDungeon();
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_THAT(Logged(LogType::Error), Contains(HasSubstr("HomePageCtrl.SendDungeonStart")));
}

TEST_F(SceneFlowTest, TheLobbyIsLoadedOnlyWhenThereIsNoneYet) {
  AddScene("Lobby", R"({"objects": [{"components": [{"class": "LobbyMono"}]}]})");
  StartFight();
  TakeEvents();
  SceneMgr::GotoLobbyScene(false);
  // The second request comes before a frame has run. The single event below shows that it starts
  // no second load.
  SceneMgr::GotoLobbyScene(true);
  RunFrames(2);
  EXPECT_EQ(Scenes::CurrentName(), "Lobby");
  EXPECT_THAT(TakeEventsOf(1), ElementsAre("1 Lobby true"));
}

TEST_F(SceneFlowTest, TheAircraftBringsTheSquadWhileTheDialogueIsHeld) {
  SetChapter(R"("IsPlayChaptAni":1)");
  SetRows("SceneConfig", R"([{"MapID":1,"BornMove":2}])");
  LoadFight();
  const Handle<SceneObject> plane = SceneObject::FindActive("Service_Helicopter_1A");
  // The leader is hidden until the aircraft has brought the squad.
  EXPECT_FALSE(LeaderHero().Object().IsActiveSelf());
  EXPECT_FALSE(Arena().IsStop);
  RunSeconds(1.7f);
  EXPECT_TRUE(LeaderHero().Object().IsActiveSelf());
  EXPECT_FALSE(FightViewCtrl::Instance()->View->IsVisible());
  // This makes 3.3 seconds since the load. The fight's view is back by then, but the fight starts
  // only at about 3.5, so the dialogue is still held. After 3.7 it is free and the aircraft is
  // hidden.
  RunSeconds(1.6f);
  EXPECT_TRUE(FightViewCtrl::Instance()->View->IsVisible());
  EXPECT_TRUE(DialogController::StopBT());
  EXPECT_LT(LeaderHero().Position().z, -0.5f);
  RunSeconds(0.4f);
  EXPECT_NEAR(Arena().FightStartTime - Arena().CreateStartTime, 3.5f, 0.1f);
  EXPECT_FALSE(DialogController::StopBT());
  EXPECT_FALSE(plane->IsActiveSelf());
}

TEST_F(SceneFlowTest, AnExitTakesAsLongAsItsSequence) {
  struct Case {
    int dungeonIdx;
    int animations;
    float seconds;
  };
  // Dungeon 0 leaves after half a second although its chapter plays animations. The setting makes
  // the exit longer for dungeon 1: 2.3 seconds with 1 and 5.8 with 2.
  for (const auto& [dungeonIdx, animations, seconds] : {Case{0, 2, 0.5f}, Case{1, 1, 2.3f}, Case{1, 2, 5.8f}}) {
    SetChapter(fmt::format(R"("IsPlayChaptAni":{})", animations));
    SetSquad({kHero});
    StartFight(dungeonIdx);
    const size_t before = Reports().size();
    const float start = Time::Now();
    Judge().FightEnd(true);
    // The report goes out when the exit is over, so the time until it appears is the length of the
    // exit.
    ASSERT_TRUE(RunUntil([&] { return Reports().size() > before; }));
    // Allows from 0.03 seconds too early to 0.13 too late, so 0.5 may be measured as 0.47 to 0.63.
    EXPECT_NEAR(Time::Now() - start, seconds + 0.05f, 0.08f);
    RunFrames(2);
  }
}

TEST_F(SceneFlowTest, BetweenPlayersOnlyALaterDungeonsEntryGivesTheStickBack) {
  SetChapter(R"("Type":10)");
  // After a second the view is back in both dungeons, but the stick is still off in the first.
  for (const auto& [dungeonIdx, isEnabled] : {std::pair(0, false), std::pair(1, true)}) {
    StartFight(dungeonIdx);
    RunSeconds(1);
    EXPECT_EQ(JoyStickCtrl::Instance()->IsEnabled(), isEnabled) << dungeonIdx;
    EXPECT_TRUE(FightViewCtrl::Instance()->View->IsVisible());
  }
}

TEST_F(SceneFlowTest, TheScriptsExitCallsTheirFunctionWhenTheyGiveOne) {
  StartFight(1);
  // The second call passes nil, which has to be accepted. The exit takes half a second, so the
  // function has not run at 0.45 and has run once at 0.55.
  RunLua(R"(
      exits = 0
      ArenaMgr.Instance:StartPlayExitDungeonAni(function() exits = exits + 1 end)
      ArenaMgr.Instance:StartPlayExitDungeonAni(nil))");
  RunSeconds(0.45f);
  EXPECT_EQ(Eval<int>("exits"), 0);
  RunSeconds(0.1f);
  EXPECT_EQ(Eval<int>("exits"), 1);
}

TEST_F(SceneFlowTest, TheMapsRowSetsTheLight) {
  struct Case {
    const char* values;
    float red, intensity, shadow;
    bool isOn;
  };
  // Red is 51 / 255 = 0.2. Four values leave the shadow at 0.6, and an intensity of 0 turns the
  // light off. With a sixth value of 1 the colour, intensity and shadow are those of an empty
  // list, but the light is off.
  for (const Case& each : {Case{"[51,0,0,2]", 0.2f, 2, 0.6f, true}, Case{"[51,0,0,0,0.3]", 0.2f, 0, 0.3f, false},
                           Case{"[51,0,0,0,1,1]", 1, 0.6f, 0.6f, false}, Case{"[]", 1, 0.6f, 0.6f, true}}) {
    SCOPED_TRACE(each.values);
    SetRows("SceneConfig", fmt::format(R"([{{"MapID":1,"Light":{}}}])", each.values));
    LoadFight();
    EXPECT_EQ(Arena().OrinalLightColor[0].r, each.red);
    EXPECT_EQ(Arena().OrinalLightIntensity[0], each.intensity);
    EXPECT_EQ(Arena().SceneLight[0]->ShadowStrength, each.shadow);
    EXPECT_EQ(Arena().SceneLight[0]->IsEnabled(), each.isOn);
    EXPECT_FALSE(Arena().SceneLight[1]->IsEnabled());
    EXPECT_EQ(Arena().OrinalLightColor[1], (Color{0, 0, 0, 1}));
  }
}

TEST_F(SceneFlowTest, SavedOffersAreTakenUpAndDamagedOnesIgnored) {
  Data().SetUserData("ChooseItemData", R"({"3":[[101,102],[104]]})");
  LoadFight();
  EXPECT_TRUE(Arena().HasSaveChooseData.At(3));
  Data().LastBoxId = 3;
  // The index counts from 1, so 2 makes the save replace the second offer, [104], and leave the
  // first alone.
  Arena().chooseItemsIndex.Set(3, 2);
  Data().SaveChooseItem(3, {7}, true);
  EXPECT_EQ(Data().GetUserData<std::string>("ChooseItemData"), R"({"3":[[101,102],[7]]})");

  // Text that breaks off in the middle. The fight starts all the same, without offers, and the
  // error names the key.
  Data().SetUserData("ChooseItemData", R"({"3":[[101)");
  StartFight();
  EXPECT_THAT(Data().ChooseItems, IsEmpty());
  EXPECT_THAT(Logged(LogType::Error), Contains(HasSubstr("ChooseItemData")));
}

TEST_F(SceneFlowTest, AutomaticSkillsSwitchTogetherAndAreWrittenOnlyAfterAChange) {
  SetHero(103, R"({"Type":98})");
  const std::string saved = R"({"101":1,"103":1,"555":1})";
  KeyValueStore::SetText("heroAs77", saved);
  LoadFight();
  EXPECT_TRUE(GameSetting::IsAutoSkill(kHero) && GameSetting::IsAutoSkill(555));
  // Hero 103 was saved as automatic, but a hero of Type 98 is not taken up.
  EXPECT_FALSE(GameSetting::IsAutoSkill(103));
  LoadFight();
  // A second load without a change leaves the stored text as it was, with the entry of hero 103
  // still in it.
  EXPECT_EQ(KeyValueStore::GetText("heroAs77"), saved);

  GameSetting::SwitchGlobalAutoSkill();
  EXPECT_FALSE(GameSetting::IsGlobalAutoSkill());
  // Off and on again counts as a change, so the next load writes the text: hero 103 drops out and
  // hero 102 joins.
  GameSetting::SwitchGlobalAutoSkill();
  SetChapter(R"("Type":10)");
  LoadFight();
  EXPECT_EQ(KeyValueStore::GetText("heroAs77"), R"({"101":1,"555":1,"102":1})");
  // In a chapter of Type 10 the skill is not automatic, although the stored text still lists the
  // hero.
  EXPECT_FALSE(GameSetting::IsAutoSkill(kHero));

  // Damaged text counts as nothing saved, and the global switch is off.
  KeyValueStore::SetText("heroAs77", "{");
  SetChapter(R"("Type":1)");
  LoadFight();
  EXPECT_FALSE(GameSetting::IsGlobalAutoSkill());
}

TEST_F(SceneFlowTest, ATimeScaleOfAtMostATenThousandthCountsAsPaused) {
  for (const auto& [scale, isPaused] : {std::pair(0.0f, true), std::pair(0.0001f, true), std::pair(0.00011f, false)}) {
    RunLua("GameSetting.SetTimeScale(...)", scale);
    EXPECT_EQ(Eval<bool>("GameSetting.IsTimeScaleZero()"), isPaused) << scale;
  }
}

TEST_F(SceneFlowTest, EachNewDayCountsOnceAndTheDungeonIsNumbered) {
  LoadFight(1);
  // The index counts from 0 and the text from 1, so the second of two dungeons shows 2/2.
  EXPECT_EQ(FightViewCtrl::Instance()->View->m_n38->m_n38->Text(), "2/2");
  FightDayTimeCtrl& days = *FightDayTimeCtrl::Instance();
  RunSeconds(2);
  // It is day already, so this neither restarts the clock, which has run 2 of its 600 seconds, nor
  // counts another day.
  days.SetDay();
  EXPECT_NEAR(days.CurDayTime(), 598, 0.1f);
  EXPECT_EQ(Data().LastSceneDate, 2);
  // Only the change from night to day adds a day, from 2 to 3. Leaving for the lobby sets the date
  // back to 2.
  days.SetDayOrNight(DayOrNight::Night);
  days.SetDayOrNight(DayOrNight::Day);
  EXPECT_EQ(Data().LastSceneDate, 3);
  SceneMgr::GotoLobbyScene(false);
  EXPECT_EQ(Data().LastSceneDate, 2);
}

}  // namespace
}  // namespace darbi::test

/*
 * Checks how a dungeon's end is judged, reported and shown. Deaths and chosen drops reach the
 * judge, which compares them with the goal and the failure conditions; the first decision sends a
 * report, and the server's answer leads to a view or a scene. The tests watch this path from
 * outside, through the reports the peer received, the script events and the recorded calls. They
 * also cover offered revives, scripts that take over the judging, failing or refusing servers, and
 * quitting.
 */
#include "arena/flow/scene_mgr.h"
#include "engine/scene/scenes.h"
#include "services/game_setting.h"
#include "services/net/network_mgr.h"
#include "startup/lua/data_transfer.h"
#include "tests/arena/arena_test.h"
#include "tests/support/taps.h"
#include "ui/bindings/common.h"
#include "ui/fight/fight_view_ctrl.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The slot of the script events that ask for a view, as in "7 ShowRevive "; no event in it means
// that no view was asked for.
constexpr int kViews = 7;

class FightEndTest : public ArenaTest {
 protected:
  static constexpr int kOtherMonster = 2;
  static constexpr int kSummon = 3;

  // Monster 3 differs from monster 2 by its type 5, which makes it a summon, whose death meets no
  // goal.
  FightEndTest() { SetRows("MonsterConfig", R"([{"MonsterID":2},{"MonsterID":3,"Type":5}])"); }

  // A goal is a kind and its parameter: [1,1] names a monster, [2,40] a spawn, [3,8] a drop group
  // and [4,2] a number of kills, while [6,0] asks for the other side's heroes. The row has to be
  // set before the fight starts.
  void StartWithGoal(std::string_view goal) {
    SetDungeon(fmt::format(R"("Goal":{})", goal));
    StartFight();
  }

  /// The dungeon has to be open before `deed` and won by it, once.
  void ExpectWonBy(const std::function<void()>& deed) {
    // A failed ASSERT leaves this helper but not the calling test. The check also proves that
    // whatever the test did before `deed` has not ended the dungeon.
    ASSERT_FALSE(Arena().IsFightEnd);
    deed();
    EXPECT_TRUE(Arena().IsFightEnd);
    EXPECT_TRUE(OnlyReport().isWin);
  }

  static void KillSquad() {
    Kill(HeroOf(kHero));
    Kill(HeroOf(kSecondHero));
  }
};

TEST_F(FightEndTest, KillingTheNamedMonsterWinsAndNothingEndsTheDungeonAgain) {
  SetRows("BuffConfig", R"([{"ID":60,"TeamBuffType":2,"Time":-1,"OverlayLimit":1,"ContinueSection":3}])");
  StartWithGoal("[1,1]");
  RunLua("Assets.NLua.Scripts.LuaUseKit.AddBuff(60)");
  Kill(SpawnMonster(kOtherMonster));
  Monster& second = SpawnMonster();
  // Drops the events so far, so that the check below sees just those which the end causes.
  TakeEvents();
  // The first kill meets the goal. The second kill and the two direct calls, one of them for a
  // defeat, must then change nothing.
  ExpectWonBy([&] {
    Kill(SpawnMonster());
    Kill(second);
    Judge().FightEnd(true);
    Judge().FightEndNow(false, false);
  });
  EXPECT_THAT(TakeEventsOf(2), ElementsAre("2 2 1"));
  // The buff had 3 dungeons left and loses one, which shows that the end was worked through once
  // in spite of four occasions.
  EXPECT_EQ(Reports()[0].heroBuffs->At(1).At(60).continueSection, 2);
  EXPECT_FALSE(Reports()[0].chapterEndLog);
  EXPECT_THAT(TakeCalls(), Contains("HomePageCtrl.SendDungeonStart 1 0"));
}

TEST_F(FightEndTest, KillingTheNamedSpawnWinsButNotAsASummonNorWhileStopped) {
  StartWithGoal("[2,40]");
  const auto killAsSpawn = [](int monsterId, int spawnId) {
    Monster& monster = SpawnMonster(monsterId);
    monster.SetSpawnId(spawnId);
    Kill(monster);
  };
  killAsSpawn(kMonster, 41);
  killAsSpawn(kSummon, 40);
  // The spawn id fits here, but a death while the arena is stopped is not judged.
  Arena().IsStop = true;
  killAsSpawn(kMonster, 40);
  Arena().IsStop = false;
  ExpectWonBy([&] { killAsSpawn(kMonster, 40); });
}

TEST_F(FightEndTest, ChoosingFromTheNamedDropGroupWins) {
  StartWithGoal("[3,8]");
  Prop& prop = DropToken();
  Judge().HandleGameOver(prop);
  // A script may pass an empty table or nil. Neither ends the dungeon, which ExpectWonBy confirms
  // before the drop gets its group.
  RunLua("FightEndCtrl.Instance:HandleGameOver({}) FightEndCtrl.Instance:HandleGameOver(nil)");
  prop.SetRandomDropGroupId(8);
  ExpectWonBy([&] { RunLua("FightEndCtrl.Instance:HandleGameOver(...)", Handle(prop)); });
}

TEST_F(FightEndTest, TheKillCountWinsAndSummonsDoNotRaiseIt) {
  StartWithGoal("[4,2]");
  Kill(SpawnMonster());
  // Had the summon counted, the goal of two would be met here and the check in ExpectWonBy would
  // fail.
  Kill(SpawnMonster(kSummon));
  ExpectWonBy([] { Kill(SpawnMonster(kOtherMonster)); });
}

TEST_F(FightEndTest, BeatingTheOtherPlayersHeroesWins) {
  SetChapter(R"("Type":10)");
  Enlist(201, 2);
  Enlist(202, 2);
  StartWithGoal("[6,0]");
  // With 202 still alive the dungeon stays open.
  Kill(HeroOf(201, 2));
  ExpectWonBy([] { Kill(HeroOf(202, 2)); });
}

TEST_F(FightEndTest, LosingTheSquadOutweighsTheGoalAndLeadsToTheDefeatView) {
  const std::string answer = R"({"isWin":false,"exp":12})";
  peer.Reply("/C2GDungeonEnd", PeerReply::Ok(answer));
  // Nobody is enlisted on the other side, so the goal has no one left to beat when the only hero
  // dies; the defeat must still prevail.
  SetSquad({kHero});
  StartWithGoal("[6,0]");
  DropToken();
  Kill(HeroOf(kHero));
  RunSeconds(2.8f);
  EXPECT_THAT(Reports(), IsEmpty());
  // The defeat is decided but its report is still to come; a win called in that gap must not
  // replace it.
  Judge().FightEnd(true);

  const C2GDungeonEnd report = OnlyReport();
  EXPECT_FALSE(report.isWin);
  EXPECT_EQ(report.chapterEndLog->resultType, 0);
  EXPECT_EQ(*report.heroDieCounter, (CountTable{{kHero, 1}}));
  EXPECT_EQ(report.lastSceneHeros->At(1).at(0)->Hp, 0);
  // The drop left lying is collected in a defeat too.
  EXPECT_EQ(report.curFightRewards->At(kToken), 5);
  EXPECT_EQ(Scenes::CurrentName(), "FightToLobby");
  EXPECT_THAT(TakeEventsOf(kViews), ElementsAre("7 ShowLose " + answer));
  EXPECT_EQ(ArenaMgr::TotalExp(), 12);
}

TEST_F(FightEndTest, LosingAProtectedUnitAllowsNoRevive) {
  // Offers a revive for every index below 9. Losing the protected unit sets the index to the
  // largest int, 2147483647, for which this returns nil, so no revive can follow.
  RunLua("function Config.GetAdOrPayCostData(id, index) return index < 9 and {1, 50} or nil end");
  // The rows [1] and [] are too short to name a unit; they must neither end the dungeon nor
  // disturb the other rows.
  SetDungeon(R"("FailureConditions":[[2,-1,1],[1],[],[2,4,1],[2,1,2]])");
  StartFight();
  Kill(SpawnMonster());
  // Only the first row can ask for the squad's death.
  KillSquad();
  // While a revive can be offered, the squad's death does not close the dungeon yet.
  EXPECT_FALSE(Arena().IsFightEnd);
  Kill(SpawnMonster(kOtherMonster));
  EXPECT_EQ(Data().RemainReviveIndex(), 2147483647);
  EXPECT_FALSE(OnlyReport().isWin);
  EXPECT_THAT(TakeEventsOf(kViews), IsEmpty());
}

TEST_F(FightEndTest, AReviveIsOfferedAndTheRevivedSquadCanStillWin) {
  // A cost in `payCost` makes a revive available, and nil takes it away.
  RunLua("payCost = {1, 50}");
  StartWithGoal("[1,1]");
  KillSquad();
  RunSeconds(4);
  EXPECT_THAT(TakeEventsOf(kViews), ElementsAre("7 ShowRevive "));
  EXPECT_THAT(Reports(), IsEmpty());

  RunLua("ArenaMgr.Instance:ReiviveAllHero()");
  EXPECT_EQ(LeaderHero().Hp(), 1000);
  ExpectWonBy([] { Kill(SpawnMonster()); });
}

TEST_F(FightEndTest, AnOfferedReviveLeavesTheEndOpenUntilItIsDeclined) {
  RunLua("payCost = {1, 50}");
  StartFight();
  // Unlike the squad's death, this call marks the fight as ended at once, yet the report waits for
  // the player's choice.
  Judge().FightEndNow(false, true);
  RunSeconds(4);
  EXPECT_TRUE(Arena().IsFightEnd);
  EXPECT_THAT(TakeEventsOf(kViews), ElementsAre("7 ShowRevive "));

  // The third argument lets the call through although the fight has already ended; without it a
  // repeated end is ignored.
  RunLua("payCost = nil  FightEndCtrl.Instance:FightEndNow(false, false, true)");
  RunFrames(2);
  EXPECT_THAT(Reports(), SizeIs(1));
}

TEST_F(FightEndTest, AWinDuringTheCamerasMoveWithdrawsTheOffer) {
  RunLua("payCost = {1, 50}");
  StartWithGoal("[1,1]");
  KillSquad();
  // The offer appears some seconds after the squad's death. A win in between must cancel it, or
  // the revive view would open over a won dungeon.
  ExpectWonBy([] { Kill(SpawnMonster()); });
  EXPECT_THAT(TakeEventsOf(kViews), IsEmpty());
}

TEST_F(FightEndTest, ASecondInitStillJudgesEachDeathOnce) {
  RunLua("payCost = {1, 50}");
  StartWithGoal("[1,1]");
  // A second registration for deaths would show up below as a second "7 ShowRevive ".
  RunLua("FightEndCtrl.Instance:Init()");
  KillSquad();
  RunSeconds(4);
  EXPECT_THAT(TakeEventsOf(kViews), ElementsAre("7 ShowRevive "));
}

TEST_F(FightEndTest, AFailingResultHandlerStillLetsTheDungeonBeReported) {
  StartWithGoal("[1,1]");
  // The handler raises in the middle of the end. The error has to be recorded and the report sent
  // all the same.
  DataTransfer::SetGameEvtFunc(
      2, Eval<script::Function>("function(state) if state == 2 then error('the result view is missing') end end"));
  ExpectWonBy([] { Kill(SpawnMonster()); });
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("the result view is missing")));
}

TEST_F(FightEndTest, TheReportItselfIsNotGuardedSinceEveryEndlessStageSendsOne) {
  StartFight();
  Judge().FightEndNow(false, false);
  // Calls the sending directly, past the check for a finished fight, so a second report goes out.
  // The two calls further down go through that check and add none.
  RunLua("FightEndCtrl.SendDungeonEnd(true, true)");
  ASSERT_TRUE(RunUntil([&] { return Reports().size() == 2; }));
  EXPECT_FALSE(Reports()[0].isWin);
  EXPECT_TRUE(Reports()[1].isWin);
  for (const C2GDungeonEnd& report : Reports()) EXPECT_EQ(report.worldBossHurtNum, 0);
  Judge().FightEndNow(true, false);
  Judge().FightEnd(false);
  RunSeconds(2);
  EXPECT_THAT(Reports(), SizeIs(2));
}

TEST_F(FightEndTest, TheScriptsCanTakeEveryDecision) {
  StartWithGoal("[1,1]");
  RunLua("GameSetting.UseLuaFightLogic = true");
  // Forgets the calls made by the start, so that the list below holds the forwarded decisions
  // alone.
  TakeCalls();
  // This kill would meet the goal. With the scripts in charge it is just passed on, and the
  // dungeon stays open.
  Kill(SpawnMonster());
  Kill(HeroOf(kHero));
  Judge().HandleGameOver(DropToken());
  Judge().HandleGameOver(nullptr);
  Judge().FightEnd(true);
  Judge().FightEndNow(false, true);
  FightEndCtrl::SendDungeonEnd(true, false);
  FightEndCtrl::ShowEndView(false, "{}");
  const std::string judge = "FightEndLuaCtrl.";
  EXPECT_THAT(TakeCalls(),
              ElementsAre(judge + "HandleGameOver 1", judge + "HandleGameOver 2", judge + "HandleGameOver 3",
                          judge + "HandleGameOver -1 nil", judge + "FightEnd true", judge + "FightEndNow false true",
                          judge + "SendDungeonEnd true false", judge + "ShowEndView false {}"));
  EXPECT_THAT(Logged(LogType::Error), Contains("2022.8.9 才加上去的代码 要之后包更有用，联系技术"));
  EXPECT_FALSE(Arena().IsFightEnd);
}

TEST_F(FightEndTest, TheReportArrivesOnceAFailingServerRecovers) {
  const std::string answer = R"({"isWin":true,"isFinish":true})";
  StartFight(1);
  peer.Reply("/C2GDungeonEnd", PeerReply::Drop());
  Judge().FightEnd(true);
  // Each round waits for one attempt and then sets the answer to the next: the first is dropped,
  // the second gets 500, the third 502 and the fourth succeeds. Hence four messages, all with the
  // same text, and none after the success.
  for (const PeerReply& next : {PeerReply::Status(500), PeerReply::Status(502, "<html>"), PeerReply::Ok(answer)}) {
    const size_t attempts = Reports().size();
    ASSERT_TRUE(RunUntil([&] { return Reports().size() > attempts; }));
    RunFrames(2);
    // The fight has to stay until the report is accepted.
    EXPECT_TRUE(ArenaMgr::Instance());
    peer.Reply("/C2GDungeonEnd", next);
  }
  RunSeconds(5);
  EXPECT_THAT(Messages("C2GDungeonEnd"), ::testing::AllOf(SizeIs(4), Each(Messages("C2GDungeonEnd").front())));
  EXPECT_THAT(TakeEventsOf(kViews), ElementsAre("7 ShowVictory " + answer));
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(FightEndTest, ARefusedReportHoldsTheFightUntilTheWayToTheLoginIsTaken) {
  SetRows("SystemTipConfig", R"([{"ID":61,"Content":"The login has expired","ConfirmName":"OK"}])");
  // The status 3 outweighs the win that the same answer claims: no view opens, and time stands
  // still until the notice is confirmed.
  peer.Reply("/C2GDungeonEnd", PeerReply::Ok(R"({"status":3,"isWin":true,"isFinish":true})"));
  StartFight(1);
  Judge().FightEnd(true);
  RunSeconds(9);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_FALSE(NetworkMgr::Inst()->IsLoginSucess);
  EXPECT_THAT(TakeEventsOf(kViews), IsEmpty());
  EXPECT_TRUE(ArenaMgr::Instance());

  const auto notice = gui::Cast<FUI_NoticeView>(gui::Root().GetChildEx("NoticeView"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->m_n66->Text(), "The login has expired");
  Tap(*engine, *notice->m_n67);
  RunFrames(3);
  EXPECT_EQ(Scenes::CurrentName(), "Login");
  EXPECT_EQ(Time::Scale(), 1);
  // The way back logs out, but the server has already ended the login.
  EXPECT_THAT(Messages("C2GLogout"), IsEmpty());
  // A refusal is an answer, so the report is not repeated as it is for a failing server.
  EXPECT_THAT(Messages("C2GDungeonEnd"), SizeIs(1));
}

TEST_F(FightEndTest, QuittingReportsBothLogsAndLeavesWhateverTheStatus) {
  // The status 4 must not hold the player back: the defeat view still opens, with the status in
  // its text.
  peer.Reply("/C2GQuitFight", PeerReply::Ok(R"({"status":4})"));
  StartFight();
  RunLua("ArenaMgr.QuitFight()");
  RunSeconds(1);
  const auto quit = FromJsonText<C2GQuitFight>(Messages("C2GQuitFight").at(0));
  EXPECT_EQ(quit.type, 2);
  EXPECT_EQ(quit.dungeonEndLog->resultType, 2);
  EXPECT_EQ(quit.chapterEndLog->resultType, 2);
  EXPECT_THAT(TakeEvents(), ::testing::IsSupersetOf({StartsWith("2 1 0"), StartsWith(R"(7 ShowLose {"status":4,)")}));
  EXPECT_EQ(ArenaMgr::EnterFightScene(), 0);
}

TEST_F(FightEndTest, AGuildBattleOrAMineGoesStraightToTheLobbyAndEndsTheChapter) {
  for (const int type : {12, 17}) {
    SetChapter(fmt::format(R"("Type":{})", type));
    // The chapter's end has dropped the squad of the one before.
    SetSquad({kHero});
    StartFight();
    ArenaMgr::AddFightReward(kToken, 2);
    // A changed speed must not follow the player into the lobby.
    Time::SetScale(3);
    RunLua("Assets.NLua.Scripts.DataTransfer.OnQuitFight('{}')");
    EXPECT_EQ(Scenes::CurrentName(), "Lobby") << type;
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_THAT(ArenaMgr::CurFightRewards(), IsEmpty());
    EXPECT_THAT(TakeEventsOf(kViews), IsEmpty());
  }
}

}  // namespace
}  // namespace darbi::test

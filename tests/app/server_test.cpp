/*
 * Runs a real LocalServer on a temporary folder and talks to it over HTTP, both with hand-made
 * requests and through the game's own client code. Each test starts with a small set of rules and
 * logs in before it fights; answers arrive only as frames are run. Restarting the server on the
 * same folder and port shows what is kept on disk, and the status numbers show which requests are
 * refused.
 */
#include <sstream>

#include "app/command_line.h"
#include "app/server/local_server.h"
#include "engine/bundles/package.h"
#include "services/game_setting.h"
#include "services/log/client_log_mgr.h"
#include "services/net/game_http.h"
#include "services/net/messages/answers.h"
#include "services/net/messages/requests.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/platform/stand_ins.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The tests rely on these numbers. Hero 5 is the default squad and hero 6 a spare who also serves
// the rival. Chapter 2 is not open and only follows from winning 1. Chapter 8 goes by stages, and
// 10 has a fixed list of two dungeons and a second group to fight.
constexpr std::string_view kRules = R"({
  "openChapters": [1, 8, 10], "squad": [5],
  "heroes": {"5": {"MaxHp": 900, "StarLv": 2}, "6": {"MaxHp": 600}},
  "chapters": {
    "1": {"next": [2], "exp": 5, "choosePayId": 4},
    "8": {"lastStage": 2, "boxId": 301},
    "10": {"dungeons": [1001, 1002], "rosters": {"2": [{"Id": 6, "OwnerName": "Rival"}]}, "dungeonData": {"isVip": 1}}},
  "roleLogin": {"isOpenGM": true}})";

class ServerTest : public AccountTest {
 protected:
  ServerTest() {
    // Must come before the start, as the server reads its rules while it is being made.
    Files::Write(folder / "content/game.json", kRules);
    StartServer();
  }

  /// On the port of the last one, if there was one.
  void StartServer() {
    server.reset();
    // The port is kept in the options so that a client still trying to send finds the next server
    // at the address it already uses.
    options.port = server.emplace(options).Port();
    GameSetting::SetServerUrl(server->GameUrl());
  }

  HttpResponse Fetch(HttpRequest request) {
    const auto call = Http::Send(std::move(request));
    // Nothing is answered until frames run, and the answer has to be there after two of them.
    RunFrames(2);
    return Require(call->response, "the answer");
  }
  HttpResponse Post(std::string_view protocol, std::string_view message) {
    return Fetch(GameHttp::ServerRequest(protocol, message));
  }
  Json Ask(std::string_view protocol, std::string_view message) { return Json::Parse(Post(protocol, message).body); }

  void LogInAs(std::string_view user) { LogIn(Post("C2GRoleLogin", fmt::format(R"({{"userId":"{}"}})", user)).body); }

  G2CDungeonStart StartDungeon(int chapterId, int dungeonIdx) {
    return FromJson<G2CDungeonStart>(
        Ask("C2GDungeonStart", fmt::format(R"({{"curChapterId":{},"curDungeonIdx":{}}})", chapterId, dungeonIdx)));
  }

  /// A won dungeon in which hero 5 dealt 10 damage and lost 100 hit points.
  static C2GDungeonEnd Victory(int chapterId, int dungeonIdx, bool isFinal) {
    C2GDungeonEnd report{.curChapterId = chapterId, .curDungeonIdx = dungeonIdx, .isWin = true};
    report.curFightRewards = std::make_shared<RewardTable>(RewardTable{{3, 8}});
    report.lastSceneHeros = FromJsonText<Rosters>(R"({"1":[{"Id":5,"TakeOffHp":100}]})");
    report.dungeonEndLog.emplace().isFinal = isFinal;
    report.dungeonEndLog->heroHurtCounter = HeroTotals{{1, {{5, 10}}}};
    // Real reports are larger than a web form may be.
    report.dungeonEndLog->minFpsList = std::vector<int>(10000, 60);
    return report;
  }
  G2CDungeonEnd Report(const C2GDungeonEnd& report) {
    return FromJson<G2CDungeonEnd>(Ask("C2GDungeonEnd", ToJsonText(report)));
  }

  LocalServer::Options options = {.contentFolder = folder / "content", .dataFolder = folder / "roles"};
  // Declared last, so the server goes before its options and the folder it works in.
  std::optional<LocalServer> server;
};

TEST_F(ServerTest, SavedValuesAndAnUnfinishedChapterOutlastServerAndClient) {
  LogInAs("ann");
  EXPECT_EQ(Data().IsFightEnd, 1);
  EXPECT_EQ(Data().SelectedHeros.at(0).Id, 5);
  EXPECT_EQ(Data().GetHeroStarLv(5), 2);
  Data().SetOpenMusic(0);
  Ask("C2GFightStart", R"({"chapterId":1})");
  EXPECT_EQ(StartDungeon(1, 0).heroList->At(1).at(0)->Hp, 900);
  Ask("C2GFightRelive", "{}");
  NetworkMgr::SendToServer(C2GChangeBuilder{}, NetMsgRcvHandler::OnChangeBuilder);
  NetworkMgr::SendToServer(Victory(1, 0, false), NetMsgRcvHandler::OnDungeonEnd);
  // The two messages above went out through the client, which needs running time to deliver them
  // before the next dungeon is begun.
  RunSeconds(1.1f);
  const int battleCode = StartDungeon(1, 1).battleCode;
  EXPECT_THAT(Files::Read(folder / "roles/roles.json"), Not(HasSubstr(*Player::Inst().LoginToken)));

  // Both sides begin anew, so what is checked from here on can't come from memory.
  Restart();
  StartClient();
  StartServer();
  LogInAs("ann");
  EXPECT_EQ(Data().OpenMusic(), 0);
  // The fight is still open, and the index is 1 because dungeon 0 was won before the restart.
  EXPECT_EQ(std::tuple(Data().IsFightEnd, Data().CurChapterId(), Data().CurDungeonIdx), std::tuple(0, 1, 1));
  EXPECT_EQ(Data().CurFightRewards->At(3), 8);
  EXPECT_EQ(Data().RemainReviveIndex(), 2);
  EXPECT_EQ(Data().ChooseDic, (CountTable{{4, 2}}));
  // Starting the same dungeon again resumes its battle, so the code stays the same and the 100
  // lost hit points carry over.
  EXPECT_EQ(StartDungeon(1, 1).battleCode, battleCode);
  EXPECT_EQ(StartDungeon(1, 1).heroList->At(1).at(0)->TakeOffHp, 100);

  const G2CDungeonEnd end = Report(Victory(1, 1, true));
  EXPECT_TRUE(end.isFinish);
  // Both wins count, the one before the restart and this one: 5 + 5 experience and 10 + 10 damage.
  EXPECT_EQ(end.exp, 10);
  EXPECT_EQ(end.heroHurtCounter->At(1).At(5), 20);
  // The won chapter stands at 2. Chapter 2 is added at 0, the value of an open chapter not yet
  // won, because it is next after 1.
  EXPECT_EQ(end.unLockChapters, (CountTable{{1, 2}, {8, 0}, {10, 0}, {2, 0}}));

  LogInAs("bob");
  EXPECT_EQ(Data().OpenMusic(), 1);
  EXPECT_EQ(Data().UnLockChapters.At(1), 0);
}

TEST_F(ServerTest, AReportCountsOnceThoughTheServerWasGoneOrItsAnswerLost) {
  LogInAs("ann");
  Ask("C2GFightStart", R"({"chapterId":1})");
  server.reset();
  // Sent while no server runs. Nothing below sends it again, so the count can reach 1 only if the
  // client itself keeps trying.
  NetworkMgr::SendToServer(Victory(1, 0, true), NetMsgRcvHandler::OnDungeonEnd);
  RunSeconds(2);
  StartServer();
  ASSERT_TRUE(RunUntil([] { return Data().FightCount == 1; }));

  StartServer();
  // The same report after one more restart gets the same answer, with a count of 1 and 5
  // experience, not 10. So the server must have saved that it was counted.
  const G2CDungeonEnd again = Report(Victory(1, 0, true));
  EXPECT_EQ(std::tuple(again.status, again.isFinish, again.fightCount, again.exp), std::tuple(0, true, 1, 5));
  // A report that differs, here in isFinal, is no repeat, and with the fight over it is refused.
  EXPECT_EQ(Report(Victory(1, 0, false)).status, 3);

  Ask("C2GFightStart", R"({"chapterId":1})");
  // A new fight makes the very same report count again.
  EXPECT_EQ(Report(Victory(1, 0, true)).fightCount, 2);
}

TEST_F(ServerTest, ChaptersFollowTheirRules) {
  LogInAs("ann");
  EXPECT_EQ(Ask("C2GFightStart", R"({"chapterId":2})").At("status"), Json(2));

  Ask("C2GFightStart", R"({"chapterId":10,"heroIds":[6,5]})");
  const G2CDungeonStart duel = StartDungeon(10, 0);
  // The squad stands in the order asked for, [6,5], with Order counted from 1, so the second hero
  // has 2.
  EXPECT_EQ(duel.heroList->At(1).at(1)->Order, 2);
  EXPECT_EQ(duel.heroList->At(2).at(0)->GroupId, 2);
  EXPECT_EQ(duel.heroList->At(2).at(0)->OwnerName, "Rival");
  EXPECT_TRUE(duel.isVip == 1 && duel.groupEnergyData->Contains(2));
  const G2CDungeonEnd defeat = Report({.curChapterId = 10});
  EXPECT_EQ(std::tuple(defeat.isWin, defeat.lastChapterId, defeat.lastChpaterFail), std::tuple(false, 10, 1));
  // The defeat ended the fight, so there is no dungeon left to start.
  EXPECT_EQ(StartDungeon(10, 0).status, 3);

  Ask("C2GFightStart", R"({"chapterId":8})");
  C2GDungeonEnd stage = Victory(8, 0, true);
  const G2CDungeonEnd first = Report(stage);
  // The log says final, but the chapter's last stage is 2, so the first win only leads on to stage
  // 2.
  EXPECT_EQ(std::tuple(first.isFinish, first.unlimitedIndex, first.boxId), std::tuple(false, 2, 301));
  const auto quit = FromJson<G2CQuitFight>(Ask("C2GQuitFight", ToJsonText(C2GQuitFight{8, 0, 2, stage.dungeonEndLog})));
  EXPECT_EQ(quit.status, 0);
  // The log handed in on quitting is the one already reported, yet the total stays 10 and doesn't
  // become 20.
  EXPECT_EQ(quit.heroHurtCounter->At(1).At(5), 10);
}

TEST_F(ServerTest, AChapterEndsWithTheLastOfItsDungeonsWhateverTheLogSays) {
  LogInAs("ann");
  Ask("C2GFightStart", R"({"chapterId":10})");
  // A log that calls the first dungeon the last is wrong.
  const G2CDungeonEnd first = Report(Victory(10, 0, true));
  // Chapter 10 lists its dungeons, so the list decides: index 0 of two is not the last. Chapter 1
  // has no list, and there the log's isFinal decides.
  EXPECT_EQ(std::tuple(first.isFinish, first.curDungeonIdx), std::tuple(false, 1));
  EXPECT_EQ(StartDungeon(10, 1).status, 0);
  // A report whose log failed still finishes the chapter with its last dungeon.
  C2GDungeonEnd last = Victory(10, 1, false);
  last.dungeonEndLog.reset();
  const G2CDungeonEnd end = Report(last);
  EXPECT_EQ(std::tuple(end.isFinish, end.lastChapterId, end.lastChpaterFail), std::tuple(true, 10, 0));
  EXPECT_EQ(end.winDungeonIds, (std::vector<int>{1001, 1002}));
  EXPECT_EQ(StartDungeon(10, 2).status, 3);
}

TEST_F(ServerTest, NoChapterIsFoughtByAnEmptySquad) {
  LogInAs("ann");
  // The server has to be down during the edit, as it reads the saved roles when it starts.
  server.reset();
  Bytes roles = Files::Read(folder / "roles/roles.json");
  constexpr std::string_view kSquad = R"("squad":[5])";
  const auto squad = roles.find(kSquad);
  // Stops the test if the saved text no longer looks like this, since there would be nothing to
  // replace.
  ASSERT_NE(squad, std::string::npos);
  roles.replace(squad, kSquad.size(), R"("squad":[])");
  Files::Write(folder / "roles/roles.json", roles);
  StartServer();

  LogInAs("ann");
  // An empty saved squad gives way to the squad of the rules, and so does an empty list of heroes
  // in the request below.
  EXPECT_EQ(Data().SelectedHeros.at(0).Id, 5);
  Ask("C2GFightStart", R"({"chapterId":1,"heroIds":[]})");
  EXPECT_EQ(StartDungeon(1, 0).heroList->At(1).at(0)->Id, 5);
}

TEST_F(ServerTest, BadRequestsAreRefusedAndChangeNothing) {
  EXPECT_EQ(Post("C2GSDKLogin", R"({"userId":"ann"})").status, 200);
  EXPECT_EQ(Post("C2GLogout", "{}").status, 401);
  LogInAs("ann");
  // Built before the second login, so it carries the first token, which that login replaces.
  const HttpRequest withTheOldToken = GameHttp::ServerRequest("C2GLogout", "{}");
  LogInAs("ann");
  // Taken after the last login, so that any difference at the end would come from the requests
  // below.
  const Bytes roles = Files::Read(folder / "roles/roles.json");

  // A replaced token gets an answer with status 1 in its body, unlike a request before any login,
  // which gets a plain 401.
  EXPECT_EQ(Fetch(withTheOldToken).body, R"({"status":1})");
  EXPECT_EQ(Post("C2GLogout", "{}").status, 200);
  EXPECT_EQ(Post("C2GNonsense", "{}").status, 404);
  EXPECT_EQ(Post("C2GSaveData", "not JSON").status, 400);
  EXPECT_EQ(Post("C2GRoleLogin", "{}").status, 400);
  EXPECT_THAT(Post("C2GFightStart", R"({"chapterId":1,"heroIds":[77]})").body, HasSubstr("has no key 77"));
  EXPECT_EQ(Fetch({.method = HttpMethod::Post, .url = server->Url(), .body = "no gzip"}).status, 400);
  EXPECT_EQ(Files::Read(folder / "roles/roles.json"), roles);
}

TEST_F(ServerTest, ServesTheConfigurationAndPatchFilesAndNotesTheSteps) {
  Files::Write(folder / "content/config.txt", "obb_url={server}/cdn/main.obb");
  Files::Write(folder / "content/cdn/1.0.1/md5.txt", "list");
  StartServer();
  const std::string url = server->Url();
  // The file holds only the first line, with {server} filled in; the server adds the other three
  // itself.
  EXPECT_EQ(Fetch({.url = url + "/1/com.example.darbi/android/config.txt?info=0.5"}).body,
            fmt::format("obb_url={0}/cdn/main.obb\ngame_server={0}/game/\nlog_server={0}/\ncdn={0}/cdn", url));
  EXPECT_EQ(Fetch({.url = url + "/cdn/1.0.1/md5.txt"}).body, "list");
  // %2f is an encoded slash, so the path leads to game.json one folder up. That file exists, and
  // the 404 shows that only what lies under cdn is served.
  EXPECT_EQ(Fetch({.url = url + "/cdn/..%2fgame.json"}).status, 404);

  InstallPlatformStandIns();
  Http::Route("log.darbi.invalid", url);
  ClientLogMgr::Instance().SendFirstOpenLog();
  ClientLogMgr::Instance().SendClientClickLog("lua_init", 10300, "patch_download_success", "lua_init_success");
  RunFrames(2);
  // Exactly one step is noted: the log of the first opening reaches the server too but is no step.
  EXPECT_THAT(server->Steps(), ElementsAre(::testing::FieldsAre("lua_init", 10300)));
}

TEST_F(ServerTest, RefusesToStartOnATakenPortOrOverDamagedFiles) {
  std::ostringstream out, errors;
  EXPECT_EQ(RunProgram({"serve", "--package", folder.Path()}, out, errors), 2);
  EXPECT_THAT(errors.str(), HasSubstr("there is no package at"));
  // An empty file in this place is enough to pass for a package, which lets the next run get as
  // far as the port.
  Files::Write(folder / std::string(Package::kBuiltInBundle), "");
  // Emptied so that the first run's message can't satisfy the next check.
  errors.str("");
  // The port is the one that the fixture's own server holds.
  EXPECT_EQ(
      RunProgram({"serve", "--port", std::to_string(options.port), "--package", folder.Path(), "--data", folder.Path()},
                 out, errors),
      1);
  EXPECT_THAT(errors.str(), HasSubstr("cannot listen"));

  Files::Write(folder / "roles/roles.json", "{\"ann\":");
  EXPECT_THAT([&] { StartServer(); }, RaisesError("roles.json"));
  Files::Write(folder / "content/game.json", R"({"chapters":{"1":{"nxet":[]}}})");
  // The roles are still damaged here, so an error about the misspelt key also shows that the rules
  // are read first.
  EXPECT_THAT([&] { StartServer(); }, RaisesError("nxet"));
}

}  // namespace
}  // namespace darbi::test

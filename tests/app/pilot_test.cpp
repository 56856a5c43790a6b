#include "app/play/pilot.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <regex>
#include <sstream>

#include <httplib.h>

#include "app/command_line.h"
#include "app/play/game_host.h"
#include "app/server/local_server.h"
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/device/input.h"
#include "engine/json/json.h"
#include "engine/loop/time.h"
#include "engine/scene/scenes.h"
#include "engine/script/value.h"
#include "engine/widgets/root.h"
#include "engine/widgets/tree/panel.h"
#include "sample_paths.h"
#include "services/game_setting.h"
#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "startup/lua/lua_manager.h"
#include "tests/app/child_process.h"
#include "tests/app/endless_package.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"
#include "tests/support/taps.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/lobby/lobby_mono.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

/// The exit code, the output and the errors.
using Outcome = std::tuple<int, std::string, std::string>;

/// The errors include the warning and error lines that the game writes to the standard error.
Outcome Darbi(const std::vector<std::string>& arguments) {
  std::ostringstream out, errors;
  std::streambuf* const standardErrors = std::cerr.rdbuf(errors.rdbuf());
  const int exitCode = RunProgram(arguments, out, errors);
  std::cerr.rdbuf(standardErrors);
  return {exitCode, out.str(), errors.str()};
}

/// The shown widget of that name, depth first.
Handle<gui::Widget> FindShown(const gui::Widget& widget, std::string_view name) {
  if (!widget.IsShown()) return nullptr;
  if (widget.Name == name) return Handle(&const_cast<gui::Widget&>(widget));
  const auto* panel = dynamic_cast<const gui::Panel*>(&widget);
  for (const Handle<gui::Widget>& child : panel ? panel->Children() : std::vector<Handle<gui::Widget>>()) {
    if (const Handle<gui::Widget> found = child ? FindShown(*child, name) : nullptr) return found;
  }
  return nullptr;
}

/// The sample's chapter 1, played headless by the pilot from the packed sample.
class PilotTest : public ::testing::Test {
 protected:
  /// Plays on a data folder of its own, which starts empty, and answers how it went; the report is in `report`.
  Outcome PlayChapter(int seed, const std::string& run, const fs::path& package = kSamplePackage) {
    return Darbi({"play", "--headless", "--chapter", "1", "--seed", std::to_string(seed), "--package", package.string(),
                  "--data", folder / run, "--report", Report(run)});
  }

  fs::path Report(const std::string& run) const { return folder / (run + ".json"); }

  /// One text of one file, and what replaces it.
  struct Edit {
    fs::path file;
    std::string text, replacement;
  };

  /// The sample packed with these texts replaced.
  fs::path Variant(const std::vector<Edit>& edits) {
    const fs::path source = folder / "source";
    fs::remove_all(source);
    fs::copy(kSampleContent, source, fs::copy_options::recursive);
    for (const Edit& edit : edits) {
      const Bytes before = Files::Read(source / edit.file);
      EXPECT_THAT(before, HasSubstr(edit.text));
      Files::Write(source / edit.file, Text::Replace(before, edit.text, edit.replacement));
    }
    EXPECT_EQ(std::get<0>(Darbi({"pack", source, folder / "package"})), 0);
    return folder / "package";
  }
  fs::path Variant(const fs::path& file, std::string_view text, std::string_view replacement) {
    return Variant({{file, std::string(text), std::string(replacement)}});
  }

  TempFolder folder;
};

TEST_F(PilotTest, ThePilotWinsChapterOneAndTheServerCountsItsHeroesDamage) {
  const auto [exitCode, out, errors] = PlayChapter(5, "first");
  ASSERT_EQ(exitCode, 0) << out << errors;
  EXPECT_EQ(errors, "");
  EXPECT_THAT(out, AllOf(HasSubstr("Dungeon 1 (201): won after"), HasSubstr("Dungeon 2 (202): won after"),
                         HasSubstr("Dungeon 3 (203): won after"), HasSubstr("Result: victory\nHero 1: "),
                         // It buys the first thing at the ford's stall.
                         ::testing::ContainsRegex("Dungeon 2 \\(202\\): [A-Za-z ]+: .* for [0-9]+\n"),
                         HasSubstr("\nHero 2: ")));

  const Json report = Json::Parse(Files::Read(Report("first")));
  EXPECT_EQ(report.At("result").AsText(), "victory");
  EXPECT_EQ(report.At("dungeons").AsNumber(), 3);
  // Six brutes, five at the ford, and the ogre with whatever runners it called.
  EXPECT_GE(report.At("kills").AsNumber(), 12);
  EXPECT_GT(report.At("frames").AsNumber(), 0);
  EXPECT_GT(report.At("game_seconds").AsNumber(), 0);
  EXPECT_GT(report.At("damage").At("1").AsNumber(), 0);
  EXPECT_GT(report.At("damage").At("2").AsNumber(), 0);
  EXPECT_TRUE(report.At("failures").AsArray().empty());
}

TEST_F(PilotTest, EveryKindOfChapterComesToItsResult) {
  struct Case {
    int chapter;
    std::string result;
    int dungeons;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // The tutorial: every lesson shows, in its dungeon and in its order, and the pilot answers each.
      {2,
       "victory",
       3,
       // The first lesson comes as the fight begins, the two others with the boxes.
       {"Dungeon 1 (11): lesson Guide1000\n",
        "Dungeon 1 (11): lesson Guide1001\nDungeon 1 (11): lesson Guide1007\nDungeon 1 (11): won",
        "Dungeon 2 (12): lesson Guide2000\nDungeon 2 (12): won",
        "Dungeon 3 (101): lesson Guide2001\nDungeon 3 (101): won"}},
      // The pilot leaves an endless chapter through the pause view after three stages.
      {8, "quit", 3, {"Stage 1: won", "Stage 2: won", "Stage 3: won", "Result: quit"}},
      {9, "victory", 1, {"Dungeon 1 (901): won"}},
      {13, "victory", 1, {"Dungeon 1 (1301): won"}},
      // Against other players, each enemy hero felled counts as a kill.
      {10, "victory", 1, {"Dungeon 1 (1001): won", ", 2 kills\nResult: victory"}},
      {12, "victory", 1, {"Dungeon 1 (1201): won", ", 2 kills\nResult: victory"}},
      {17, "victory", 1, {"Dungeon 1 (1701): won", ", 1 kill\nResult: victory"}},
      {15, "victory", 1, {"Dungeon 1 (1501): won", ", 3 kills\nResult: victory"}},
  };
  for (const Case& chapter : cases) {
    const std::string run = fmt::format("chapter{}", chapter.chapter);
    const auto [exitCode, out, errors] = Darbi({"play", "--headless", "--chapter", std::to_string(chapter.chapter),
                                                "--seed", "3", "--data", folder / run, "--report", Report(run)});
    ASSERT_EQ(exitCode, 0) << run << out << errors;
    EXPECT_EQ(errors, "") << run;
    for (const std::string& line : chapter.lines) EXPECT_THAT(out, HasSubstr(line)) << run;
    const Json report = Json::Parse(Files::Read(Report(run)));
    EXPECT_EQ(report.At("result").AsText(), chapter.result) << run;
    EXPECT_EQ(report.At("dungeons").AsNumber(), chapter.dungeons) << run;
    EXPECT_GT(report.At("damage").At("1").AsNumber(), 0) << run;
    EXPECT_TRUE(report.At("failures").AsArray().empty()) << run;
  }
}

TEST_F(PilotTest, TheScriptsCanTakeTheFightsEndOver) {
  GameHost host({.packageFolder = kSamplePackage, .dataFolder = folder / "scripted", .seed = 1});
  host.RunToLobby();
  for (const int chapter : {1, 12}) {
    GameSetting::UseLuaFightLogic() = true;
    std::ostringstream out;
    const ChapterReport report = Pilot(host, {.chapterId = chapter}, out).Play();
    GameSetting::UseLuaFightLogic() = false;
    EXPECT_EQ(report.result, "victory") << out.str();
    EXPECT_EQ(report.dungeons, chapter == 1 ? 3 : 1);
    EXPECT_THAT(report.failures, ::testing::IsEmpty());
  }
}

TEST_F(PilotTest, AGameClosedInTheSecondDungeonStartsItAgain) {
  const auto runUntil = [](GameHost& host, const std::function<bool()>& done) {
    for (int frame = 0; frame < 5000 && !done(); ++frame) host.Frame();
    return done();
  };
  const auto data = []() -> PlayerData& { return Player::Inst().Data; };
  const auto offerShown = [] {
    const Handle<FightViewCtrl> display = FightViewCtrl::Instance();
    return display && display->View && display->View->m_n11->IsShown();
  };
  std::string rewards, offers, squad;
  {
    GameHost first({.packageFolder = kSamplePackage, .dataFolder = folder / "closed", .seed = 1});
    first.RunToLobby();
    script::Call<void>("HomePageCtrl.StartChapter", 1);
    // The second dungeon's box of three choices has been opened, and the game goes down with the offer on screen.
    ASSERT_TRUE(runUntil(first, [&] { return data().CurDungeonIdx == 1 && offerShown(); }));
    rewards = ToJsonText(data().CurFightRewards);
    offers = ToJsonText(data().ChooseItems);
    squad = ToJsonText(data().LastSceneHeros);
  }
  // The first dungeon's brutes left coins.
  ASSERT_NE(rewards, "{}");
  ASSERT_NE(offers, "{}");

  GameHost again({.packageFolder = kSamplePackage, .dataFolder = folder / "closed", .seed = 2});
  again.RunToLobby();
  ASSERT_TRUE(runUntil(again, [] { return ArenaMgr::Instance() && ArenaMgr::Instance()->FightStartTime > 0; }));
  EXPECT_EQ(SceneMgr::inst().DungeonId(), 202);
  EXPECT_EQ(Scenes::CurrentName(), "MapFord");
  EXPECT_EQ(ToJsonText(data().CurFightRewards), rewards);
  EXPECT_EQ(ToJsonText(data().LastSceneHeros), squad);
  // The same cards, and no new draw.
  ASSERT_TRUE(runUntil(again, offerShown));
  EXPECT_EQ(ToJsonText(data().ChooseItems), offers);
  std::ostringstream out;
  const ChapterReport report = Pilot(again, {.chapterId = 1}, out).Play();
  EXPECT_EQ(report.result, "victory") << out.str();
  EXPECT_THAT(out.str(), AllOf(HasSubstr("Dungeon 2 (202): won"), HasSubstr("Dungeon 3 (203): won")));
}

TEST_F(PilotTest, AChapterLeftUnfinishedIsPlayedOnBeforeTheOneAskedFor) {
  {
    GameHost first({.packageFolder = kSamplePackage, .dataFolder = folder / "left", .seed = 1});
    first.RunToLobby();
    script::Call<void>("HomePageCtrl.StartChapter", 1);
    for (int frame = 0; frame < 5000 && Player::Inst().Data.CurDungeonIdx != 1; ++frame) first.Frame();
    ASSERT_EQ(Player::Inst().Data.CurDungeonIdx, 1);
  }
  const auto [exitCode, out, errors] = Darbi(
      {"play", "--headless", "--chapter", "9", "--seed", "1", "--data", folder / "left", "--report", Report("left")});
  ASSERT_EQ(exitCode, 0) << out << errors;
  EXPECT_THAT(out, AllOf(Not(HasSubstr("(201)")), HasSubstr("Dungeon 3 (203): won"),
                         HasSubstr("Chapter 1, which was left unfinished, ended: victory\nDungeon 1 (901): begins"),
                         HasSubstr("Dungeon 1 (901): won")));
  // The report is of the chapter asked for alone.
  const Json report = Json::Parse(Files::Read(Report("left")));
  EXPECT_EQ(report.At("result").AsText(), "victory");
  EXPECT_EQ(report.At("dungeons").AsNumber(), 1);
}

TEST_F(PilotTest, AProcessKilledInTheSecondDungeonStartsItAgainWithAnotherSeed) {
  const fs::path data = folder / "killed";
  const std::vector<std::string> arguments{"play", "--headless", "--chapter",    "1",     "--seed",
                                           "1",    "--package",  kSamplePackage, "--data"};
  // The same seed on a fresh folder plays the same way, so a first run tells what the game prints before the second
  // dungeon begins.
  std::string printed;
  {
    RunningChild rehearsal(DarbiProgram(), [&] {
      std::vector<std::string> all = arguments;
      all.push_back((folder / "rehearsal").string());
      return all;
    }());
    ASSERT_TRUE(rehearsal.ReadUntil("Dungeon 2 (202): begins")) << rehearsal.output;
    printed = rehearsal.output.substr(0, rehearsal.output.find("Dungeon 2 (202): begins"));
  }
  {
    // The game runs as fast as it can, so a kill on reading the line could come when the dungeon is over. A pipe of
    // one page, filled so that only the lines before fit, holds the game still in printing that line.
    constexpr size_t kPage = 4096;
    std::vector<std::string> all = arguments;
    all.push_back(data.string());
    RunningChild first(DarbiProgram(), all, {.pipeSize = kPage, .filling = kPage - printed.size()});
    ASSERT_TRUE(first.AwaitBlockedWrite());
    ASSERT_TRUE(first.Kill());
    first.ReadUntil("never");
    EXPECT_EQ(first.output, printed);
    EXPECT_THAT(first.output, HasSubstr("Dungeon 1 (201): won"));
  }
  // What the server keeps of the chapter, as the first dungeon left it: the squad's heroes and the coins.
  const Json roles = Json::Parse(Files::Read(data / "server/roles.json"));
  ASSERT_EQ(roles.AsObject().size(), 1U);
  const Json& run = roles.AsObject().front().second.At("run");
  ASSERT_EQ(run.At("dungeonIdx").AsNumber(), 1);
  const Json& carried = run.At("carried");
  ASSERT_NE(carried.At("curFightRewards").Dump(), "{}");

  GameHost again({.packageFolder = kSamplePackage, .dataFolder = data, .seed = 2});
  again.RunToLobby();
  for (int frame = 0; frame < 5000 && !(ArenaMgr::Instance() && ArenaMgr::Instance()->FightStartTime > 0); ++frame) {
    again.Frame();
  }
  ASSERT_TRUE(ArenaMgr::Instance());
  PlayerData& player = Player::Inst().Data;
  EXPECT_EQ(SceneMgr::inst().DungeonId(), 202);
  EXPECT_EQ(Scenes::CurrentName(), "MapFord");
  EXPECT_EQ(Json::Parse(ToJsonText(player.CurFightRewards)).Dump(), carried.At("curFightRewards").Dump());
  // The same heroes, each with the hit points that it had left.
  const Json squad = Json::Parse(ToJsonText(player.LastSceneHeros));
  const Json::Array& heroes = squad.At("1").AsArray();
  const Json::Array& before = carried.At("lastSceneHeros").At("1").AsArray();
  ASSERT_EQ(heroes.size(), before.size());
  for (size_t i = 0; i < heroes.size(); ++i) {
    EXPECT_EQ(heroes[i].At("Id").AsNumber(), before[i].At("Id").AsNumber());
    EXPECT_NEAR(heroes[i].At("Hp").AsNumber(), before[i].At("Hp").AsNumber(), 1e-3);
  }
  // The kill came before the box of the ford was opened: no offer had been made.
  EXPECT_EQ(ToJsonText(player.ChooseItems), "{}");

  std::ostringstream out;
  const ChapterReport report = Pilot(again, {.chapterId = 1}, out).Play();
  EXPECT_EQ(report.result, "victory") << out.str();
  EXPECT_THAT(report.failures, ::testing::IsEmpty());
  EXPECT_THAT(out.str(),
              AllOf(Not(HasSubstr("(201)")), HasSubstr("Dungeon 2 (202): won"), HasSubstr("Dungeon 3 (203): won")));
}

TEST_F(PilotTest, ADungeonsEndReportedWhileTheServerIsGoneArrivesLaterAndCountsOnce) {
  LocalServer::Options options{.contentFolder = fs::path(kSamplePackage) / "server", .dataFolder = folder / "roles"};
  std::optional<LocalServer> server(std::in_place, options);
  options.port = server->Port();
  GameHost host(
      {.packageFolder = kSamplePackage, .dataFolder = folder / "gone", .seed = 1, .serverUrl = server->Url()});
  host.RunToLobby();
  script::Call<void>("HomePageCtrl.StartChapter", 1);
  for (int frame = 0; frame < 5000 && !(ArenaMgr::Instance() && ArenaMgr::Instance()->IsFightEnd); ++frame) {
    host.Frame();
  }
  ASSERT_EQ(Player::Inst().Data.CurDungeonIdx, 0);
  server.reset();
  // The report is sent, and sent again, into nothing.
  for (int frame = 0; frame < 600; ++frame) host.Frame();
  EXPECT_EQ(Player::Inst().Data.CurDungeonIdx, 0);
  server.emplace(options);

  std::ostringstream out;
  const ChapterReport report = Pilot(host, {.chapterId = 1}, out).Play();
  EXPECT_EQ(report.result, "victory") << out.str();
  EXPECT_THAT(report.failures, ::testing::IsEmpty());
  // Five for each of the three dungeons.
  const Bytes roles = Files::Read(folder / "roles/roles.json");
  EXPECT_THAT(roles, AllOf(HasSubstr("\"exp\":15,"), HasSubstr("\"fightCount\":1,")));
}

TEST_F(PilotTest, ADungeonsEndWhoseAnswerWasLostCountsOnce) {
  LocalServer server({.contentFolder = fs::path(kSamplePackage) / "server", .dataFolder = folder / "roles"});
  // Between the game and its server: each dungeon's end reaches the server, whose first answer to it is lost.
  HttpPeer gateway;
  std::mutex mutex;
  std::vector<std::string> reports;
  gateway.ReplyToOthers([&](const PeerRequest& request) {
    httplib::Client client(server.Url());
    const httplib::Result answer = client.Post(request.target, request.body, request.Header("Content-Type"));
    if (!answer) return PeerReply::Status(502);
    const std::scoped_lock lock(mutex);
    const bool isReport = request.path.ends_with("/C2GDungeonEnd");
    if (isReport) reports.push_back(request.body);
    if (isReport && reports.size() % 2 == 1) return PeerReply::Drop();
    return PeerReply::Status(answer->status, answer->body);
  });
  GameHost host({.packageFolder = kSamplePackage, .dataFolder = folder / "lost", .seed = 1, .serverUrl = server.Url()});
  host.RunToLobby();
  GameSetting::SetServerUrl(gateway.Url("/game/"));

  std::ostringstream out;
  const ChapterReport report = Pilot(host, {.chapterId = 1}, out).Play();
  EXPECT_EQ(report.result, "victory") << out.str();
  EXPECT_THAT(report.failures, ::testing::IsEmpty());
  // Each report came twice, as the same bytes.
  const std::scoped_lock lock(mutex);
  ASSERT_EQ(reports.size(), 6U);
  for (size_t i = 0; i < reports.size(); i += 2) EXPECT_EQ(reports[i], reports[i + 1]);
  EXPECT_NE(reports[0], reports[2]);
  // Five for each of the three dungeons.
  EXPECT_THAT(Files::Read(folder / "roles/roles.json"),
              AllOf(HasSubstr("\"exp\":15,"), HasSubstr("\"fightCount\":1,")));
}

TEST_F(PilotTest, TheSameSeedOnAFreshDataFolderGivesTheSameReport) {
  ASSERT_EQ(std::get<0>(PlayChapter(1, "first")), 0);
  ASSERT_EQ(std::get<0>(PlayChapter(1, "again")), 0);
  EXPECT_EQ(Files::Read(Report("again")), Files::Read(Report("first")));
  // Two seeds may end alike, since the report only sums the chapter up; the seed has to tell for some.
  int others = 0;
  for (const int seed : {2, 3, 4}) {
    const std::string run = fmt::format("seed{}", seed);
    ASSERT_EQ(std::get<0>(PlayChapter(seed, run)), 0) << run;
    others += Files::Read(Report(run)) != Files::Read(Report("first")) ? 1 : 0;
  }
  EXPECT_GT(others, 0);
}

TEST_F(PilotTest, ARepeatedChapterIsPlayedFromTheLobbyEachTime) {
  const auto [exitCode, out, errors] = Darbi({"play", "--headless", "--chapter", "1", "--repeat", "2", "--data",
                                              folder / "twice", "--report", Report("twice")});
  ASSERT_EQ(exitCode, 0) << errors;
  const Json reports = Json::Parse(Files::Read(Report("twice")));
  ASSERT_EQ(reports.AsArray().size(), 2);
  for (const Json& report : reports.AsArray()) {
    EXPECT_EQ(report.At("result").AsText(), "victory");
    EXPECT_EQ(report.At("dungeons").AsNumber(), 3);
  }
}

/// Chapter 1 under way in a host of the test's own, touched by the test.
class InAFight : public PilotTest {
 protected:
  InAFight() : host({.packageFolder = kSamplePackage, .dataFolder = folder / "fight", .seed = 1}) {
    host.RunToLobby();
    script::Call<void>("HomePageCtrl.StartChapter", 1);
    EXPECT_TRUE(RunUntil([] { return ArenaMgr::Instance() && ArenaMgr::Instance()->FightStartTime > 1; }));
  }

  bool RunUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 3000 && !done(); ++frame) host.Frame();
    return done();
  }
  void TapShown(std::string_view name) {
    const Handle<gui::Widget> widget = FindShown(gui::Root(), name);
    ASSERT_TRUE(widget) << name;
    Tap(host.TheEngine(), *widget);
  }
  void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) host.Frame();
  }
  void TapPause() { Tap(host.TheEngine(), *FightViewCtrl::Instance()->View->m_n25); }
  void PressEscape() {
    Input::InjectKey(KeyCode::Escape, true);
    host.Frame();
    Input::InjectKey(KeyCode::Escape, false);
    for (int frame = 0; frame < 30; ++frame) host.Frame();
  }
  /// The result view says the player left; back in the lobby the server has the chapter as failed.
  void ExpectLeftToTheLobby() {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(FindShown(gui::Root(), "lobby")); }));
    EXPECT_EQ(FindShown(gui::Root(), "title")->Text(), "Left");
    TapShown("lobby");
    EXPECT_TRUE(RunUntil([] { return LobbyMono::HasInstance(); }));
    EXPECT_THAT(Files::Read(folder / "fight/server/roles.json"), HasSubstr("\"lastChpaterFail\":1"));
  }

  GameHost host;
};

TEST_F(InAFight, ThePauseViewFightsOnOrLeavesTheChapterAsLost) {
  TapPause();
  EXPECT_EQ(Time::Scale(), 0);
  TapShown("resume");
  EXPECT_EQ(Time::Scale(), ArenaMgr::TimeScale());
  TapPause();
  TapShown("quit");
  ExpectLeftToTheLobby();
}

TEST_F(InAFight, ThePauseOverTheRollOfCardsGoesBackToTheRollWithTheFightStillHeld) {
  const auto offer = [] { return FightViewCtrl::Instance()->View->m_n11; };
  // Without the pilot, the squad's own wits bring it to the box of choices.
  ASSERT_TRUE(RunUntil([&] { return FightViewCtrl::Instance() && offer()->IsShown(); }));
  Tap(host.TheEngine(), *offer()->m_n25);
  host.Frame();
  TapShown("resume");
  RunFrames(30);
  EXPECT_FALSE(FindShown(gui::Root(), "resume"));
  EXPECT_TRUE(offer()->IsShown());
  EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(InAFight, EscapeAsksWhetherToLeaveTheFight) {
  PressEscape();
  EXPECT_EQ(Time::Scale(), 0);
  // The cancel button.
  TapShown("n77");
  EXPECT_EQ(Time::Scale(), ArenaMgr::TimeScale());
  EXPECT_TRUE(ArenaMgr::Instance());
  PressEscape();
  TapShown("n78");
  ExpectLeftToTheLobby();
}

TEST_F(InAFight, AChapterThatCameToItsResultIsNotStartedAgainInTheLobby) {
  LuaManager::Instance().DoString(R"(
    sent = {}
    local send = Server.Send
    function Server.Send(protocol, ...)
      sent[#sent + 1] = protocol
      send(protocol, ...)
    end)");
  TapPause();
  TapShown("quit");
  ExpectLeftToTheLobby();
  RunFrames(60);
  LuaManager::Instance().DoString("sent = table.concat(sent, ' ')");
  EXPECT_EQ(script::Find("sent").As<std::string>(), "");
  EXPECT_EQ(Player::Inst().Data.IsFightEnd, 1);
}

TEST_F(InAFight, AnOverdueLoginAsksToLogInAgainAndTheConfirmGoesToTheLogin) {
  Player::Inst().LoginToken = "overdue";
  script::Call<void>("FightEndLuaCtrl.FightEndNow", true, false);
  ASSERT_TRUE(RunUntil([] {
    const Handle<gui::Widget> notice = gui::Root().GetChildEx("NoticeView");
    return notice && notice->IsShown();
  }));
  EXPECT_FALSE(NetworkMgr::Inst()->IsLoginSucess);
  EXPECT_EQ(Time::Scale(), 0);
  TapShown("n67");
  EXPECT_TRUE(RunUntil([] { return LobbyMono::HasInstance(); }));
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(NetworkMgr::Inst()->IsLoginSucess);
}

TEST_F(PilotTest, ADefeatOffersOneReviveAndThenLosesTheChapter) {
  // Every brute's blow fells a hero, and no brute falls soon.
  const fs::path package = Variant("tables/units/MonsterAttConfig.json", "\"MaxHp\": 300, \"Attack\": 20",
                                   "\"MaxHp\": 3000, \"Attack\": 3000");
  const auto [exitCode, out, errors] = PlayChapter(1, "strong", package);
  ASSERT_EQ(exitCode, 0) << out << errors;
  EXPECT_THAT(out, HasSubstr("Dungeon 1 (201): the squad rises again\nDungeon 1 (201): lost after"));
  EXPECT_THAT(out, Not(HasSubstr("rises again\nDungeon 1 (201): the squad rises again")));
  const Json report = Json::Parse(Files::Read(Report("strong")));
  EXPECT_EQ(report.At("result").AsText(), "defeat");
  EXPECT_EQ(report.At("dungeons").AsNumber(), 1);
  EXPECT_THAT(Files::Read(folder / "strong/server/roles.json"), HasSubstr("\"lastChpaterFail\":1"));
}

TEST_F(PilotTest, AFailureOnTheWayIsReportedAndFailsTheRun) {
  struct Case {
    fs::path file;
    std::string text, replacement, failure;
  };
  const Case cases[] = {
      // The first dungeon's loading tip names a text that is not there.
      {"tables/chapters/DungeonConfig.json", "\"RandomTips\": [2001]", "\"RandomTips\": [9999]", "9999"},
      // A script fails once it has sent the squad on to the next dungeon.
      {"scripts/outer/ChapterCtrl.lua", "answer.curDungeonIdx)\n",
       "answer.curDungeonIdx)\n    error(\"the map is damp\")\n", "the map is damp"},
  };
  for (const Case& failing : cases) {
    const fs::path package = Variant(failing.file, failing.text, failing.replacement);
    const std::string run = failing.file.stem().string();
    const auto [exitCode, out, errors] = PlayChapter(1, run, package);
    EXPECT_EQ(exitCode, 1) << run;
    EXPECT_THAT(out, HasSubstr("Result: victory")) << run;
    EXPECT_THAT(errors, HasSubstr(failing.failure)) << run;
    const Json report = Json::Parse(Files::Read(Report(run)));
    EXPECT_EQ(report.At("result").AsText(), "victory") << run;
    ASSERT_FALSE(report.At("failures").AsArray().empty()) << run;
    EXPECT_THAT(report.At("failures").AsArray().front().AsText(), HasSubstr(failing.failure)) << run;
  }
}

TEST_F(PilotTest, AnErrorThatRepeatsInPlayIsPrintedOnceAndThenCountedWhileTheReportHasEveryOne) {
  // The first wave's level tree asks each time it looks for a tip that the package lacks, which the packer cannot see.
  const fs::path package = Variant("trees/levels/Meadow.xml",
                                   R"x(<node class="Condition"><property Test="Self::IsDeadByGroup(1)"/></node>)x",
                                   R"x(<node class="Sequence">
        <node class="Action"><property Method="Self::CallTips(9999)"/></node>
        <node class="Condition"><property Test="Self::IsDeadByGroup(1)"/></node>
      </node>)x");
  const auto [exitCode, out, errors] = PlayChapter(1, "flood", package);
  EXPECT_EQ(exitCode, 1);
  EXPECT_THAT(out, HasSubstr("Result: victory"));
  const std::string line = "SystemTipConfig配表不存在id = 9999";
  const Json report = Json::Parse(Files::Read(Report("flood")));
  const auto& failures = report.At("failures").AsArray();
  const auto logged = std::ranges::count_if(failures, [&](const Json& failure) { return failure.AsText() == line; });
  EXPECT_GE(logged, 20) << "the engine hears every one";

  std::vector<std::string> printed;
  for (const std::string& text : Text::Split(errors, "\n")) {
    if (Text::Contains(text, line)) printed.push_back(text);
  }
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.front(), "error: " + line) << "the first comes whole";
  // Then only counts, which add up to all the others.
  int64_t counted = 1;
  const std::regex count("error: " + line + " \\(repeated ([0-9]+) times\\)");
  for (size_t i = 1; i < printed.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(printed[i], match, count)) << printed[i];
    counted += std::stoll(match[1].str());
  }
  EXPECT_EQ(counted, logged);
  EXPECT_LE(printed.size(), 8U) << "a count at most once a second, then ever less often";
}

TEST_F(PilotTest, ARunThatMakesNoProgressStopsAndSaysWhereItStood) {
  struct Case {
    std::string run;
    std::vector<Edit> edits;
    std::vector<std::string> errors;
  };
  const std::string noDeathEnds =
      "warning: DungeonConfig row 201: Goal [0, 0]: no death or pick ends a dungeon of goal type 0, only its level "
      "script, and the level has been quiet for 30 seconds";
  const Edit scriptsGoal = {"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": [0, 0]"};
  const Case cases[] = {
      // The first dungeon's goal is none that a death meets, and its level never ends it.
      {"DungeonConfig",
       {scriptsGoal},
       {noDeathEnds, "made no progress for 60 seconds: in the scene \"MapMeadow\", dungeon 1 of chapter 1"}},
      // Nor does a level that waits again and again once the last wave has fallen; as it may still act, the level
      // does not warn.
      {"heartbeat",
       {scriptsGoal,
        {"trees/levels/Meadow.xml", R"x(<node class="Wait"><property Seconds="1000000"/></node>)x",
         R"x(<node class="Loop"><node class="Wait"><property Seconds="5"/></node></node>)x"}},
       {"made no progress for 60 seconds: in the scene \"MapMeadow\", dungeon 1 of chapter 1"}},
      // The lobby's button runs into a loop, which holds the frame until the script is interrupted.
      {"ChapterCtrl",
       {{"scripts/outer/ChapterCtrl.lua", "function HomePageCtrl.StartChapter(chapterId)\n",
         "function HomePageCtrl.StartChapter(chapterId)\n  while true do end\n"}},
       {"the script was interrupted: it ran for too long\nstack traceback:\n\touter/ChapterCtrl",
        "in function 'StartChapter'", "made no progress for 60 seconds: in the scene \"Lobby\""}},
  };
  for (const Case& stall : cases) {
    const fs::path package = Variant(stall.edits);
    const std::string& run = stall.run;
    const auto [exitCode, out, errors] = PlayChapter(1, run, package);
    EXPECT_EQ(exitCode, 1) << run;
    for (const std::string& error : stall.errors) EXPECT_THAT(errors, HasSubstr(error)) << run;
    EXPECT_THAT(errors, Not(HasSubstr("took too long"))) << run;
    const Json report = Json::Parse(Files::Read(Report(run)));
    EXPECT_EQ(report.At("result").AsText(), "stalled") << run;
    EXPECT_GT(report.At("frames").AsNumber(), 0) << run;
  }
  // The failures so far are in the report of a run that stalled.
  const Json looped = Json::Parse(Files::Read(Report("ChapterCtrl")));
  ASSERT_FALSE(looped.At("failures").AsArray().empty());
  EXPECT_THAT(looped.At("failures").AsArray().front().AsText(), HasSubstr("the script was interrupted"));
  // There is no such chapter in the lobby.
  const auto [exitCode, out, errors] =
      Darbi({"play", "--headless", "--chapter", "99", "--data", folder / "missing", "--report", Report("missing")});
  EXPECT_EQ(exitCode, 1);
  EXPECT_THAT(errors, HasSubstr("in the scene \"Lobby\", looking for the button \"chapter99\", of which the lobby's "
                                "page has none"));
  // Nor is there any chapter's button in a lobby whose script does not make its page.
  const fs::path bare =
      Variant("scripts/outer/LobbyCtrl.lua", "function LobbyCtrl.Init()", "function LobbyCtrl.InitLater()");
  const auto [bareExit, bareOut, bareErrors] = PlayChapter(1, "bare", bare);
  EXPECT_EQ(bareExit, 1);
  EXPECT_THAT(bareErrors, HasSubstr("in the scene \"Lobby\", looking for the button \"chapter1\", of which the "
                                    "lobby's page has none"));
  // A lobby that is never taken away lies over the fight, and the squad cannot be steered to the tutorial's box.
  const fs::path kept =
      Variant("scripts/outer/LobbyCtrl.lua", "function LobbyCtrl.Destroy()", "function LobbyCtrl.DestroyLater()");
  const auto [keptExit, keptOut, keptErrors] =
      Darbi({"play", "--headless", "--chapter", "2", "--package", kept.string(), "--data", folder / "kept", "--report",
             Report("kept")});
  EXPECT_EQ(keptExit, 1);
  EXPECT_THAT(keptErrors, AllOf(HasSubstr("made no progress for 60 seconds: in the scene \"MapMeadow\", dungeon 1 of "
                                          "chapter 2, 0 monsters"),
                                HasSubstr("; the stick's finger is taken by \"back\", which lies over the stick")));
}

/// Monsters of hit points that no blow can wear down hold the run until it stops for making no progress, and the line
/// counts their hit points as they are, however many.
TEST_F(PilotTest, ARunAgainstMonstersThatCannotDieSaysHowManyHitPointsTheyHave) {
  const fs::path package =
      Variant("tables/units/MonsterAttConfig.json", R"("NID": 1, "MaxHp": 300,)", R"("NID": 1, "MaxHp": 1e30,)");
  const auto [exitCode, out, errors] = PlayChapter(1, "endless", package);
  EXPECT_EQ(exitCode, 1);
  // The first wave's three brutes, beside the heroes' few thousand.
  EXPECT_THAT(errors, ::testing::ContainsRegex("the chapter made no progress for 60 seconds: in the scene "
                                               "\"MapMeadow\", dungeon 1 of chapter 1, 3 monsters, [0-9]+ heroes, 0 "
                                               "enemy heroes, 3[0-9]{30} hit points in all, running"));
}

TEST_F(PilotTest, ARunWhoseDungeonCannotStartOrEndStopsThenWithTheFault) {
  struct Case {
    std::string run;
    std::vector<Edit> edits;
    std::string stop, failure;
  };
  // The first dungeon asks for more kills than it has monsters, and its level does this once the last wave is out.
  const auto meadow = [](const std::string& then) {
    return std::vector<Edit>{
        {"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": [4, 99]"},
        {"trees/levels/Meadow.xml", R"x(<node class="Wait"><property Seconds="1000000"/></node>)x", then}};
  };
  const std::string cannotEnd = "the dungeon cannot end: DungeonConfig row 201: Goal [4, 99] cannot be met any more";
  const std::string goal = "DungeonConfig row 201: Goal [4, 99]";
  // A level that may still act is not called stuck by the level; the pilot stops it for making no progress.
  const std::string noProgress = "the chapter made no progress for 60 seconds: in the scene \"MapMeadow\"";
  // Over and over, with no end.
  const auto renewed = [](const std::string& action) {
    return R"x(<node class="Loop"><property Until="Success"/><node class="Sequence">)x" + action +
           R"x(<node class="Condition"><property Test="Self::IsDeadByGroup(7)"/></node></node></node>)x";
  };
  const std::string forEver = renewed("");
  const auto call = [](const std::string& method) {
    return R"x(<node class="Action"><property Method="Self::)x" + method + R"x("/></node>)x";
  };
  const Case cases[] = {
      // The server's answer names a dungeon that the chapter does not have.
      {"ChapterCtrl",
       {{"scripts/outer/ChapterCtrl.lua", "LoadChapter(answer.curChapterId, answer.curDungeonIdx)",
         "LoadChapter(answer.curChapterId, answer.curDungeonIdx + 7)"}},
       "a dungeon could not start: DungeonInfo 1: Needdungeon",
       "Needdungeon"},
      {"DungeonConfig",
       {{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": [4, 60]"}},
       "the dungeon cannot end: DungeonConfig row 201: Goal [4, 60] cannot be met any more",
       "DungeonConfig row 201: Goal [4, 60]"},
      // A wait, a stage timer or an event that comes again and again, or a loop that polls: the level may still act.
      {"heartbeat", meadow(R"x(<node class="Loop"><node class="Wait"><property Seconds="5"/></node></node>)x"),
       noProgress, ""},
      {"poll", meadow(renewed(R"x(<node class="Wait"><property Seconds="1"/></node>)x")), noProgress, ""},
      {"event", meadow(renewed(call("SetEvent(1, 10)"))), noProgress, ""},
      {"timer", meadow(renewed(call("SetEndTime(10)"))), noProgress, ""},
      {"nan", meadow(call("SetEvent(1, NaN)") + forEver), noProgress, ""},
      // One that ends later than any fight, or never, holds nothing.
      {"long", meadow(R"x(<node class="Wait"><property Seconds="4000"/></node>)x"), cannotEnd, goal},
      {"unread", meadow(call("SetEndTime(5000)") + R"x(<node class="Wait"><property Seconds="1000000"/></node>)x"),
       cannotEnd, goal},
      {"endless", meadow(call("SetEvent(1, NaN)") + R"x(<node class="Wait"><property Seconds="Infinity"/></node>)x"),
       cannotEnd, goal},
      // A test that cannot change ends no wait.
      {"constant", meadow(R"x(<node class="Wait"><property Seconds="1000000"/><property While="true"/></node>)x"),
       cannotEnd, goal},
      // A tree that ends on every tick, its waves called, with events for flags: the level is quiet, but may act.
      {"ends",
       {{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": [4, 99]"},
        {"trees/levels/Meadow.xml", "<node class=\"Sequence\">", R"x(<node class="Selector">
    <node class="Sequence">
      <node class="Condition"><property Test="not Self::IsEvent(1)"/></node>
      <node class="Action"><property Method="Self::SetEvent(1, Infinity)"/></node>
      <node class="Action"><property Method="Self::CallMonsterGroup(1)"/></node>
    </node>
    <node class="Sequence">
      <node class="Condition"><property Test="Self::IsDeadByGroup(1)"/></node>
      <node class="Condition"><property Test="not Self::IsEvent(2)"/></node>
      <node class="Action"><property Method="Self::SetEvent(2, Infinity)"/></node>
      <node class="Action"><property Method="Self::CallMonsterGroup(2)"/></node>
    </node>
    <node class="Sequence"><node class="Condition"><property Test="false"/></node>)x"},
        {"trees/levels/Meadow.xml", "</behavior>", "</node>\n</behavior>"}},
       "in all, running; every spawn row of scene 1 has been called and no monster is alive or on its way, but the "
       "level's trees may still act",
       ""},
      // The second dungeon's level beats on.
      {"ford",
       {{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 5]", "\"Goal\": [4, 50]"},
        {"trees/levels/Ford.xml", R"x(<node class="Wait"><property Seconds="1000000"/></node>)x",
         R"x(<node class="Loop"><node class="Wait"><property Seconds="3"/></node></node>)x"}},
       "the chapter made no progress for 60 seconds: in the scene \"MapFord\"",
       ""},
      // The pedlar's leave button slows the game down, so that the level's ten seconds of quiet take longer than the
      // run may go without progress; its word on its goal is on its way meanwhile.
      {"slow",
       {{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 5]", "\"Goal\": [4, 50]"},
        {"scripts/outer/ShopCtrl.lua", "    Close()\n    GameSetting.SetTimeScale(ArenaMgr.TimeScale)",
         "    Close()\n    GameSetting.SetTimeScale(0.1)"}},
       "the dungeon cannot end: DungeonConfig row 202: Goal [4, 50] cannot be met any more",
       "DungeonConfig row 202: Goal [4, 50]"},
      // The pedlar's leave button leaves the game's time stopped while the level waits on a wait that would end
      // within the hour, were the time to run.
      {"stopped",
       {{"scripts/outer/ShopCtrl.lua", "    Close()\n    GameSetting.SetTimeScale(ArenaMgr.TimeScale)",
         "    Close()\n    GameSetting.SetTimeScale(0)"},
        {"trees/levels/Ford.xml", "<node class=\"Sequence\">",
         R"x(<node class="Parallel"><node class="Wait"><property Seconds="600"/></node><node class="Sequence">)x"},
        {"trees/levels/Ford.xml", "</behavior>", "</node></behavior>"}},
       "; the game's time stands still, at a time scale of 0",
       ""},
  };
  for (const Case& stop : cases) {
    const std::string& run = stop.run;
    const auto [exitCode, out, errors] = PlayChapter(1, run, Variant(stop.edits));
    EXPECT_EQ(exitCode, 1) << run;
    EXPECT_THAT(errors, AllOf(HasSubstr(stop.stop), Not(HasSubstr("took too long")))) << run;
    const Json report = Json::Parse(Files::Read(Report(run)));
    EXPECT_EQ(report.At("result").AsText(), "stalled") << run;
    if (stop.failure.empty()) {
      EXPECT_THAT(errors, Not(HasSubstr("cannot be met"))) << run;
      continue;
    }
    EXPECT_THAT(errors, Not(HasSubstr("made no progress"))) << run;
    ASSERT_FALSE(report.At("failures").AsArray().empty()) << run;
    EXPECT_THAT(report.At("failures").AsArray().front().AsText(), HasSubstr(stop.failure)) << run;
  }
}

/// A level that would wait for longer than a chapter may take is stopped then, and the line says on what it waits.
TEST_F(PilotTest, ARunThatTakesTooLongSaysWhatTheLevelWaitsOn) {
  const fs::path package =
      Variant({{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": [4, 99]"},
               {"trees/levels/Meadow.xml", R"x(<node class="Wait"><property Seconds="1000000"/></node>)x",
                R"x(<node class="Wait"><property Seconds="3500"/></node>)x"}});
  const auto [exitCode, out, errors] = PlayChapter(1, "long", package);
  EXPECT_EQ(exitCode, 1);
  EXPECT_THAT(errors,
              ::testing::ContainsRegex("the chapter took too long: in the scene \"MapMeadow\", dungeon 1 of "
                                       "chapter 1, .*; the level waits on the map's tree's wait at node [0-9]+, "
                                       "which ends in 1[67][0-9][0-9] seconds"));
  EXPECT_THAT(errors, Not(HasSubstr("cannot be met")));
  EXPECT_EQ(Json::Parse(Files::Read(Report("long"))).At("result").AsText(), "stalled");
}

/// Ten slams a blow, each of which calls a monster fifty minutes on: the line of a run that takes too long names the
/// call once, by the first of them to come.
TEST_F(PilotTest, ARunThatTakesTooLongNamesBulletsThatWaitAlikeOnce) {
  const fs::path package = Variant(
      {{"tables/units/MonsterConfig.json", "[\n",
        "[\n  {\"MonsterID\": 9, \"Type\": 1, \"MonsterAbilityId\": 1, \"Model\": \"Brute\", \"ModelScale\": 100, "
        "\"HitScale\": 100, \"Blood\": 1, \"BloodHigh\": 2.5, \"FindTargetDis\": 30, \"AttackDistance\": 2, "
        "\"AiInterval\": 0.1, \"Btree\": \"MonsterBrawler\", \"Collider\": 0.5, \"Collision\": 0.4, \"CanBeSelect\": "
        "1, \"IsCount\": true, \"Skills\": [2001]},\n"},
       {"tables/skills/BulletConfig.json",
        "{\"ID\": 1001, \"effectID\": 141, \"shapeType\": 1, \"shapeParam\": [1.5], \"timeLen\": 0.2, \"atkInterval\": "
        "[0.02, 0],\n   \"atkUnitsMax\": 3, \"atkTimesMax\": 1, \"maxNumber\": 10, \"aimType\": [1, 2, 3, 4, 5, 6, 7], "
        "\"countID\": 1001}",
        "{\"ID\": 1001, \"effectID\": 141, \"shapeType\": 1, \"shapeParam\": [1.5], \"timeLen\": 3000, "
        "\"atkInterval\": "
        "[0.02, 0], \"CallMonster\": [9], \"associatedBullet_1\": [1005], \"atkUnitsMax\": 3, \"atkTimesMax\": 1, "
        "\"maxNumber\": 10, \"aimType\": [], \"countID\": 1001}"},
       {"tables/skills/EmitterConfig.json", "\"shottimes\": 1, \"endCondition\": [2], \"BulletID\": 1001}",
        "\"shottimes\": 10, \"timeInterval\": 0.1, \"endCondition\": [2], \"BulletID\": 1001}"},
       {"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": [4, 99]"}});
  const auto [exitCode, out, errors] = PlayChapter(1, "alike", package);
  EXPECT_EQ(exitCode, 1);
  EXPECT_THAT(errors, ::testing::ContainsRegex("the chapter took too long: .*; the level waits on bullet 1001's call "
                                               "of monster 9, which ends in [0-9]+ seconds\n"));
}

/// A monster that the knight's slam will call where it ends, directly or through an emitter's bullet, is a move that
/// the run waits for, however long the slam lasts and however slowly the game's time runs; one that would come only
/// after the longest fight, or never, holds nothing back, and the level says on what it waits.
TEST_F(PilotTest, AMonsterThatABulletWillCallIsAMoveThatTheRunWaitsFor) {
  struct Case {
    std::string run, slam, goal;
    std::vector<Edit> more;
    /// On what the level waits when it says that its goal cannot be met; empty when the chapter is won.
    std::string waits;
  };
  const auto slam = [](const std::string& fields) {
    return R"({"ID": 1001, "effectID": 141, "shapeType": 1, "shapeParam": [1.5], "atkInterval": [0.02, 0], )" + fields +
           R"(, "atkUnitsMax": 3, "atkTimesMax": 1, "maxNumber": 10, "aimType": [], "countID": 1001})";
  };
  const std::string calling = R"("CallMonster": [9], "associatedBullet_1": [1005])";
  const std::string cannotEnd = "the dungeon cannot end: DungeonConfig row 201: Goal [4, 99] cannot be met any more: ";
  const Case cases[] = {
      {"long", slam(R"("timeLen": 90, )" + calling), "[4, 7]", {}, ""},
      {"slow",
       slam(R"("timeLen": 50, )" + calling),
       "[4, 6]",
       {{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 5]", "\"Goal\": [4, 7]"},
        {"scripts/outer/ShopCtrl.lua", "    Close()\n    GameSetting.SetTimeScale(ArenaMgr.TimeScale)",
         "    Close()\n    GameSetting.SetTimeScale(0.5)"}},
       ""},
      // The slam's end emitter stands a bullet that calls the monster.
      {"further",
       slam(R"("timeLen": 50, "associatedBullet_1": [2901])"),
       "[4, 7]",
       {{"tables/skills/EmitterConfig.json", "[\n",
         "[\n  {\"ID\": 2901, \"effectID\": 141, \"tpye\": 4, \"Param\": [0], \"born\": [2, 1, 0, 0, 0], "
         "\"direction\": 1, \"shottimes\": 1, \"endCondition\": [2], \"BulletID\": 2901},\n"},
        {"tables/skills/BulletConfig.json", "[\n",
         "[\n  " + slam(R"("ID": 2901, "timeLen": 0.2, )" + calling) + ",\n"}},
       ""},
      // A bullet's life counts down in single precision, so that the end of a long one drifts by more than a second
      // on the way; it is the same call all the same.
      {"drifting", slam(R"("timeLen": 1500, )" + calling), "[4, 7]", {}, ""},
      {"late",
       slam(R"("timeLen": 4000, )" + calling),
       "[4, 99]",
       {},
       "bullet 1001's call of monster 9, which comes in 3[0-9]{3} seconds"},
      {"endless",
       slam(R"("timeLen": 1e30, )" + calling),
       "[4, 99]",
       {},
       "bullet 1001's call of monster 9, which comes in 1e\\+30 seconds"},
  };
  for (const Case& call : cases) {
    std::vector<Edit> edits{
        {"tables/units/MonsterConfig.json", "[\n",
         "[\n  {\"MonsterID\": 9, \"Type\": 1, \"MonsterAbilityId\": 1, \"Model\": \"Brute\", \"ModelScale\": 100, "
         "\"HitScale\": 100, \"Blood\": 1, \"BloodHigh\": 2.5, \"FindTargetDis\": 30, \"AttackDistance\": 2, "
         "\"AiInterval\": 0.1, \"Btree\": \"MonsterBrawler\", \"Collider\": 0.5, \"Collision\": 0.4, \"CanBeSelect\": "
         "1, \"IsCount\": true, \"Skills\": [2001]},\n"},
        {"tables/skills/BulletConfig.json",
         "{\"ID\": 1001, \"effectID\": 141, \"shapeType\": 1, \"shapeParam\": [1.5], \"timeLen\": 0.2, "
         "\"atkInterval\": "
         "[0.02, 0],\n   \"atkUnitsMax\": 3, \"atkTimesMax\": 1, \"maxNumber\": 10, \"aimType\": [1, 2, 3, 4, 5, 6, "
         "7], "
         "\"countID\": 1001}",
         call.slam},
        {"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": " + call.goal}};
    edits.insert(edits.end(), call.more.begin(), call.more.end());
    const auto [exitCode, out, errors] = PlayChapter(1, call.run, Variant(edits));
    EXPECT_THAT(errors, Not(HasSubstr("made no progress"))) << call.run;
    if (call.waits.empty()) {
      EXPECT_EQ(exitCode, 0) << call.run << ": " << errors;
      EXPECT_THAT(out, HasSubstr("Result: victory")) << call.run;
      EXPECT_THAT(errors, Not(HasSubstr("cannot be met"))) << call.run;
      continue;
    }
    EXPECT_EQ(exitCode, 1) << call.run;
    EXPECT_THAT(errors, AllOf(HasSubstr(cannotEnd), ::testing::ContainsRegex("; the level waits on " + call.waits)))
        << call.run;
  }
}

/// A level that waits on purpose, by a wait of its tree, its stage timer or an event, goes on as its script says, and
/// no line on the way counts as a failure; the level's goal is not called out of reach meanwhile.
TEST_F(PilotTest, ALevelThatWaitsBeforeItMovesOnEndsItsDungeonWithoutAFailure) {
  struct Case {
    std::string run, goal, then;
  };
  const std::string win = R"x(<node class="Action"><property Method="Self::DungeronWin()"/></node>)x";
  const Case cases[] = {
      // Only the script ends these, some time after the second wave has fallen.
      {"wait", "[0, 0]", R"x(<node class="Wait"><property Seconds="40"/></node>)x" + win},
      // Longer than the pilot waits for a change.
      {"long", "[0, 0]", R"x(<node class="Wait"><property Seconds="100"/></node>)x" + win},
      {"timer", "[0, 0]",
       R"x(<node class="Action"><property Method="Self::SetEndTime(45)"/></node>
    <node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="Self::GetRestTime() &lt;= 0"/></node>
    </node>)x" +
           win},
      {"event", "[0, 0]",
       R"x(<node class="Action"><property Method="Self::SetEvent(1, 40)"/></node>
    <node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="not Self::IsEvent(1)"/></node>
    </node>)x" +
           win},
      // The last of the kills comes 15 seconds after every spawn row has been called, with no row of its own.
      {"late", "[4, 7]",
       R"x(<node class="Wait"><property Seconds="15"/></node>
    <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
    <node class="Wait"><property Seconds="1000000"/></node>)x"},
      // The ogre that is the goal comes five minutes after the last wave.
      {"ogre", "[1, 3]",
       R"x(<node class="Wait"><property Seconds="300"/></node>
    <node class="Action"><property Method="Self::CallMonster(3,1,4,6,0,60,0,0)"/></node>
    <node class="Wait"><property Seconds="1000000"/></node>)x"},
      // The last kills come when the level has polled for a while, or after a short wait beside a long one, or after
      // a short event and a long wait: none of them a spawn row.
      {"poll", "[4, 7]",
       R"x(<node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="Self::HowLong() &gt; 40"/></node>
    </node>
    <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
    <node class="Wait"><property Seconds="1000000"/></node>)x"},
      {"beside", "[4, 7]",
       R"x(<node class="Parallel">
      <node class="Loop"><node class="Wait"><property Seconds="2"/></node></node>
      <node class="Sequence">
        <node class="Wait"><property Seconds="30"/></node>
        <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
      </node>
    </node>)x"},
      {"brief", "[4, 7]",
       R"x(<node class="Action"><property Method="Self::SetEvent(1, 3)"/></node>
    <node class="Wait"><property Seconds="30"/></node>
    <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
    <node class="Wait"><property Seconds="1000000"/></node>)x"},
      // The script polls, brings a monster in, and wins a long while after.
      {"after", "[0, 0]",
       R"x(<node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="Self::HowLong() &gt; 40"/></node>
    </node>
    <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
    <node class="Wait"><property Seconds="100"/></node>)x" +
           win},
      // The map's tree ends, and starts over with its first wave.
      {"again", "[4, 12]", R"x(<node class="Wait"><property Seconds="20"/></node>)x"},
      // The last kill comes after a long wait beside a heartbeat, or after two waits in a row, the second longer than
      // the pilot waits for a change.
      {"heartbeat", "[4, 7]",
       R"x(<node class="Parallel">
      <node class="Loop"><node class="Wait"><property Seconds="2"/></node></node>
      <node class="Sequence">
        <node class="Wait"><property Seconds="90"/></node>
        <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
      </node>
    </node>)x"},
      {"twice", "[4, 7]",
       R"x(<node class="Wait"><property Seconds="30"/></node>
    <node class="Wait"><property Seconds="80"/></node>
    <node class="Action"><property Method="Self::CallMonster(1,1,4,6,0,60,0,0)"/></node>
    <node class="Wait"><property Seconds="1000000"/></node>)x"},
  };
  for (const Case& wait : cases) {
    const fs::path package =
        Variant({{"tables/chapters/DungeonConfig.json", "\"Goal\": [4, 6]", "\"Goal\": " + wait.goal},
                 {"trees/levels/Meadow.xml", R"x(<node class="Wait"><property Seconds="1000000"/></node>)x",
                  R"x(<node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="Self::IsDeadByGroup(2)"/></node>
    </node>
    )x" + wait.then}});
    const auto [exitCode, out, errors] = PlayChapter(1, wait.run, package);
    EXPECT_EQ(exitCode, 0) << wait.run << ": " << errors;
    EXPECT_THAT(out, HasSubstr("Result: victory")) << wait.run;
    EXPECT_THAT(errors, Not(HasSubstr("DungeonConfig row 201"))) << wait.run;
  }
}

/// A fight that cannot be made fails its start once, named, and the run stops at once; a mistake that leaves the
/// fight standing still, or that only the level script could answer, is named before the run gives up.
TEST_F(PilotTest, AFightThatCannotBeMadeOrCannotGoOnIsNamed) {
  struct Case {
    fs::path file;
    std::string text, replacement;
    int chapter;
    std::string named;
    bool stopsAtOnce;
  };
  const Case cases[] = {
      // The endless chapter's first stage.
      {"tables/chapters/InfiniteFightConfig.json",
       "  {\"ID\": 1, \"Index\": 1, \"StageName\": \"StageOne\", \"DungeonAttLv\": 0, \"TeamPower\": 0, "
       "\"PowerRatio\": 1},\n",
       "", 8,
       "a dungeon could not start: InfiniteFightConfig has no row 1, so the endless stage of DungeonConfig row 801 "
       "does not start",
       true},
      // An endless stage that waits for good in place of moving to the next, once the monsters that its own tree
      // called have fallen.
      {"trees/levels/StageTwo.xml", R"x(<node class="Action"><property Method="Self::MoveNextStage()"/></node>)x", "",
       8,
       "warning: DungeonConfig row 801: Goal [0, 0]: no death or pick ends a dungeon of goal type 0, only its level "
       "script, and the level has been quiet for 30 seconds: every spawn row of scene 4 has been called",
       false},
      // The duel's opponent has no row for its level.
      {"tables/units/HeroLevelConfig.json", "{\"KeyID\": 3, \"ID\": 3,", "{\"KeyID\": 3, \"ID\": 2147483647,", 15,
       "a dungeon could not start: no hero of group 2 could be made (HeroLevelConfig has no level 1 of hero 3), so "
       "DungeonConfig row 1501 does not start",
       true},
      // A goal type that no death ends, in a dungeon whose script ends it only through a goal.
      {"tables/chapters/DungeonConfig.json", "\"MapID\": [[6, 1]],\n   \"Goal\": [6, 0]",
       "\"MapID\": [[6, 1]],\n   \"Goal\": [2147483647, 0]", 15,
       "DungeonConfig row 1501: Goal [2147483647, 0]: no death or pick ends a dungeon of goal type 2147483647, only "
       "its "
       "level script",
       false},
      // A fight of several teams starts only when the scripts' opening starts it.
      {"scripts/outer/FightTables.lua", "function FightView.ShowStart()", "function FightView.ShowStartLater()", 15,
       "error: the script table FightView has no function \"ShowStart\", so the fight of several teams stands still",
       false},
      // The vehicle's entry holds the fight still for 68 years.
      {"tables/units/HeroConfig.json", "\"Birth\": [141, 0, 1, 43]", "\"Birth\": [141, 0, 2147483647, 43]", 2,
       "HeroConfig row 30: Birth: the entry lasts 2147483648 seconds, longer than any fight, and the whole fight "
       "stands still for all of it",
       false},
      // The heroes look for each other by a search that can find nobody.
      {"tables/skills/FindTargetConfig.json", "\"AreaFilter\": [4]", "\"AreaFilter\": []", 10,
       "warning: FindTargetConfig row 1: AreaFilter is empty, so a search by this row never finds a unit", false},
      {"tables/skills/FindTargetConfig.json", "\"Count\": 1,", "\"Count\": 0,", 15,
       "warning: FindTargetConfig row 1: Count is 0, so a search by this row never finds a unit", false},
      {"tables/skills/FindTargetConfig.json", "\"Rule\": [[60, 360, 0, 0]]", "\"Rule\": [[60, 360, 0, -2147483647]]",
       17,
       "warning: FindTargetConfig row 1: Rule [60, 360, 0, -2147483600] has an area more than 20000 units from the "
       "searcher, so a search by this row never finds a unit",
       false},
      {"tables/skills/FindTargetConfig.json", "\"Rule\": [[60, 360, 0, 0]]",
       "\"Rule\": [[0, 360, 0, 0], [60, -1, 0, 0]]", 10,
       "warning: FindTargetConfig row 1: Rule [0, 360, 0, 0] has a radius of 0, and no entry after it takes in a unit "
       "either, so a search by this row never finds a unit",
       false},
      // A spawn row of a group that the level's tree never calls, in a dungeon whose goal needs its monster.
      {"tables/chapters/MonsterSpawnConfig.json", "{\"ID\": 72, \"MapID\": 7, \"MonsterID\": 1, \"Group\": 1,",
       "{\"ID\": 72, \"MapID\": 7, \"MonsterID\": 1, \"Group\": -2147483647,", 2,
       "warning: DungeonConfig row 11: Goal [4, 6] is not met, with 5 killed, and nothing brings it nearer: no "
       "monster is alive or on its way, the level's trees wait on nothing that ends within 3600 seconds, and nothing "
       "has called spawn row 72 (group -2147483647) of scene 7, which only a script could still call",
       false},
      // A spawn row that no group call places, since its Tag is 0: only a call by its id could.
      {"tables/chapters/MonsterSpawnConfig.json",
       "{\"ID\": 72, \"MapID\": 7, \"MonsterID\": 1, \"Group\": 1, \"Tag\": 1,",
       "{\"ID\": 72, \"MapID\": 7, \"MonsterID\": 1, \"Group\": 1, \"Tag\": 0,", 2,
       "and nothing has called spawn row 72 (Tag 0, which no call of group 1 places) of scene 7, which only a script "
       "could still call",
       false},
      // A monster that hits cannot hurt.
      {"tables/units/MonsterAttConfig.json",
       "\"Crit\": 2,\n   \"SubHurt\": 1, \"ExtraHurt\": 1, \"MoveSpdPct\": 1},\n  {\"NID\": 3",
       "\"Crit\": 2,\n   \"SubHurt\": -1, \"ExtraHurt\": 1, \"MoveSpdPct\": 1},\n  {\"NID\": 3", 2,
       "warning: MonsterAttConfig row 2: SubHurt -1: monster 2 takes no damage from hits", false},
      // A monster and a pick far off the map, and a pick of another map: none of them can ever be reached.
      {"tables/chapters/MonsterSpawnConfig.json",
       "\"Position_x\": 2, \"Position_z\": 12, \"Orientation\": 180},\n  {\"ID\": 23",
       "\"Position_x\": 2, \"Position_z\": 2147483647, \"Orientation\": 180},\n  {\"ID\": 23", 1,
       "error: MonsterSpawnConfig row 22: Position_x 2, Position_z 2147483600 puts a monster where no ground of the "
       "map "
       "is within 100 units",
       false},
      {"tables/chapters/DropSpawnConfig.json", "\"dropID\": 402, \"Tag\": 1, \"Position_x\": 0, \"Position_z\": 5,",
       "\"dropID\": 402, \"Tag\": 1, \"Position_x\": 0, \"Position_z\": -2147483647,", 2,
       "error: DropSpawnConfig row 71: Position_x 0, Position_z -2147483600 puts a pick where no ground of the map is "
       "within 100 units",
       false},
      {"tables/chapters/DropSpawnConfig.json", "{\"ID\": 1, \"MapID\": 2,", "{\"ID\": 1, \"MapID\": -1,", 1,
       "warning: DropSpawnConfig row 1: MapID -1 is not scene 2, whose level calls it, so nothing is placed", false},
      // A seat far off the map, from where the hero can never walk to its opponent.
      {"tables/fight/PVPPositionConfig.json", "\"FriendPos\": [-3, 0, 0]", "\"FriendPos\": [-2147483647, 0, 0]", 15,
       "error: PVPPositionConfig row 2: FriendPos [-2147483647, 0, 0] puts a hero where no ground of the map is within "
       "100 units",
       false},
  };
  for (const Case& fault : cases) {
    const std::string run = fmt::format("{}{}", fault.file.stem().string(), &fault - cases);
    const fs::path package = Variant(fault.file, fault.text, fault.replacement);
    const auto [exitCode, out, errors] =
        Darbi({"play", "--headless", "--chapter", std::to_string(fault.chapter), "--seed", "1", "--stages", "2",
               "--package", package.string(), "--data", folder / run, "--report", Report(run)});
    EXPECT_EQ(exitCode, 1) << run;
    EXPECT_THAT(errors, AllOf(HasSubstr(fault.named), Not(HasSubstr("after it had been destroyed")))) << run;
    if (fault.stopsAtOnce) {
      EXPECT_THAT(errors, Not(HasSubstr("made no progress"))) << run;
    }
  }
}

/// Without the scripts' pause view nothing could end a pause: the button is named and the fight goes on.
TEST_F(InAFight, APauseWithoutItsViewLeavesTheFightRunning) {
  LuaManager::Instance().DoString("FightView.ShowStopView = nil");
  TapPause();
  EXPECT_EQ(Time::Scale(), ArenaMgr::TimeScale());
  EXPECT_FALSE(FindShown(gui::Root(), "resume"));
}

TEST_F(PilotTest, ARepeatedRunThatStallsIsReportedAfterTheRunsBeforeIt) {
  // The lobby's button does nothing from its second tap on.
  const fs::path package = Variant("scripts/outer/ChapterCtrl.lua", "function HomePageCtrl.StartChapter(chapterId)\n",
                                   "function HomePageCtrl.StartChapter(chapterId)\n"
                                   "  HomePageCtrl.starts = (HomePageCtrl.starts or 0) + 1\n"
                                   "  if HomePageCtrl.starts > 1 then return end\n");
  const auto [exitCode, out, errors] =
      Darbi({"play", "--headless", "--chapter", "1", "--repeat", "3", "--package", package.string(), "--data",
             folder / "again", "--report", Report("again")});
  EXPECT_EQ(exitCode, 1);
  EXPECT_THAT(errors, HasSubstr("made no progress for 60 seconds: in the scene \"Lobby\""));
  const Json reports = Json::Parse(Files::Read(Report("again")));
  ASSERT_EQ(reports.AsArray().size(), 2);
  EXPECT_EQ(reports.AsArray()[0].At("result").AsText(), "victory");
  EXPECT_EQ(reports.AsArray()[0].At("dungeons").AsNumber(), 3);
  EXPECT_EQ(reports.AsArray()[1].At("result").AsText(), "stalled");
  EXPECT_EQ(reports.AsArray()[1].At("dungeons").AsNumber(), 0);
  EXPECT_TRUE(reports.AsArray()[1].At("failures").AsArray().empty());
}

TEST_F(PilotTest, AnEndlessChapterPlaysAsManyStagesAsAskedFor) {
  // About 1,900 game seconds, more than any other chapter may take.
  constexpr int kStages = 460;
  int chapter = 0;
  const fs::path package = LongEndlessPackage(folder.Path(), kStages, chapter);
  const auto [exitCode, out, errors] =
      Darbi({"play", "--headless", "--chapter", std::to_string(chapter), "--stages", std::to_string(kStages), "--seed",
             "1", "--package", package.string(), "--data", folder / "long", "--report", Report("long")});
  EXPECT_EQ(exitCode, 0) << errors;
  EXPECT_THAT(out, HasSubstr(fmt::format("Stage {}: won", kStages)));
  const Json report = Json::Parse(Files::Read(Report("long")));
  EXPECT_EQ(report.At("result").AsText(), "quit");
  EXPECT_EQ(report.At("dungeons").AsNumber(), kStages);
  EXPECT_GT(report.At("game_seconds").AsNumber(), 1800);
}

/// A stage won is progress, though all that its tree does is wait, on a wait of its own or on an event that every
/// stage sets again. (The two stages wait for different times: two stage ends alike in every byte would be taken by
/// the server as one report sent twice.)
TEST_F(PilotTest, AnEndlessChapterWhoseStagesOnlyWaitMovesOn) {
  const auto waves = [](int group) {
    return fmt::format(R"x(<node class="Action"><property Method="Self::CallMonsterGroup({0})"/></node>
    <node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="Self::IsDeadByGroup({0})"/></node>
    </node>)x",
                       group);
  };
  const auto wait = [](int seconds) {
    return fmt::format(R"x(<node class="Wait"><property Seconds="{}"/></node>)x", seconds);
  };
  const auto event = [](int seconds) {
    return fmt::format(R"x(<node class="Action"><property Method="Self::SetEvent(1, {})"/></node>
    <node class="Loop"><property Until="Success"/>
      <node class="Condition"><property Test="not Self::IsEvent(1)"/></node>
    </node>)x",
                       seconds);
  };
  const std::pair<std::string, std::function<std::string(int)>> cases[] = {{"wait", wait}, {"event", event}};
  for (const auto& [run, waits] : cases) {
    const fs::path package = Variant(
        {{"trees/levels/StageOne.xml", waves(1), waits(45)}, {"trees/levels/StageTwo.xml", waves(2), waits(50)}});
    const auto [exitCode, out, errors] = Darbi({"play", "--headless", "--chapter", "8", "--stages", "5", "--seed", "1",
                                                "--package", package.string(), "--data", folder / run});
    EXPECT_EQ(exitCode, 0) << run << ": " << errors;
    EXPECT_THAT(out, AllOf(HasSubstr("Stage 4: won"), HasSubstr("Result: victory"))) << run;
  }
}

TEST_F(PilotTest, TheLogLevelInfoShowsWhatTreesLog) {
  const fs::path package =
      Variant("trees/levels/Meadow.xml", "<property Method=\"Self::CallMonsterGroup(2)\"/></node>",
              "<property Method=\"Self::CallMonsterGroup(2)\"/></node>\n"
              "    <node class=\"Action\"><property Method=\"Self::LogMessage('the second wave comes')\"/></node>");
  const auto play = [&](const std::string& run, std::vector<std::string> more) {
    std::vector<std::string> command = {"play", "--headless", "--chapter",      "1",      "--seed",
                                        "1",    "--package",  package.string(), "--data", folder / run};
    command.insert(command.end(), more.begin(), more.end());
    return Darbi(command);
  };
  const auto [exitCode, out, errors] = play("quiet", {});
  EXPECT_EQ(exitCode, 0) << errors;
  EXPECT_THAT(errors, Not(HasSubstr("the second wave comes")));
  const auto [tracedExitCode, tracedOut, traced] = play("traced", {"--log-level", "info"});
  EXPECT_EQ(tracedExitCode, 0) << traced;
  EXPECT_THAT(traced, HasSubstr("info: the second wave comes\n"));
  EXPECT_EQ(tracedOut, out);
}

TEST_F(PilotTest, TheChaptersOptionsGoTogether) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--report", "x.json"},
                                                    {"--repeat", "2"},
                                                    {"--stages", "5"},
                                                    {"--chapter", "1", "--repeat", "0"},
                                                    {"--chapter", "1", "--log-level", "loud"},
                                                    {"--chapter", "1", "--script", "x.lua"}}) {
    std::vector<std::string> command = {"play", "--headless", "--data", folder / "usage"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(std::get<0>(Darbi(command)), 2) << arguments.front();
  }
}

}  // namespace
}  // namespace darbi::test

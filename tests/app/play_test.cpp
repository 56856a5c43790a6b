/*
 * Plays the sample game headlessly from start to lobby, in the test's own process, and checks what
 * the server, the device, the scripts and the screen show on the way. The fixture gives each test
 * its own copy of the package and an empty data folder, then drives a game host frame by frame.
 * What a test offers a player is written into the package's server folder before a launch, and
 * what one launch saves in the data folder is there for the next. The command-line tests go
 * through the program's entry function instead and look at its exit code and text.
 */
#include <regex>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "app/play/game_host.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/device/java_bridge.h"
#include "engine/device/key_value_store.h"
#include "engine/loop/application.h"
#include "engine/network/http.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/script/value.h"
#include "engine/widgets/plain_widgets.h"
#include "engine/widgets/root.h"
#include "foundation/config/config_data_mgr.h"
#include "sample_paths.h"
#include "services/game_setting.h"
#include "services/net/db_save_handler.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/net/save_util.h"
#include "services/platform/kit/kit_records.h"
#include "services/platform/kit/sdk_events.h"
#include "startup/entry/game_start_cs.h"
#include "startup/entry/start_loading_ctrl.h"
#include "startup/entry/start_loading_view.h"
#include "startup/lua/lua_manager.h"
#include "startup/obb_downloader.h"
#include "startup/patch/version_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"
#include "tests/support/taps.h"
#include "ui/lobby/lobby_mono.h"

namespace darbi::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// The exit code, the output and the errors.
using Outcome = std::tuple<int, std::string, std::string>;

// Runs the program's entry function in this process with string streams in place of the console.
// The order of the three fields matters, as FieldsAre matches them by position.
Outcome Darbi(const std::vector<std::string>& arguments) {
  std::ostringstream out, errors;
  const int exitCode = RunProgram(arguments, out, errors);
  return {exitCode, out.str(), errors.str()};
}

/// Starts a copy of the sample package for real, against the local server.
class PlayTest : public ::testing::Test {
 protected:
  // The folder members below have their values before this body runs, so the copy can use package.
  // Tests may damage or replace the copy without touching the sample.
  PlayTest() { fs::copy(kSamplePackage, package, fs::copy_options::recursive); }

  // The earlier host goes before the new one is built, so two never share the folders. The data
  // folder is kept, which makes a second call in one test a restart by the same player.
  void Launch() {
    host.reset();
    host.emplace(GameHost::Options{.packageFolder = package, .dataFolder = data, .seed = 1});
  }

  // RunToLobby raises an error when the start gets stuck, for example on a failed patch. The host
  // stays in place then, so a test can still read the loading screen or tap its buttons.
  void LaunchToLobby() {
    Launch();
    host->RunToLobby();
  }

  // Needs a launched host, as the optional is used without a check.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) host->Frame();
  }

  // Writes the whole file, one name=value item to a line, so items of an earlier call have to be
  // repeated if they are still wanted.
  void Configure(const std::string& items) { Files::Write(package / "server/config.txt", items); }

  /// Offers version 1.0.1, in which text 53 and the entry script differ, and answers its folder.
  fs::path OfferPatch() {
    // Can be called once in a test: the copies into source and into the version's folder fail on
    // files that are already there.
    const fs::path source = folder / "source", cdn = package / "server/cdn/1.0.1";
    fs::copy(kSampleContent, source, fs::copy_options::recursive);
    const fs::path texts = source / "tables/texts/CommonTextConfig0.json", entry = source / "scripts/main.lua";
    // The quotes belong to the searched text, so a longer string that merely contains the word is
    // left alone.
    Files::Write(texts, Text::Replace(Files::Read(texts), "\"Loading\"", "\"Patched\""));
    // The empty function is a marker. It exists in the script state just when the patched entry
    // script has run, which is what RunsPatchedScripts asks.
    Files::Write(entry, Files::Read(entry) + "\nfunction IsPatched() end\n");
    // Packing the changed content the way a real package is made gives the patch its file list and
    // bundles in the form the game expects.
    EXPECT_EQ(std::get<0>(Darbi({"pack", source, folder / "patched"})), 0);
    fs::create_directories(cdn);
    fs::copy(folder / "patched/assets", cdn, fs::copy_options::recursive);
    Configure("patch_version=1.0.1\n");
    return cdn / "Pack/android";
  }

  static bool RunsPatchedScripts() { return static_cast<bool>(script::FindFunction("IsPatched")); }
  // Follows the controller and its view without a check, so callers wait until the loading
  // controller exists, or know that it does.
  static FUI_MessageView& MessageBox() { return *StartLoadingCtrl::Instance()->View()->m_n11; }

  // Puts the common arguments in front of the test's own. The program makes its own host here; the
  // fixture's host plays no part.
  Outcome Play(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"play", "--headless", "--package", package, "--data", data});
    return Darbi(arguments);
  }

  // The order of these members matters: package and data are built from folder, and host, being
  // last, is destroyed first, while the folders it uses are still there.
  TempFolder folder;
  const fs::path package = folder / "package";
  const fs::path data = folder / "data";
  std::optional<GameHost> host;
};

TEST_F(PlayTest, ANewPlayerReachesTheLobbyThroughEveryFunnelStep) {
  std::vector<std::string> errors;
  // Listens from before the launch, so that trouble in the earliest start-up lines counts too.
  const LogListener listener([&](const LogLine& line) {
    if (IsTrouble(line)) errors.emplace_back(line.text);
  });
  LaunchToLobby();
  // The matcher counts duplicates: 10100 and 10101 have to arrive twice and the others once, so a
  // lost report fails the test as much as an extra one.
  std::vector<int> steps;
  for (const LocalServer::Step& step : host->Server()->Steps()) steps.push_back(step.sequence);
  // Those of one frame travel side by side, so the server may hear them in either order.
  EXPECT_THAT(steps,
              ::testing::UnorderedElementsAre(10100, 10101, 10000, 10100, 10101, 10200, 10201, 10400, 10300, 10301));
  EXPECT_TRUE(NetworkMgr::Inst()->IsLoginSucess);
  EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(PlayTest, TheServiceRulesAreAskedUntilTheyAreAccepted) {
  Launch();
  // Removed between the launch and the first frame, so the start-up finds no stored consent when
  // it looks. In the other tests the start passes this point without a question.
  KeyValueStore::Remove("AgreeRule");
  RunFrames(60);
  ASSERT_TRUE(MessageBox().IsVisible() && MessageBox().m_n84->IsVisible());
  // Just two steps have been reported after 60 frames: the start waits for the answer instead of
  // going on behind the box.
  EXPECT_EQ(host->Server()->Steps().size(), 2);
  Tap(host->TheEngine(), *MessageBox().m_n85);
  EXPECT_EQ(KeyValueStore::GetInt("AgreeRule"), 1);
  // The same host goes on from where it waited; no restart is needed after accepting.
  host->RunToLobby();
}

TEST_F(PlayTest, NoConfigurationServerOffersARetryThatGoesOn) {
  // The cache of an earlier start does not spare the question.
  LaunchToLobby();
  // A second start on the same data folder, which now holds whatever the first one cached.
  Launch();
  // Takes effect before any frame has run, so the request for the configuration meets a refused
  // connection.
  Http::Route("config.darbi.invalid", HttpPeer::RefusingUrl());
  // The controller is tested first because MessageBox would otherwise follow a null one in the
  // early frames. The limit of 600 turns a box that never comes into a failure instead of an
  // endless loop.
  for (int frame = 0; frame < 600 && !(StartLoadingCtrl::Instance() && MessageBox().IsVisible()); ++frame) {
    RunFrames(1);
  }
  // An assertion that ends the test, since the lines below read the box.
  ASSERT_TRUE(StartLoadingCtrl::Instance() && MessageBox().IsVisible());
  EXPECT_EQ(MessageBox().m_n65->Text(), "网络异常");
  EXPECT_EQ(MessageBox().m_n66->Text(), "连接网络失败,请检查网络后重试或退出重新启动");
  EXPECT_EQ(MessageBox().m_n86->m_n11->Text(), "重试");
  // One button is offered here, while the service rules use the m_n84 part of the same box.
  EXPECT_TRUE(MessageBox().m_n86->IsVisible() && !MessageBox().m_n84->IsVisible());
  const std::string version = StartLoadingCtrl::Instance()->View()->m_version->Text();
  EXPECT_EQ(version, GameSetting::GetShowVersion());

  // The route has to be restored before the tap, or the retry would be refused again.
  Http::Route("config.darbi.invalid", host->Server()->Url());
  Tap(host->TheEngine(), *MessageBox().m_n86);
  host->RunToLobby();
}

TEST_F(PlayTest, APatchChangesATableAndAScriptAndStays) {
  LaunchToLobby();
  // Shows that the marker is absent from the unpatched package, so finding it later proves the
  // patch.
  EXPECT_FALSE(RunsPatchedScripts());
  // The game is stopped before the server's folder changes under it.
  host.reset();
  const fs::path patch = OfferPatch();

  // While it downloads, the tip line shows text 50 with the bytes so far and in all, in the interface's short form.
  Launch();
  // A set keeps each different text once, however many frames it stayed on screen.
  std::set<std::string> tips;
  for (int frame = 0; frame < 600 && !LobbyMono::HasInstance(); ++frame) {
    if (StartLoadingCtrl::Instance()) tips.insert(StartLoadingCtrl::Instance()->View()->m_n10->Text());
    RunFrames(1);
  }
  host->RunToLobby();
  // Read after the lobby is reached, when the text tables are loaded.
  const std::string text50 = ConfigDataMgr::GetTextById(50) + "(";
  // Each size is either plain digits or a number with two decimals and K or M. For example,
  // "900/1.25M)" matches and "1.2M" does not. The opening bracket is already part of text50.
  const std::regex sizes(R"((\d+|\d+\.\d\d[KM])/(\d+|\d+\.\d\d[KM])\))");
  std::set<std::string> totals;
  for (const std::string& tip : tips) {
    std::smatch parts;
    // The smaller length keeps substr from throwing on a tip shorter than the prefix. The result
    // needs a name of its own, because the match refers into that string.
    const std::string rest = tip.substr(std::min(tip.size(), text50.size()));
    if (tip.starts_with(text50) && std::regex_match(rest, parts, sizes)) totals.insert(parts[2]);
  }
  // One total means that sizes were shown at least once and that the full size stayed the same
  // while the first number grew.
  EXPECT_EQ(totals.size(), 1) << ::testing::PrintToString(tips);

  // The first round checks the start that downloaded the patch. It ends by deleting the served
  // files, so the second round, a fresh start, can pass only with what was stored in the data
  // folder.
  for (int start = 0; start < 2; ++start) {
    if (start > 0) LaunchToLobby();
    EXPECT_EQ(ConfigDataMgr::GetTextById(53), "Patched");
    EXPECT_TRUE(RunsPatchedScripts());
    EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.1");
    fs::remove_all(patch);
  }
}

// The report's seconds are those of two client-log stamps, which round: from .6 past a second to 3.4 past it is 2.
TEST_F(PlayTest, APatchsDownloadTimeIsBetweenTwoRoundedStamps) {
  LaunchToLobby();
  host.reset();
  OfferPatch();
  Launch();
  std::vector<std::string> reports;
  // Stands in for the Java method and keeps its first argument, the report's text.
  Java::Define(kKitClass, "dataSdkClientPatch",
               [&](const Java::Arguments& arguments) { return reports.emplace_back(arguments.at(0).AsText()); });
  // A whole second as the base makes the fractions exact. The stamps .6 and 3.4 round to 1 and 3,
  // so the report says 2. Rounding the difference of 2.8, or cutting both stamps down to 0 and 3,
  // would give 3, so the test tells these ways apart.
  const auto second = std::chrono::floor<std::chrono::seconds>(Time::UtcClock());
  bool isPatching = false;
  for (int frame = 0; frame < 600 && reports.empty(); ++frame) {
    // Each frame then begins a sixtieth of a second later.
    Time::SetClock(second + std::chrono::milliseconds(isPatching ? 3400 : 600));
    RunFrames(1);
    // The tip line shows text 50 from the patch step's start.
    const std::string text50 = ConfigDataMgr::GetTextById(50);
    // Once true it stays true, so the clock moves forward once and not back. The check for an
    // empty text is needed because every string starts with an empty one, which would end the
    // waiting before the tables are loaded.
    isPatching = isPatching || (!text50.empty() && StartLoadingCtrl::Instance() &&
                                StartLoadingCtrl::Instance()->View()->m_n10->Text().starts_with(text50));
  }
  // Without this, a report made while the clock stood at .6 would be judged by the wrong numbers.
  ASSERT_TRUE(isPatching);
  // ElementsAre also demands that there is exactly one report.
  EXPECT_THAT(reports, ::testing::ElementsAre(HasSubstr(R"("type":1,)")));
  EXPECT_THAT(reports, ::testing::ElementsAre(HasSubstr(R"("downloadTime":2,)")));
}

TEST_F(PlayTest, TheRootAsksForFullOutlinesAndNoFramesInTheBackground) {
  Launch();
  // Both settings are checked before the first frame as well, so the later values are known to
  // come from the start-up and not from a default.
  EXPECT_FALSE(gui::Texts().enhancedOutline);
  EXPECT_TRUE(Application::RunInBackground());
  host->RunToLobby();
  EXPECT_TRUE(gui::Texts().enhancedOutline);
  EXPECT_FALSE(Application::RunInBackground());
}

TEST_F(PlayTest, ABadPatchReplacesNothingAndCommitsNoVersion) {
  const fs::path patch = OfferPatch(), scripts = patch / "Lua/Lua.bytes", list = patch / "md5.txt";
  const Bytes goodScripts = Files::Read(scripts), goodList = Files::Read(list);
  // Three kinds of damage: a list entry whose path climbs out of the patch folder, scripts of the
  // right length with another first byte, and scripts cut to half their length.
  const std::pair<Bytes, Bytes> damages[] = {
      {goodScripts, Text::Replace(goodList, "Lua/Lua.bytes", "../../../escaped.bytes")},
      {"x" + goodScripts.substr(1), goodList},
      {goodScripts.substr(0, goodScripts.size() / 2), goodList},
  };
  // The rounds share one data folder, so something kept from a failed patch would show in the next
  // round.
  for (const auto& [scriptBytes, listText] : damages) {
    Files::Write(scripts, scriptBytes);
    Files::Write(list, listText);
    EXPECT_THAT([&] { LaunchToLobby(); }, RaisesError("the patch failed"));
    EXPECT_EQ(StartLoadingCtrl::Instance()->View()->m_n10->Text(), ConfigDataMgr::GetTextById(51));
    EXPECT_EQ(VersionManager::Instance().PatchVersion, "1.0.0");
    // From data/Pack/android, three steps up lead to the test's own folder, so that is where the
    // first damage would have put its file.
    EXPECT_FALSE(Files::Exists(data / "Pack/android/Lua/Lua.bytes") || Files::Exists(folder / "escaped.bytes"));
  }
  // The list needs no repair, since the last round already wrote the good one. The same player
  // then gets the patch, so earlier failures do not block it.
  Files::Write(scripts, goodScripts);
  LaunchToLobby();
  EXPECT_TRUE(RunsPatchedScripts());
}

TEST_F(PlayTest, AnOldApplicationIsSentToItsUpgradeUnlessTheMethodSaysOtherwise) {
  Configure("lowest_version=99.0.0\ncur_version_url=http://store.invalid/darbi\n");
  EXPECT_THAT([&] { LaunchToLobby(); }, RaisesError("has to be upgraded"));
  EXPECT_TRUE(MessageBox().m_n86->IsVisible());
  // The host outlives the error, so the button still works. The headless device records the call
  // that opens the address, and the test reads it there.
  Tap(host->TheEngine(), *MessageBox().m_n86);
  EXPECT_THAT(Device::TakeRecordedCalls(), ::testing::Contains(HasSubstr("http://store.invalid/darbi")));

  // The lowest version is repeated unchanged, so the upgrade method alone makes the difference.
  Configure("lowest_version=99.0.0\nupgrade_method=1\n");
  LaunchToLobby();
}

TEST_F(PlayTest, TheExpansionFileComesByEitherRoute) {
  // With a key and no address, the start reaches the lobby though the server has no expansion file
  // to give.
  Configure("obb_key=secret\n");
  LaunchToLobby();

  Configure("obb_url={server}/cdn/main.obb\n");
  EXPECT_THAT([&] { LaunchToLobby(); }, RaisesError("Download expansion package failed"));
  // The address was the same in the failed launch before; the file's absence was what stopped it.
  Files::Write(package / "server/cdn/main.obb", "expansion");
  LaunchToLobby();
  EXPECT_EQ(Files::Read(*ObbDownloader::GetMainObbPath()), "expansion");
}

TEST_F(PlayTest, LoadingClientAgainRestartsTheScriptsOnTheSameRoot) {
  LaunchToLobby();
  // These handles are taken before the scene is loaded again. Comparing them afterwards shows that
  // the very same objects live on, where a count of one would also accept a replacement.
  const Handle<GameStartCs> root = GameStartCs::Instance();
  const Handle<DBSaveHandler> saves = DBSaveHandler::Inst();
  const Handle<NetworkMgr> sender = NetworkMgr::Inst();
  const Handle<NetMsgRcvHandler> answers = NetMsgRcvHandler::Inst();
  // Defined in the running script state and in no file, so it vanishes only if the scripts really
  // start afresh.
  LuaManager::Instance().DoString("function IsPatched() end");
  const size_t widgets = gui::Root().Children().size();
  // Still waiting for the next batch when the scene goes.
  SaveUtil::SetValue("queuedBeforeReload", 7);

  Scenes::Load("Client");
  host->RunToLobby();
  EXPECT_FALSE(RunsPatchedScripts());
  EXPECT_THAT(FindActiveComponents<GameStartCs>(), ::testing::ElementsAre(root));
  EXPECT_THAT(FindActiveComponents<NetworkMgr>(), ::testing::ElementsAre(sender));
  EXPECT_THAT(FindActiveComponents<NetMsgRcvHandler>(), ::testing::ElementsAre(answers));
  EXPECT_THAT(FindActiveComponents<DBSaveHandler>(), ::testing::ElementsAre(saves));
  EXPECT_EQ(FindActiveComponents<MonoSdk>().size(), 1);
  // An equal count shows that the second pass through the start left no extra widgets on the root.
  EXPECT_EQ(gui::Root().Children().size(), widgets);

  // The server has the value: the next login brings it back.
  RunFrames(150);
  LaunchToLobby();
  EXPECT_EQ(SaveUtil::GetValue("queuedBeforeReload", 0), 7);
}

TEST_F(PlayTest, TheScriptsReachEachOwnClassUnderItsPath) {
  LaunchToLobby();
  // The function find walks from the global table one name at a time and gives nil as soon as a
  // step is absent or its parent is no table. The results are globals because the C++ side reads
  // them by name. Values that may be nil go through tostring, since table.concat accepts only
  // strings and numbers.
  LuaManager::Instance().DoString(R"(
    local paths = {
      "ConfigDataMgr", "Player", "PlayerData", "HeroData", "HeroInfo", "ExploreDungeonData", "GardenData",
      "FightHeroData", "TankData", "GameData", "RC4", "MD5Util", "PathMgr", "PhoneToolKit", "WindowMgr", "AudioMgr",
      "FPSScore", "SceneMgr", "Entity", "Battler", "Hero", "Monster", "Summon", "Tank", "FriendCtrl", "BattlerCtrl",
      "Buff", "BuffMgr", "BuffChangeBody", "AttributeUtil", "EmitterCtrl", "BaseBullet", "ArenaMgr", "FightInfo",
      "FightEndCtrl", "PickePropCtrl", "GameSetting", "FightViewCtrl", "CameraCtrl", "CacheMgr",
      "Assets.NLua.MyLua.LuaManager",
      "Assets.NLua.Scripts.NetworkAdapter", "Assets.NLua.Scripts.DataTransfer", "Assets.NLua.Scripts.LuaUseKit",
      "Assets.Script.AssetLoader.AssetBundleLoadState", "Assets.Script.AssetLoader.AssetBundleLoader",
      "Assets.Script.AssetLoader.UiLoader", "Assets.Script.AssetLoader.FontLoader",
      "Assets.Script.AssetLoader.AssetResLoader", "Assets.Script.AssetLoader.SceneLoader",
      "Assets.Script.AssetLoader.StartupConfig", "Assets.Script.AssetLoader.ZResManager",
      "Assets.Script.Patch.VersionManager", "Assets.Script.Utils.CoroutineMgr", "Assets.Script.Utils.Singleton_TipsWindow",
      "Assets.Script.Outer.Common.TipsWindow",
      "Assets.Script.SdkScript.SdkMgr", "Assets.Script.SdkScript.NSQV.QuorvelNSDK",
      "Assets.Script.SdkScript.QVData.QvDataSdkMgr", "Assets.Script.SdkScript.Common.LCallAdapter",
      "Assets.Script.SdkScript.Common.SdkEventDispatcher", "Assets.Script.SdkScript.CustomerService.CustomerService",
      "Assets.Script.SdkScript.Share.ShareUtils", "Assets.Script.ClientLog.LogXManager",
      "Assets.Script.ClientLog.ClientLogMgr", "Assets.Script.Fight.Lua.JoyStick", "Assets.Script.Fight.Lua.ArenaTools",
      "Assets.Script.Fight.Lua.NavAgent",
    }
    local function find(path)
      local value = _G
      for step in path:gmatch("[^.]+") do value = type(value) == "table" and value[step] or nil end
      return value
    end
    missing = {}
    for _, path in ipairs(paths) do if find(path) == nil then missing[#missing + 1] = path end end
    missing = table.concat(missing, " ")
    unreachable = tostring(find("ReplaceMgr"))

    local manager, config = Assets.NLua.MyLua.LuaManager.Instance, Assets.Script.AssetLoader.StartupConfig.Instance
    manager:CacheData("kept", "yes")
    config:SetServerId("77")
    -- The sample package's start-up file says version=1.
    members = table.concat({ manager:GetCacheData("kept"), tostring(manager:GetCacheData("never")),
                             manager:GetLuaCount() > 0 and "counted" or "none", config:GetServerId(),
                             config:ConfigItemAsString("absent", "fallback"), config:ConfigItemAsInt("absent", 4),
                             tostring(config:ConfigItemAsIntArray("absent")), config.PackageVersion }, " ")
    manager:Reload()
    manager:Gc(true, 0))");
  // On a failure the message lists the paths that were not found.
  EXPECT_EQ(script::Find("missing").As<std::string>(), "");
  // ReplaceMgr is deliberately looked for in vain, which also shows that find can report an absent
  // name.
  EXPECT_EQ(script::Find("unreachable").As<std::string>(), "nil");
  // In order: a cached value, one never cached, the count, the server id just set, the fallbacks
  // for absent items as text and as number, an absent array, and the package version.
  EXPECT_EQ(script::Find("members").As<std::string>(), "yes nil counted 77 fallback 4 nil 1");
}

TEST_F(PlayTest, TheSamplesScriptsDefineEveryNameThatTheLibraryCalls) {
  LaunchToLobby();
  // Asks for the type function and not just for any value, because a table or number under the
  // right name could not be called.
  LuaManager::Instance().DoString(R"(
    local functions = {
      "LuaDispose", "GameStart", "Hot_Code", "CsGetHeroAbilityPool", "CameraParamPos", "CameraRotation",
      "Config.GetAdOrPayCostData", "Config.GetAdOrPayMaxCount", "ToolManager.GetToolCount",
      "HomePageCtrl.SendDungeonStart", "LobbyCtrl.Init", "LobbyCtrl.Destroy", "LoginCtrl.Init",
      "WindowManager.ShowFightShop", "WindowManager.ShowMultipleChooseMultipleView",
      "WindowManager.ShowGetMultipleChooseView", "WindowManager.CleanMultipleChoose",
      "WindowManager.CleanGetMultipleChoose", "CsViewManager.CsCreateAdButton", "CsViewManager.CsDisableRedpoint",
      "FightStopView.Show", "GuideCtrl.DoGuideGm", "MallManager.CdKeyExchange", "NSQVSdkManager.TestPay",
      "SdkManager.OpenWebView", "ClassifyRes.CheckResUseState",
      "FightView.Init", "FightView.ChangeSkillPosBtn", "FightView.ShowStopView", "FightView.Hide",
      "FightView.UpdateBossTotalHurt", "FightView.GetLuckBossLevelHurt", "FightView.ShowSelectPropView",
      "FightView.Dispose", "FightView.ShowStart", "FightView.ShowOpening", "FightView.ShowResule",
      "FightEndLuaCtrl.HandleGameOver", "FightEndLuaCtrl.FightEnd", "FightEndLuaCtrl.FightEndNow",
      "FightEndLuaCtrl.SendDungeonEnd", "FightEndLuaCtrl.ShowEndView",
    }
    missing = {}
    for _, path in ipairs(functions) do
      local value = _G
      for step in path:gmatch("[^.]+") do value = type(value) == "table" and value[step] or nil end
      if type(value) ~= "function" then missing[#missing + 1] = path end
    end
    missing = table.concat(missing, " ")
    ClassifyRes.CheckResUseState("ui://Fight/a")
    ClassifyRes.CheckResUseState("ui://Fight/b")
    ClassifyRes.CheckResUseState("ui://Fight/a")
    audited = table.concat(ClassifyRes.Used, " "))");
  EXPECT_EQ(script::Find("missing").As<std::string>(), "");
  // Three calls with two different addresses leave two entries, in order of first use: a repeated
  // address is recorded once.
  EXPECT_EQ(script::Find("audited").As<std::string>(), "ui://Fight/a ui://Fight/b");
}

TEST_F(PlayTest, TheBackKeyInTheLobbyHoldsTheGameAndAsks) {
  LaunchToLobby();
  // The key is held for one whole frame before its release, so that a frame sees it pressed.
  Input::InjectKey(KeyCode::Escape, true);
  RunFrames(1);
  Input::InjectKey(KeyCode::Escape, false);
  RunFrames(30);
  // A scale of 0 stops game time while the question is open.
  EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(PlayTest, TheBackKeyWithoutAQuestionToAskLeavesTheGameRunning) {
  const fs::path source = folder / "source", tips = source / "tables/texts/SystemTipConfig0.json";
  const std::string quit = R"({"ID": 29, "Title": "Quit", "Content": "Do you want to leave the game?", )"
                           R"("ConfirmName": "Leave", "CancelName": "Stay"})";
  // The first replacement keeps entry 29 but drops its button names. The second leaves no entry 29
  // at all, only one whose number begins with the same digits.
  for (const std::string_view spoilt :
       {R"({"ID": 29, "Title": "Quit", "Content": "Do you want to leave the game?"})", R"({"ID": 2900})"}) {
    // The folder is emptied first because the copy fails on files that an earlier round left.
    fs::remove_all(source);
    fs::copy(kSampleContent, source, fs::copy_options::recursive);
    const std::string before = Files::Read(tips);
    // Guards the replacement: if the sample's entry were worded differently, nothing would be
    // replaced and the round would test an unspoilt question.
    ASSERT_THAT(before, HasSubstr(quit));
    Files::Write(tips, Text::Replace(before, quit, spoilt));
    // The host has to let go of the package before it is deleted and packed anew.
    host.reset();
    fs::remove_all(package);
    const auto [packed, out, errors] = Darbi({"pack", source, package});
    ASSERT_EQ(packed, 0) << errors;
    LaunchToLobby();
    Input::InjectKey(KeyCode::Escape, true);
    RunFrames(1);
    Input::InjectKey(KeyCode::Escape, false);
    RunFrames(30);
    // Time runs on at its normal rate: without a usable question the game must not be held, as the
    // player would have no way to release it.
    EXPECT_EQ(Time::Scale(), 1) << spoilt;
  }
}

TEST_F(PlayTest, TheProgramRunsAScriptAndSaysWhatWentWrong) {
  Files::Write(folder / "good.lua", "print(Player.Inst.Uid)");
  Files::Write(folder / "bad.lua", "error('oops')");
  // The script's print arrives on the output stream, and nothing is written to the errors.
  EXPECT_THAT(Play({"--script", folder / "good.lua"}), ::testing::FieldsAre(0, "10001\n", ""));
  // A failing script ends with exit code 1, and the message names the file and the line.
  EXPECT_THAT(Play({"--script", folder / "bad.lua"}), ::testing::FieldsAre(1, "", HasSubstr("bad.lua:1: oops")));
  EXPECT_THAT(Play({"--server", "http://127.0.0.1:1"}),
              ::testing::FieldsAre(1, "", HasSubstr("no configuration server")));
  // Exit code 2 marks a wrong call, as opposed to 1 for a game that started and failed.
  EXPECT_EQ(std::get<0>(Darbi({"play", "--headless", "--package", folder / "nothing"})), 2);
  // A folder that is not a package: the content itself.
  EXPECT_THAT(
      Darbi({"play", "--headless", "--package", kSampleContent, "--data", data}),
      ::testing::FieldsAre(2, "", ::testing::AllOf(HasSubstr("there is no package at"), ::testing::EndsWith(")\n"))));
  // Covers unknown options, a seed that is no number, a port above the highest possible 65535, a
  // script that does not exist, and a data folder that is really a file.
  for (const std::vector<std::string>& misuse : {std::vector<std::string>{"play", "--bogus"},
                                                 {"play", "--seed", "x"},
                                                 {"serve", "--port", "70000"},
                                                 {"serve", "--fast"},
                                                 {"play", "--headless", "--script", folder / "nowhere.lua"},
                                                 {"play", "--headless", "--data", package / "server/game.json"},
                                                 {"serve", "--data", package / "server/game.json"}}) {
    const auto [exitCode, out, errors] = Darbi(misuse);
    EXPECT_EQ(exitCode, 2) << misuse.back();
    // One line break means one line of explanation, with no usage text or stack of messages behind
    // it.
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    EXPECT_TRUE(errors.starts_with("darbi: ")) << errors;
  }
}

TEST_F(PlayTest, TheSamplesDeveloperPanelsComeFromItsPackage) {
  LaunchToLobby();
  // As a game's own developer entry would: load the panel's template by name, make it and set it up.
  LuaManager::Instance().DoString(R"(
    local loader = Assets.Script.AssetLoader.AssetResLoader.Instance
    local panel = loader:Load("TestPanel"):Instantiate()
    panel:GetComponent("TestLayer"):Init()
    loader:Load("GameCenterPanel"):Instantiate()
  )");
  // Gives the new objects frames in which to start before they are searched and clicked.
  RunFrames(2);
  const Handle<SceneObject> panel = SceneObject::FindActive("TestPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Find("VersionCode")->GetComponent<gui::PlainText>()->text, Application::Settings().appVersion);
  panel->Find("HeroInvincibleToggle")->GetComponent<gui::PlainToggle>()->Click();
  // The toggle's effect is read from the key-value store, where the click has put it.
  EXPECT_EQ(KeyValueStore::GetInt("IsHeroInvincible"), 1);
  panel->Find("CloseBtn")->GetComponent<gui::PlainButton>()->Click();
  // Closing hides the panel without destroying it, so the handle can still be asked.
  EXPECT_FALSE(panel->IsActiveSelf());

  // The host has no social service: sign-in fails, and is asked again.
  const Handle<SceneObject> social = SceneObject::FindActive("GameCenterMgr");
  ASSERT_TRUE(social);
  // The label holds the outcome of the sign-in, which the panel asked for by itself; the test
  // clicks nothing here.
  EXPECT_EQ(social->Find("connectStr")->GetComponent<gui::PlainText>()->text, "fail");
}

}  // namespace
}  // namespace darbi::test

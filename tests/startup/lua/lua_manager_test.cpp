/*
 * Starts the Lua manager from a packed script file written for each start, and watches it through
 * the log, the cache, the frame beats and the requests that reach a local HTTP peer. The manager
 * is a single instance that outlives its VMs: a restart disposes of the old VM and builds another,
 * while the cached texts stay. Scripts must define GameStart, and LuaDispose, where there is one,
 * runs when the VM is replaced. The later tests cover how script files are found, which slots are
 * called, and how long script routines wait.
 */
#include "startup/lua/lua_manager.h"

#include <zlib.h>

#include "engine/network/http.h"
#include "engine/scene/scene_object.h"
#include "engine/script/convert.h"
#include "foundation/bindings.h"
#include "services/log/client_log_mgr.h"
#include "services/platform/stand_ins.h"
#include "startup/assets/lua_file_writer.h"
#include "startup/assets/lua_loader.h"
#include "startup/lua/bindings.h"
#include "startup/lua/data_transfer.h"
#include "startup/lua/lua_driver.h"
#include "startup/path_mgr.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Adding 16 to the window bits makes zlib expect a gzip header. The text must fit the 16384-byte
// buffer, and total_out gives its real length. The input is taken by value because next_in is set
// from a non-const pointer.
std::string Unzip(Bytes packed) {
  std::string text(1 << 14, '\0');
  z_stream stream{};
  inflateInit2(&stream, MAX_WBITS + 16);
  stream.next_in = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(text.data());
  stream.avail_out = static_cast<uInt>(text.size());
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return text.substr(0, stream.total_out);
}

class LuaManagerTest : public EngineTest {
 protected:
  LuaManagerTest() {
    InstallPlatformStandIns();
    RegisterScriptBridge();
    RegisterFoundationHelpers();
    peer.ReplyToOthers(PeerReply::Ok(""));
    // Start reports are sent to the log server, so pointing it at the peer lets Steps read them.
    ClientLogMgr::Instance().SetLogServer(peer.Url("/log"));
  }

  // Writes a fresh pack and then starts from it; the manager is not started if the pack fails to
  // load. The global "manager" is put in front of the main script on the same line. login returns
  // two values so that a loader which drops the second is noticed, and broken is there for its
  // syntax error.
  bool Start(std::string main) {
    LuaFileWriter writer;
    writer.Add("main.lua", "manager = Assets.NLua.MyLua.LuaManager.Instance " + main);
    writer.Add("ui/login.lua", "return 'login', 2");
    writer.Add("broken.lua", "return +");
    Files::Write(PathMgr::LuaTempFilePath(), writer.Pack());
    return LuaLoader::Init() && manager.Start();
  }

  /// In no certain order, since each is a request of its own.
  std::vector<std::string> Steps() {
    // The requests need frames to go out, so the peer's list is read after two have run.
    RunFrames(2);
    std::vector<std::string> steps;
    for (const PeerRequest& request : peer.Requests()) steps.push_back(Unzip(request.body));
    return steps;
  }

  HttpPeer peer;
  LuaManager& manager = LuaManager::Instance();
};

TEST_F(LuaManagerTest, WithoutAVmNothingRuns) {
  // The script would raise if it ran, so silence proves that it was skipped. HotFix differs:
  // without a VM it raises an error that names Hot_Code.
  manager.DoString("error('never')");
  manager.DoFile("main");
  manager.Gc(true, -1);
  EXPECT_EQ(manager.GetLuaCount(), 0);
  EXPECT_THAT([&] { manager.HotFix("a", "b"); }, RaisesError("Hot_Code"));
}

TEST_F(LuaManagerTest, ARestartLeavesOneVmOneDriverAndTheCache) {
  // The cached text "disposed" counts the restarts. It is missing in the first VM, so starts is 0
  // and the pool is [1,0]; LuaDispose then adds one x, and the second VM gives [1,1].
  const std::string main = R"(
    beats = ""
    local starts = #(manager:GetCacheData("disposed") or "")
    function CsGetHeroAbilityPool(id) return ('[%d,%d]'):format(id, starts) end
    function LuaDispose() manager:CacheData("disposed", (manager:GetCacheData("disposed") or "") .. "x") end
    function Hot_Code(name, code) manager:CacheData(name, code) end
    function GameStart()
      PhysicsBeat:Add(function(step) beats = beats .. ("P%.2f "):format(step) end)
      FrameBeat:Add(function(time, unscaled) beats = beats .. ("F%.1f "):format(time / unscaled) end)
      AfterFrameBeat:Add(function() beats = beats .. "A" end)
    end)";
  ASSERT_TRUE(Start(main));
  EXPECT_THAT(Steps(), UnorderedElementsAre(HasSubstr("10300"), HasSubstr("10301")));
  // If this handler outlived the restart, OnLoadDungeon below would raise "old".
  manager.DoString("Assets.NLua.Scripts.DataTransfer.SetGameEvtFunc(10, function() error('old') end)");
  const Handle<script::Vm> first = manager.GetLuaState();
  EXPECT_EQ(DataTransfer::GetHeroAbilityPool(1, 1), std::vector({1, 0}));

  // Kept functions of the first VM: the one handed over is gone, the one found by name is found again.
  ASSERT_TRUE(Start(main));
  EXPECT_EQ(DataTransfer::GetHeroAbilityPool(1, 1), std::vector({1, 1}));
  DataTransfer::OnLoadDungeon();
  // At 1.2 times, a frame of 1/60 s is 0.02 s of game time, just enough for one physics step. The
  // beats then run in the order physics, frame, after-frame.
  Time::SetScale(1.2f);
  RunFrames();
  EXPECT_FALSE(first);
  EXPECT_EQ(FindActiveComponents<LuaDriver>().size(), 1u);
  EXPECT_EQ(manager.GetCacheData("disposed"), "x");
  EXPECT_EQ(script::Find("beats").As<std::string>(), "P0.02 F1.2 A");
  manager.HotFix("fix", "code");
  EXPECT_EQ(manager.GetCacheData("fix"), "code");
  EXPECT_EQ(manager.GetCacheData("never"), std::nullopt);
}

TEST_F(LuaManagerTest, AFailedStartIsReportedAndCanBeRepeated) {
  // GameStart is missing, so the start fails with a VM already in place whose LuaDispose raises an
  // error.
  EXPECT_FALSE(Start("function LuaDispose() error('half started') end"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Start Lua failed:the script function GameStart is missing"));
  EXPECT_THAT(Steps(), UnorderedElementsAre(HasSubstr("10300"), HasSubstr("10301"), HasSubstr("10399")));
  // This script is complete; the attempt fails on the LuaDispose left by the half-started VM. The
  // next attempt, with the same script, succeeds.
  EXPECT_FALSE(Start("function GameStart() end"));
  EXPECT_TRUE(Start("function GameStart() end"));
}

TEST_F(LuaManagerTest, FilesComeFromThePackedFileAlone) {
  Files::Write(folder / "loose.lua", "return 1");
  ASSERT_TRUE(Start("function GameStart() end"));
  manager.GetLuaState()->Globals().Set("folder", folder.Path().string());
  // Scripts are found by their last name, so "any.folder.login" reaches ui/login.lua. A syntax
  // error makes loadfile return nil and a message, but a missing file makes it raise: failure
  // passes on the first value after pcall's flag, and that must be a string here. Neither
  // package.path nor a full path opens the loose file on disk.
  manager.DoString(R"(
    local function failure(...) return select(2, pcall(...)) end
    assert(require("any.folder.login") == "login" and select(2, dofile("login.lua")) == 2)
    assert(loadfile("login")() == "login" and require("cjson").encode({ 1 }) == "[1]")
    local chunk, message = loadfile("broken")
    assert(chunk == nil and message:find("^broken:1:") and failure(require, "ui.broken"):find("^ui/broken:1:"))
    package.path = folder .. "/?.lua"
    assert(failure(require, "loose"):find("Can't find lua file:loose"))
    assert(failure(loadfile, folder .. "/loose.lua"):find("cannot open .*loose.lua: No such file or directory")))");
  EXPECT_THAT([&] { manager.DoFile("gone"); }, RaisesError("cannot open gone: No such file or directory"));
}

TEST_F(LuaManagerTest, TheSlotsAreNotWiredToTheApplication) {
  ASSERT_TRUE(Start(R"(
    function GameStart()
      for slot = 3, 8 do manager:SetLuaFunction(slot, function(flag) print("slot", slot, flag) end) end
    end)"));
  // Lines logged up to here belong to the start and are left out of the comparison.
  const size_t before = Logged().size();
  // Pausing the engine and changing its focus call no slot. The two lines expected come from the
  // direct calls below: slot 6 with its flag, and slot 7 without an argument.
  engine->SetPaused(true);
  engine->SetFocus(false);
  manager.OnApplicationPause(true);
  manager.OnDestroy();
  const auto lines = Logged();
  EXPECT_THAT(std::vector(lines.begin() + before, lines.end()), ElementsAre("slot\t6\ttrue", "slot\t7\tnil"));
  EXPECT_FALSE(manager.GetLuaState());
  // A frame must also pass without trouble once the VM is gone.
  RunFrames();
}

TEST_F(LuaManagerTest, ScriptRoutinesRunOnTheRoutineRunner) {
  ASSERT_TRUE(Start(R"(
    local Utils = Assets.Script.Utils
    function GameStart()
      Utils.CoroutineMgr.Instance:Run(function() coroutine.yield(Utils.QVWaitForFrames(3)) end,
                                      function() print(Engine.Time.FrameCount, MD5Util.GetMD5("")) end)
    end)"));
  // The wait of three frames begins in frame 1, so the second function, which runs when the
  // routine is done, prints frame 4.
  RunFrames(5);
  EXPECT_THAT(Logged(), Contains(StartsWith("4\tD41D8CD9")));
}

TEST_F(LuaManagerTest, AScriptsSecondsWaitWithoutSecondsWaitsOneSecondOfGameTime) {
  // At 0.9 times, one second of game time is 66.7 frames of 1/60 s: the wait yielded in frame 1 ends in frame 68.
  Time::SetScale(0.9f);
  ASSERT_TRUE(Start(R"(
    local Utils = Assets.Script.Utils
    function GameStart()
      Utils.CoroutineMgr.Instance:Run(function() coroutine.yield(Utils.QVWaitForSeconds()) end,
                                      function() print("default", Engine.Time.FrameCount) end)
      Utils.CoroutineMgr.Instance:Run(function() coroutine.yield(Utils.QVWaitForSeconds(0.5)) end,
                                      function() print("half", Engine.Time.FrameCount) end)
    end)"));
  RunFrames(80);
  // Half a second takes 0.5 / (0.9 / 60) = 33.3 frames, rounded up to 34, so the wait that began
  // in frame 1 ends in frame 35.
  EXPECT_THAT(Logged(), IsSupersetOf({"half\t35", "default\t68"}));
}

}  // namespace
}  // namespace darbi::test

#include <atomic>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include "devtools/console/debug_frames.h"
#include "devtools/console/debug_manager.h"
#include "devtools/console/file_operator.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "engine/scene/scene_object.h"
#include "engine/script/value.h"
#include "foundation/util/base64.h"
#include "services/platform/stand_ins.h"
#include "startup/assets/lua_file_writer.h"
#include "startup/assets/lua_loader.h"
#include "startup/lua/bindings.h"
#include "startup/lua/lua_manager.h"
#include "startup/path_mgr.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// Plays the debug server, while it keeps the game's frames going.
template <class Base>
class ConsolePeer : public Base {
 protected:
  ConsolePeer() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(_listener, generic, size) || listen(_listener, 4) || getsockname(_listener, generic, &size))
      Fail("no port");
    port = ntohs(address.sin_port);
    KeyValueStore::SetText("debug_id", "1234A");
    DebugManager::Instance().Start("127.0.0.1", port, "77", "Ann");
    announce = Accept();
  }

  ~ConsolePeer() override {
    DebugManager::Instance().Stop();
    close(_peer);
    close(_listener);
  }

  /// Takes the game's next connection, and answers its first message.
  std::string Accept() {
    AwaitReadable(_listener);
    if (_peer >= 0) close(_peer);
    _peer = accept(_listener, nullptr, nullptr);
    _cutter = {};
    _received.clear();
    return Next();
  }

  void SendRaw(std::string_view bytes) const { send(_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void Command(const std::string& id, const std::string& members = R"("x":0)") const {
    SendRaw(*FrameDebugMessage(R"({"message_id":"gm_command","client_id":"5","command_id":")" + id + "\"," + members +
                               "}"));
  }

  /// The next message that has that text in it.
  std::string Next(std::string_view having = "") {
    for (;;) {
      while (!_received.empty()) {
        const std::string text = _received.front();
        _received.erase(_received.begin());
        if (text.find(having) != std::string::npos) return text;
      }
      AwaitReadable(_peer);
      char buffer[4096];
      const ssize_t size = recv(_peer, buffer, sizeof(buffer), 0);
      if (size <= 0 || !_cutter.OnData({buffer, static_cast<size_t>(size)}, _received)) Fail("the game hung up");
    }
  }

  /// What the answer to a "file" command has after its common keys.
  std::string File(const std::string& operate, const std::string& members) {
    Command("file", R"("operate":")" + operate + "\"," + members);
    const std::string head =
        R"({"message_id":"gm_res","command_id":"file","client_idx":5,"operate":")" + operate + "\",";
    const std::string answer = Next(head);
    return answer.substr(head.size(), answer.size() - head.size() - 1);
  }

  /// Takes in what has come, up to 64 KiB, without waiting: a peer that reads that little is as good as stalled, but
  /// makes the progress that keeps the game from giving it up as gone.
  void ReadALittle() {
    std::string buffer(64 * 1024, '\0');
    const ssize_t size = recv(_peer, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (size > 0) _cutter.OnData({buffer.data(), static_cast<size_t>(size)}, _received);
  }

  static std::string Named(const std::string& name, const char* key = "name") {
    return fmt::format(R"("{}":"{}")", key, Base64::Encode(name));
  }

  int port = 0;
  std::string announce;

 private:
  void AwaitReadable(int descriptor) {
    pollfd wanted{.fd = descriptor, .events = POLLIN};
    for (int tries = 0; poll(&wanted, 1, 1) <= 0; ++tries) {
      if (tries > 20000) Fail("nothing came from the game");
      this->RunFrames();
    }
  }

  int _listener = socket(AF_INET, SOCK_STREAM, 0);
  int _peer = -1;
  DebugFrameCutter _cutter;
  std::vector<std::string> _received;
};

using DebugConsoleTest = ConsolePeer<EngineTest>;
using FileOperatorTest = EngineTest;

/// With the game's scripts running, from a main script that does nothing.
class DebugConsoleScriptTest : public DebugConsoleTest {
 protected:
  DebugConsoleScriptTest() {
    InstallPlatformStandIns();
    RegisterScriptBridge();
    LuaFileWriter writer;
    writer.Add("main.lua", "function GameStart() end");
    Files::Write(PathMgr::LuaTempFilePath(), writer.Pack());
    if (!LuaLoader::Init() || !LuaManager::Instance().Start()) Fail("the scripts do not start");
  }
};

TEST(DebugFrames, CountUtf16UnitsAndSurviveAnySplit) {
  const std::string stream = "000005\"中😀\"000000000002{}";
  EXPECT_EQ(FrameDebugMessage("\"中😀\""), "000005\"中😀\"");
  for (size_t split = 0; split <= stream.size(); ++split) {
    DebugFrameCutter cutter;
    std::vector<std::string> texts;
    EXPECT_TRUE(cutter.OnData(stream.substr(0, split), texts) && cutter.OnData(stream.substr(split), texts));
    EXPECT_THAT(texts, ElementsAre("\"中😀\"", "", "{}")) << split;
  }
  std::vector<std::string> texts;
  for (const char* bad : {"+00002{}", " 00002{}", "-00001"}) EXPECT_FALSE(DebugFrameCutter().OnData(bad, texts));
}

TEST_F(DebugConsoleTest, AnnouncesItselfForwardsLogsAndSaysGoodbye) {
  EXPECT_EQ(announce, R"({"message_id":"game_init","role_id":"1234A","role_name":"77"})");
  std::thread([] { Log::Warning("hi"); }).join();
  EXPECT_EQ(Next("aGk="), R"({"message_id":"gm_event","event_id":"log","data":"aGk=","stack":"","type":2})");

  DebugManager::Instance().Start("ignored", 1, "77", "Ann");
  DebugManager::Instance().Start("ignored", 1, "78", "Bob");
  EXPECT_EQ(Next(), R"({"message_id":"game_info","role_name":"78","role_id":"1234A"})");
  Command("debugid");
  EXPECT_THAT(Json::Parse(Next("game_info")).At("role_id").AsText(), ::testing::MatchesRegex("[1-9][0-9]{3}[A-Y]"));

  DebugManager::Instance().Stop();
  EXPECT_THAT(Next(), HasSubstr(Base64::Encode("Stop DebugManager")));
  EXPECT_EQ(Next(), R"({"message_id":"echo"})");
}

TEST_F(DebugConsoleTest, LinesFromSeveralThreadsGoOutWholeEachWithItsOwnType) {
  constexpr int kThreads = 4, kLines = 25;
  constexpr std::string_view kPrefix = "line ";
  // Every other line is a warning.
  const auto typeOf = [](int index) { return index % 2 ? LogType::Warning : LogType::Info; };
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int index = thread * kLines; index < (thread + 1) * kLines; ++index) {
        Log::Write(typeOf(index), fmt::format("{}{}", kPrefix, index));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::set<int> seen;
  while (seen.size() < kThreads * kLines) {
    const Json event = Json::Parse(Next(R"("event_id":"log")"));
    const std::string text = Base64::Decode(event.At("data").AsText());
    if (!text.starts_with(kPrefix)) continue;
    const int index = Text::ParseInt(text.substr(kPrefix.size())).value_or(-1);
    EXPECT_EQ(event.At("type").AsInteger(), static_cast<int>(typeOf(index))) << text;
    EXPECT_EQ(event.At("stack").AsText(), "") << text;
    EXPECT_TRUE(seen.insert(index).second) << text;
  }
}

// What this measures is time: under the sanitizers, encoding one of these lines can itself take a second on a busy
// machine, as long as a send that waited for the peer would, so the test runs only in a plain build.
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
TEST_F(DebugConsoleTest, APeerThatStopsReadingHoldsUpNoThreadAndLearnsWhatWasDropped) {
  // Far more than the socket's buffers and the console's queue hold together.
  constexpr int kLines = 40;
  const std::string filler(600'000, 'x');
  const auto timeToLog = [](int index, const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    Log::Warning("big {} {}", index, text);
    return std::chrono::steady_clock::now() - start;
  };
  std::chrono::steady_clock::duration slowest{};
  // However slow the machine, the peer never goes long without taking in a little.
  std::atomic<bool> logging = true;
  std::thread trickle([&] {
    while (logging) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      ReadALittle();
    }
  });
  for (int index = 0; index < kLines; index += 2) {
    slowest = std::max(slowest, timeToLog(index, filler));
    std::chrono::steady_clock::duration other{};
    std::thread([&] { other = timeToLog(index + 1, filler); }).join();
    slowest = std::max(slowest, other);
  }
  logging = false;
  trickle.join();
  // A send to the stalled peer would wait for seconds.
  EXPECT_LT(slowest, std::chrono::milliseconds(1000));

  // Reading again, the peer gets the lines that were queued, whole and in order, and then how many were not.
  int received = 0, expected = 0;
  std::optional<int> dropped;
  while (!dropped) {
    const std::string text = Base64::Decode(Json::Parse(Next(R"("event_id":"log")")).At("data").AsText());
    if (text.starts_with("big ")) {
      const int index = Text::ParseInt(text.substr(4, text.find(' ', 4) - 4)).value_or(-1);
      EXPECT_GE(index, expected);
      EXPECT_EQ(text.size(), text.find(' ', 4) + 1 + filler.size()) << index;
      expected = index + 1;
      ++received;
    } else if (text.starts_with("the debug console dropped ")) {
      dropped = Text::ParseInt(text.substr(26, text.find(' ', 26) - 26));
    }
  }
  EXPECT_GT(*dropped, 0);
  EXPECT_EQ(received + *dropped, kLines);
}
#endif

TEST_F(DebugConsoleTest, StopWaitsASecondAtMostForAPeerThatDoesNotRead) {
  for (int index = 0; index < 16; ++index) Log::Warning("{}", std::string(600'000, 'y'));
  const auto start = std::chrono::steady_clock::now();
  DebugManager::Instance().Stop();
  // The send under way would give up only after five seconds without progress.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_THAT(Logged(LogType::Warning), Contains(StartsWith("the debug console dropped ")));
}

TEST_F(DebugConsoleScriptTest, RunsThePeersLuaAndGoesOnAfterAFailingChunk) {
  Command("do_string", Named("error('no')", "lua"));
  Command("do_string", Named("debugged = 6 * 7", "lua"));
  Command("do_string");
  File("lua_path", R"("x":0)");
  RunFrames(2);
  ASSERT_TRUE(LuaManager::Instance().GetLuaState());
  EXPECT_EQ(LuaManager::Instance().GetLuaState()->Globals().Get<int>("debugged"), 42);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("no")));
}

TEST_F(DebugConsoleTest, MovesAFileBothWays) {
  const Bytes content(3000, 'x');
  EXPECT_EQ(File("open", Named("a/b.lua") + R"(,"type":0)"), R"("file_id":2,"status":1,"size":0,"type":0)");
  EXPECT_EQ(File("open", Named("a/b.lua") + R"(,"type":1)"), R"("file_id":3,"status":0,"size":0,"type":1)");
  EXPECT_EQ(File("write", R"("file_id":3,)" + Named(content, "data")), R"("status":0,"size":3000)");
  EXPECT_EQ(File("write", R"("file_id":3,"data":"!")"), R"("status":3,"size":3000)");
  EXPECT_EQ(File("write", R"("file_id":3)"), R"("status":2)");
  EXPECT_EQ(File("open", Named("a/b.lua") + R"(,"type":1,"append":1)"),
            R"("file_id":4,"status":0,"size":3000,"type":1)");
  EXPECT_EQ(File("read", R"("file_id":3)"), R"("status":1)");

  EXPECT_THAT(File("open", Named(PathMgr::DeviceFilePath() + "/a/b.lua") + R"(,"type":0)"),
              HasSubstr(R"("size":3000)"));
  EXPECT_EQ(File("read", R"("file_id":5)"), R"("eof":0,"status":0,)" + Named(content.substr(0, 2048), "data"));
  EXPECT_EQ(File("read", R"("file_id":5)"), R"("eof":0,"status":0,)" + Named(content.substr(2048), "data"));
  EXPECT_EQ(File("read", R"("file_id":5)"), R"("eof":1,"status":0)");

  Command("ls", Named("a", "path") + R"(,"id":9)");
  EXPECT_EQ(Next("\"ls\""),
            R"({"id":9,"message_id":"gm_res","command_id":"ls","client_idx":5,"paths":[],"files":["Yi5sdWE="]})");
  Command("rm", Named("a/b.lua"));
  EXPECT_EQ(File("info", Named("a/b.lua")), R"("status":1)");
}

TEST_F(FileOperatorTest, ReadsAFileInPiecesThroughItsOneBuffer) {
  Bytes content(5000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  Files::Write(folder / "f", content);
  FileOperator file({folder / "f", folder / "f"}, 5, FileOperator::FileOpTypeRead);
  ASSERT_TRUE(file.Open(false));

  std::string read;
  read.reserve(content.size());
  std::array<size_t, 4> sizes{};
  size_t pieces = 0;
  const int64_t before = AllocationsSoFar();
  while (!file.IsAtEnd() && pieces < sizes.size()) {
    const auto piece = file.Read();
    if (!piece) break;
    sizes[pieces++] = piece->size();
    read += *piece;
  }
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  EXPECT_THAT(sizes, ElementsAre(2048, 2048, 904, 0));
  EXPECT_EQ(read, content);
}

TEST_F(DebugConsoleTest, NothingOutsideTheDataFolderExists) {
  Files::Write(folder / "secret", "s");
  std::filesystem::create_directory_symlink(folder.Path(), settings.dataFolder / "out");
  std::filesystem::create_symlink(folder / "new", settings.dataFolder / "dangling");
  for (const std::string& name : {(folder / "secret").string(), std::string("../secret"), std::string("out/secret"),
                                  std::string("none/../out/secret"), std::string("dangling")}) {
    EXPECT_EQ(File("info", Named(name)), R"("status":1)") << name;
    Command("rm", Named(name));
    EXPECT_THAT(File("open", Named(name) + R"(,"type":1)"), HasSubstr(R"("status":1)")) << name;
  }
  EXPECT_EQ(Files::Read(folder / "secret"), "s");
  Command("ls", Named("..", "path"));
  EXPECT_THAT(Next("\"ls\""), ::testing::Not(HasSubstr("files")));
  Command("ls", Named("/", "path"));
  EXPECT_THAT(Next("\"ls\""), HasSubstr(Base64::Encode("out")));
}

TEST_F(DebugConsoleTest, EditsThePatchVersion) {
  const std::pair<std::string, std::string> cases[] = {
      {"1.3.5.2", "1.2.5.2"}, {"1.0.5.2", "1.0.5.2"}, {"1.3.5", "1.3.5"}};
  for (const auto& [before, after] : cases) {
    Command("version", R"("operate":"set","version":")" + before + "\"");
    Command("version", R"("operate":"dec")");
    File("lua_path", R"("x":0)");
    EXPECT_EQ(Files::Read(PathMgr::PatchAssetPath() + "/version.txt"), after);
  }
  EXPECT_THAT(Logged(), Contains("Dec Version,OldVersion:1.3.5 Format Error"));
}

TEST_F(DebugConsoleTest, ABadFrameCostsOnlyThatConnection) {
  File("open", Named("f") + R"(,"type":1)");
  SendRaw("000003{]}");
  SendRaw("12345x");
  EXPECT_EQ(Accept(), announce);
  EXPECT_EQ(File("write", R"("file_id":2,"data":"")"), R"("status":1)");
  EXPECT_EQ(TakeFailures().size(), 1);
}

TEST_F(DebugConsoleTest, ItsRunnerIsInTheSceneWhileItRuns) {
  EXPECT_TRUE(MonoDebug::HasMonoDebug());
  DebugManager::Instance().Stop();
  RunFrames();
  EXPECT_FALSE(MonoDebug::HasMonoDebug());
  DebugManager::Instance().Start(fmt::format("127.0.0.1:{}", port));
  EXPECT_TRUE(MonoDebug::HasMonoDebug());
}

TEST_F(DebugConsoleTest, ARestartWithinOneFrameOutlivesTheOldRunner) {
  DebugManager::Instance().Stop();
  DebugManager::Instance().Start(fmt::format("127.0.0.1:{}", port));
  EXPECT_THAT(Accept(), HasSubstr(R"("role_name":"000000")"));
  RunFrames(2);
  EXPECT_THAT(File("lua_path", R"("x":0)"), HasSubstr(PathMgr::DebugLuaPath()));
  DestroyNow(SceneObject::FindActive("MonoDebug"));
  EXPECT_EQ(Next("echo"), R"({"message_id":"echo"})");
}

}  // namespace
}  // namespace darbi::test

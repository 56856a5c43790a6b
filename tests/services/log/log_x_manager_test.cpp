/*
 * Checks which lines the logger lets through and when it complains about too many exceptions.
 * Lines below the level are dropped; a single text is written at once, but a list of values only
 * after Init. The last test repeats this through the Lua binding.
 */
#include "services/log/log_x_manager.h"

#include "services/log/bindings.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using LogXManagerTest = EngineTest;

TEST_F(LogXManagerTest, WritesTaggedLinesFromTheThresholdUp) {
  LogXManager::SetLogLevel(LogLevel::LogLevelWarning);
  LogXManager::Log(LogLevel::LogLevelInfo, "quiet");
  LogXManager::Log(LogLevel::LogLevelWarning, "loud");
  LogXManager::Log(LogLevel::LogLevelFatal, {"too", "early"});
  LogXManager::Init();
  LogXManager::Log(LogLevel::LogLevelInfo, {"still", "quiet"});
  LogXManager::Log(LogLevel::LogLevelException, {"a", "b", "5"});

  // Both lines arrive as Info whatever their own level, and the parts of a list are joined without
  // a separator.
  EXPECT_THAT(Logged(LogType::Info), ElementsAre("[DARBI] loud", "[DARBI] ab5"));
}

TEST_F(LogXManagerTest, ComplainsFromTheTwoHundredthExceptionSinceInit) {
  const auto raise = [](int count) {
    for (int i = 0; i < count; ++i) Log::Exception(Error("oops"));
  };
  LogXManager::Init();
  raise(150);
  LogXManager::UnInit();
  // Exceptions after UnInit are not counted, and the 150 before it are forgotten by the next Init.
  raise(300);
  LogXManager::Init();
  // A second Init must not listen twice: 199 exceptions would then count as 398 and trigger the
  // complaint.
  LogXManager::Init();
  Log::Warning("not an exception");
  raise(199);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());

  // These are the 200th and the 201st, and each one complains.
  raise(2);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Too many Exception,ignore send", "Too many Exception,ignore send"));
}

class LogXManagerScriptTest : public ScriptTest {
 protected:
  LogXManagerScriptTest() { RegisterLogServices(); }
};

TEST_F(LogXManagerScriptTest, ScriptsWriteOneTextOrAnyNumberOfValues) {
  RunLua(R"(
    Log = Assets.Script.ClientLog.LogXManager
    Log.LogLevel = 2
    Log.Log(1, "quiet")
    Log.Log(2, "loud")
    Log.Log(3, "too", "early")
    Log.Init()
    Log.Log(1, "still", nil, "quiet")
    Log.Log(3, "a", nil, 5)
    Log.Log(4, {"b", false, 2.5})
    Log.Log(2, 7)
  )");
  // A nil is written as "null" and false as "False", and a table is spread into its values like
  // separate arguments.
  EXPECT_THAT(Logged(LogType::Info), ElementsAre("[DARBI] loud", "[DARBI] anull5", "[DARBI] bFalse2.5", "[DARBI] 7"));
}

}  // namespace
}  // namespace darbi::test

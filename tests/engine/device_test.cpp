#include "engine/device/device.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"
#include "engine/device/android_platform.h"
#include "engine/device/facilities.h"
#include "engine/device/input.h"
#include "engine/device/java_bridge.h"
#include "engine/device/key_value_store.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using DeviceTest = EngineTest;

/// "finger:phase@x" for each touch.
std::string DescribeTouches() {
  // The order must match the values of the touch phase, which is cast straight to an index here.
  constexpr std::array kPhases{"began", "moved", "still", "ended", "cancelled"};
  std::string text;
  for (const Touch& touch : Input::Touches()) {
    text += fmt::format("{}:{}@{} ", touch.fingerId, kPhases[static_cast<size_t>(touch.phase)], touch.position.x);
  }
  return text;
}

// Keeps what it hears in order of arrival, pauses included. OnMessage returns false for a name it
// does not know, and the engine then logs a warning.
class Receiver : public Component {
 public:
  bool OnMessage(std::string_view name, std::string_view text) override {
    if (name == "Hear") heard.emplace_back(text);
    return name == "Hear";
  }
  void OnPause(bool paused) override { heard.emplace_back(paused ? "paused" : "resumed"); }
  void OnDestroy() override { KeyValueStore::SetInt("farewell", 1); }

  std::vector<std::string> heard;
};

// Finger 0 goes down, moves, lifts and goes down again before one frame has run. A frame shows one
// phase for each finger, so the rest waits: began at 1, then ended at 3 with the move to 2 folded
// in, then began at 4. By then it has left the list and joined it again, behind finger 1.
TEST_F(DeviceTest, NoPhaseOfATouchIsLostHoweverQuickItIs) {
  // Finger 7 is not down, so its move makes no touch.
  Input::InjectTouchMove({9, 0}, 7);
  Input::InjectTouchDown({1, 0});
  Input::InjectTouchMove({2, 0});
  Input::InjectTouchUp({3, 0});
  Input::InjectTouchDown({4, 0});
  Input::InjectTouchDown({5, 0}, 1);
  for (const char* expected : {"", "0:began@1 1:began@5 ", "0:ended@3 1:still@5 ", "1:still@5 0:began@4 "}) {
    EXPECT_EQ(DescribeTouches(), expected);
    RunFrames();
  }
  Input::InjectTouchCancel(1);
  Input::InjectTouchMove({6, 0});
  RunFrames();
  EXPECT_EQ(DescribeTouches(), "1:cancelled@5 0:moved@6 ");
  // Finger 0 went from x 4 to x 6.
  EXPECT_EQ(Input::Touches()[1].delta, Vec2(2, 0));
}

TEST_F(DeviceTest, AKeyIsPressedForOneFrameWhetherOrNotAnyoneLooks) {
  Input::InjectKey(KeyCode::A, true);
  RunFrames();
  EXPECT_TRUE(Input::WasKeyPressed(KeyCode::A));
  Input::InjectKey(KeyCode::E, true);
  // The press of E belongs to the first of these two frames, so the second sees the key only as
  // held.
  RunFrames(2);
  EXPECT_FALSE(Input::WasKeyPressed(KeyCode::E));
  EXPECT_TRUE(Input::IsKeyHeld(KeyCode::E));
  EXPECT_EQ(Input::Axis("Horizontal"), -1);

  Input::InjectKey(KeyCode::A, false);
  Input::InjectAxis("Vertical", 0.5f);
  RunFrames();
  EXPECT_TRUE(Input::WasKeyReleased(KeyCode::A));
  EXPECT_EQ(Input::Axis("Horizontal"), 0);
  EXPECT_EQ(Input::Axis("Vertical"), 0.5f);
}

TEST_F(DeviceTest, StoredValuesAreWrittenAtPauseAndAtQuit) {
  KeyValueStore::SetText("name", "\"勇者\"\n");
  KeyValueStore::SetInt("gone", 1);
  engine->SetPaused(true);
  EXPECT_THAT(Files::Read(settings.dataFolder / "key_values.json"), HasSubstr("gone"));
  KeyValueStore::Remove("gone");
  // Its OnDestroy writes to the store during the restart, so the last save has to come after the
  // objects are destroyed.
  SceneObject::Create("Last")->AddComponent<Receiver>();
  Restart();
  EXPECT_EQ(KeyValueStore::GetText("name"), "\"勇者\"\n");
  // A text asked for as a number gives the caller's default, not an error.
  EXPECT_EQ(KeyValueStore::GetInt("name", -1), -1);
  EXPECT_EQ(KeyValueStore::GetInt("farewell"), 1);
  EXPECT_FALSE(KeyValueStore::Has("gone"));
}

TEST_F(DeviceTest, ADamagedStoreIsSetAsideAndNotOverwritten) {
  Files::Write(settings.dataFolder / "key_values.json", "{\"a\":");
  KeyValueStore::SetInt("b", 2);
  KeyValueStore::Save();
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("starts empty")));
  EXPECT_EQ(Files::Read(settings.dataFolder / "key_values.json.damaged"), "{\"a\":");
}

TEST_F(DeviceTest, AStoreThatCrashesInMidWriteKeepsItsLastWholeFile) {
  KeyValueStore::SetText("note", "before");
  KeyValueStore::Save();
  // The system kills a process that writes past its file size limit, here halfway through the new file.
  const std::string large(1 << 20, 'x');
  // The child process changes its own copy of the store, so the large note never reaches this
  // process.
  const pid_t saver = fork();
  ASSERT_NE(saver, -1);
  if (saver == 0) {
    const rlimit limit{large.size() / 2, large.size() / 2};
    setrlimit(RLIMIT_FSIZE, &limit);
    KeyValueStore::SetText("note", large);
    KeyValueStore::Save();
    // Leaves without the exit handlers and remaining tests inherited from the parent. A child that
    // gets here ends normally, which the check for the signal rejects.
    _exit(0);
  }
  int status = 0;
  waitpid(saver, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

  Restart();
  EXPECT_EQ(KeyValueStore::GetText("note"), "before");
  // What the broken save left behind must neither hinder the next save nor be logged as damage.
  KeyValueStore::SetText("note", "after");
  KeyValueStore::Save();
  Restart();
  EXPECT_EQ(KeyValueStore::GetText("note"), "after");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());
}

TEST_F(DeviceTest, JavaCallsAreAnsweredFromTheTableAndMessagesComeInTheNextFrame) {
  const auto receiver = SceneObject::Create("Ear")->AddComponent<Receiver>();
  Java::Define("a.B", "echo", [](const Java::Arguments& arguments) {
    Device::PostMessage("Ear", "Hear", arguments[0].AsText());
    Device::PostMessage("Ear", "Unknown", "");
    return arguments[1];
  });
  EXPECT_EQ(Java::CallInt("a.B", "echo", {"hello", 7}), 7);
  EXPECT_THAT(Device::TakeRecordedCalls(), ElementsAre(R"(a.B.echo("hello",7))"));
  EXPECT_EQ(Java::CallText("android.os.Environment", "getExternalStorageState"), "mounted");
  Device::Facts().sharedStorage.reset();
  // The answer follows the device facts at the time of the call: without shared storage it is no
  // longer mounted.
  EXPECT_EQ(Java::CallText("android.os.Environment", "getExternalStorageState"), "removed");
  Java::Call(AndroidPlatform::kExpansionPluginClass, "resumeGameActivity");
  EXPECT_THAT(receiver->heard, ElementsAre());
  RunFrames();
  EXPECT_THAT(receiver->heard, ElementsAre("hello", "resumed"));
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("Unknown")));

  EXPECT_THAT([] { Java::Call("a.B", "absent"); }, RaisesError("no method a.B.absent"));
  // The method returns the number 7 here, which is no text, so the error names the call.
  EXPECT_THAT([] { Java::CallText("a.B", "echo", {"", 7}); }, RaisesError("a.B.echo"));
}

TEST_F(DeviceTest, ASignInThatIsRetriedFromItsAnswerTakesAFrameEachTime) {
  const Tracked owner;
  int answers = 0;
  // The callback captures itself by reference and must outlive the sign-ins. Each refusal asks
  // again from inside the answer; if that were answered at once, it would recurse without end
  // instead of giving three answers in three frames.
  Social::OnResult retry = [&](bool success) {
    ++answers;
    if (!success) Social::SignIn(owner, retry);
  };
  Social::SignIn(owner, retry);
  RunFrames(3);
  EXPECT_EQ(answers, 3);
  Social::Scripted().acceptsSignIn = true;
  RunFrames(2);
  EXPECT_TRUE(Social::IsSignedIn());
}

}  // namespace
}  // namespace darbi::test

/*
 * Pins down in which frame each kind of wait ends, what stops a routine and how much memory
 * routines take. Runner supplies small coroutines that note their progress with the frame number,
 * and the tests compare those notes after a number of frames. The virtual clock moves 1/60 of a
 * second per frame, so waits turn into exact frame counts. A routine is driven by StartRoutine and
 * the frames, or by hand through Step.
 */
#include "engine/base/blocks.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

/// Its routines note "<what>@<frame>".
class Runner : public Component {
 public:
  explicit Runner(std::vector<std::string>& notes) : _notes(notes) {}

  void Note(const std::string& what) { _notes.push_back(what + "@" + std::to_string(Time::FrameCount())); }

  Routine EveryWait(std::shared_ptr<Operation> operation) {
    Note("first");
    co_await EndOfFrame();
    Note("end");
    co_await WaitSeconds(0);
    Note("zero");
    co_await After(0.5f, "nested");
    Note("outer");
    co_await StartRoutine(After(0.05f, "beside"));
    co_await operation;
    Note("done");
  }

  Routine After(float seconds, std::string what) {
    // Runs when the coroutine's locals are destroyed, at its normal end or when it is stopped
    // halfway, so Left shows that a stopped routine was really cleaned up.
    const ScopeExit left([this, what] { _left += what; });
    co_await WaitSeconds(seconds);
    Note(what);
  }

  Routine AfterReal(float seconds) {
    co_await WaitRealSeconds(seconds);
    Note("real");
    co_await NextFrame();
    Note("frame");
  }

  Routine Do(std::function<void()> action) {
    // Waiting first means that the action runs in a step made by a frame, not inside StartRoutine.
    // "survived" appears only if the routine lives past one more wait.
    co_await NextFrame();
    action();
    Note("went on");
    co_await NextFrame();
    Note("survived");
  }

  /// Starts `count` routines of its own from inside its first step, then waits a frame.
  Routine Spawn(int count) {
    for (int i = 0; i < count; ++i) StartRoutine(After(0, "child"));
    Note("spawned");
    co_await NextFrame();
    Note("parent");
  }

  // A routine that runs to its end adds exactly 2, one on each side of the wait. The counter is
  // held by reference and must outlive the routine.
  static Routine Count(int& count) {
    ++count;
    co_await NextFrame();
    ++count;
  }

  // Taking the inner routine by value keeps it alive while it is awaited. "outer" is noted only
  // when the inner one ends normally.
  Routine Around(Routine inner) {
    co_await inner;
    Note("outer");
  }

  const std::string& Left() const { return _left; }

 private:
  std::vector<std::string>& _notes;
  std::string _left;
};

class RoutineTest : public EngineTest {
 protected:
  Runner& NewRunner() {
    return *SceneObject::Create("runner")->AddComponent(std::make_unique<Runner>(notes)).As<Runner>();
  }

  std::vector<std::string> notes;
  // Must stay below the notes, because NewRunner hands them to the component while this member is
  // initialized.
  Runner& runner = NewRunner();
};

TEST_F(RoutineTest, EachWaitEndsInItsFrame) {
  const auto operation = std::make_shared<Operation>();
  // A disabled component still starts and continues its routines.
  runner.SetEnabled(false);
  runner.StartRoutine(runner.EveryWait(operation));
  RunFrames(40);
  operation->Finish();
  RunFrames();
  // The first step runs inside StartRoutine, in frame 0. A wait of 0 seconds takes one frame, 0.5
  // seconds take 30 (2 to 32) and 0.05 take 3 (32 to 35). An awaited routine's end is noticed in
  // the same frame. The operation finishes after frame 40, so its wait ends in 41.
  EXPECT_THAT(notes, ElementsAre("first@0", "end@1", "zero@2", "nested@32", "outer@32", "beside@35", "done@41"));
}

TEST_F(RoutineTest, AtTimeScaleZeroOnlyGameTimeStandsStill) {
  const ClockTime clockBefore = Time::LocalClock();
  Time::SetScale(0);
  runner.StartRoutine(runner.After(0.1f, "scaled"));
  runner.StartRoutine(runner.AfterReal(0.1f));
  runner.ScheduleCall("call", 0.1f, [&] { runner.Note("call"); });
  RunFrames(60);
  EXPECT_EQ(Time::Now(), 0);
  EXPECT_EQ(Time::LocalClock() - clockBefore, std::chrono::seconds(1));
  Time::SetScale(2);
  RunFrames(10);
  // The real wait of 0.1 seconds ends in frame 6 although game time stands still. At scale 2 a
  // frame brings 2/60 of a second, so the scaled waits need three frames after the 60th. The timed
  // call comes before the routine, though it was set up after it.
  EXPECT_THAT(notes, ElementsAre("real@6", "frame@7", "call@63", "scaled@63"));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfGoesOnToItsNextWait) {
  const std::function<void(Runner&)> ways[] = {
      [](Runner& self) { self.StopAllRoutines(); },
      [](Runner& self) { self.Object().SetActive(false); },
      [](Runner& self) { DestroyNow(self.Object()); },
  };
  for (const auto& stop : ways) {
    Runner& self = NewRunner();
    // The routine stops itself in the middle of a step. That step runs on to "went on", but
    // neither "survived" nor "outer" may follow, and "second", due later in the same frame, must
    // not run either.
    const Routine routine = self.StartRoutine(self.Around(self.Do([&] { stop(self); })));
    self.StartRoutine(self.After(0, "second"));
    RunFrames(3);
    EXPECT_TRUE(routine.IsDone());
    // Emptying the notes readies them for the next way. The frame number is left out, as it grows
    // by 3 with each pass.
    EXPECT_THAT(std::exchange(notes, {}), ElementsAre(::testing::StartsWith("went on")));
  }
}

TEST_F(RoutineTest, PoolingEndsRoutinesAtOnceButNotTimedCalls) {
  const auto holder = SceneObject::Create("holder");
  holder->SetActive(false);
  runner.StartRoutine(runner.After(0.1f, "routine"));
  runner.ScheduleCall("kept", 0.1f, [&] { runner.Note("kept"); });
  runner.ScheduleCall("cancelled", 0.1f, [&] { runner.Note("cancelled"); });
  // Moving under an inactive parent makes the object inactive. Its routine ends inside this call,
  // as Left shows before another frame runs.
  runner.Object().SetParent(holder);
  EXPECT_EQ(runner.Left(), "routine");
  // On an inactive object StartRoutine returns an empty routine instead of one that waits.
  EXPECT_FALSE(runner.StartRoutine(runner.After(0, "late")));
  runner.CancelCall("cancelled");
  EXPECT_TRUE(runner.IsCallScheduled("kept"));
  RunFrames(10);
  EXPECT_FALSE(runner.IsCallScheduled("kept"));
  // The timed call still comes after 0.1 seconds, or 6 frames, on the inactive object.
  EXPECT_THAT(notes, ElementsAre("kept@6"));
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndThoseAroundIt) {
  // The error passes from the inner routine to the one awaiting it, so neither notes anything; the
  // unrelated routine goes on.
  runner.StartRoutine(runner.Around(runner.Do([] { Fail("broken"); })));
  runner.StartRoutine(runner.After(0, "other"));
  RunFrames(3);
  EXPECT_THAT(notes, ElementsAre("other@1"));
  EXPECT_THAT(TakeFailures(), ElementsAre("broken"));
}

TEST_F(RoutineTest, ARoutineSteppedByHandIgnoresWaitsAndEndsWithItsOwner) {
  // Neither is started, so no frame moves them on. The first Step runs to the wait and returns
  // true; the second ignores the 100 seconds, runs to the end and returns false.
  const Routine quick = runner.After(100, "by hand"), orphan = runner.AfterReal(0);
  EXPECT_TRUE(quick.Step());
  EXPECT_FALSE(quick.Step());
  DestroyNow(runner);
  RunFrames();
  // Its owner is gone, so the step reports the end without running any of the body.
  EXPECT_FALSE(orphan.Step());
  EXPECT_THAT(notes, ElementsAre("by hand@0"));
}

// A fight starts and ends routines by the hundred every second.
TEST_F(RoutineTest, RoutinesReuseTheMemoryOfThoseThatEnded) {
  int steps = 0;
  const auto runEight = [&] {
    std::array<Routine, 8> routines;
    for (Routine& routine : routines) routine = Runner::Count(steps);
    for (const Routine& routine : routines) {
      while (routine.Step()) {
      }
    }
  };
  // The first round may allocate. Its routines are gone when it returns, and the second round must
  // manage with the memory they gave back.
  runEight();
  const int64_t before = AllocationsSoFar();
  runEight();
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  // Two rounds of 8 routines with 2 counts each.
  EXPECT_EQ(steps, 32);
}

// The runner's list moves as a step starts hundreds of others; the step goes on and each child runs once.
TEST_F(RoutineTest, ARoutineThatStartsManyOthersInItsStepGoesOnAndEachRunsOnce) {
  runner.StartRoutine(runner.Spawn(300));
  RunFrames(3);
  EXPECT_EQ(std::ranges::count(notes, "spawned@0"), 1);
  EXPECT_EQ(std::ranges::count(notes, "parent@1"), 1);
  EXPECT_EQ(std::ranges::count_if(notes, [](const std::string& note) { return note.starts_with("child@"); }), 300);
  // 300 children, "spawned" and "parent"; a child that ran twice or got lost would change the
  // total.
  EXPECT_EQ(notes.size(), 302u);
}

// Hundreds of routines alive at once take their memory a slab at a time, not one block each.
TEST_F(RoutineTest, ManyRoutinesAtOnceTakeTheirMemoryInAFewSlabs) {
  int steps = 0;
  const BlockGrowth before = ThreadBlockGrowth();
  const int64_t allocations = AllocationsSoFar();
  std::vector<Routine> routines(500);
  // The vector's own allocation is measured apart, so that the limit below is about the routines
  // alone.
  const int64_t forTheList = AllocationsSoFar() - allocations;
  for (Routine& routine : routines) routine = Runner::Count(steps);
  const BlockGrowth after = ThreadBlockGrowth();
  // Allows two allocations for each new slab. One block per routine would come to about 500 and
  // fail.
  EXPECT_LE(AllocationsSoFar() - allocations - forTheList, 2 * (after.slabs - before.slabs));
  EXPECT_LE(after.slabs - before.slabs, 6);
  for (const Routine& routine : routines) {
    while (routine.Step()) {
    }
  }
  EXPECT_EQ(steps, 1000);
}

// A fight's routines creep up to new highs now and then; a few more than ever before must not make the lists that hold
// them (the component's, the scheduler's) grow in the middle of a warm fight.
TEST_F(RoutineTest, AFewMoreRoutinesThanEverBeforeTakeNoAllocation) {
  int steps = 0;
  int expected = 0;
  const auto startAndEnd = [&](int count) {
    for (int i = 0; i < count; ++i) runner.StartRoutine(Runner::Count(steps));
    // Two frames are enough for every routine to end, so each call begins with none left from the
    // one before.
    RunFrames(2);
    // The helper decides how often and with what counts this is called, so the expected total is
    // added up here.
    expected += 2 * count;
  };
  EXPECT_THAT(AllocationsJustPastEachHigh({64, 256, 512, 1024}, startAndEnd), Each(0));
  EXPECT_EQ(steps, expected);
}

TEST_F(RoutineTest, TheRealClockKeepsToTheFrameRate) {
  settings.virtualClock = false;
  Restart();
  Application::SetTargetFrameRate(100);
  RunFrames(3);
  // Only lower limits are checked, because a busy machine may make frames longer. At 100 frames a
  // second three take at least 0.03 seconds; the 0.0099 below leaves room for rounding.
  EXPECT_GE(Time::RealNow(), 0.03f);
  EXPECT_GE(Time::UnscaledDelta(), 0.0099f);
}

}  // namespace
}  // namespace darbi::test

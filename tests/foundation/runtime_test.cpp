/*
 * Drives coroutines, timed calls and the wait pool frame by frame and checks in which frame things
 * happen. `Waits` and `note` write the current frame number into `frames`, so one list shows both
 * the timing and the order. Waits in seconds follow scaled game time: a frame lasts 1/60 s, or
 * 1/30 s at scale 2.
 */
#include "foundation/runtime/coroutine_mgr.h"
#include "foundation/runtime/singleton.h"
#include "foundation/runtime/tick_waits.h"
#include "foundation/runtime/union_mono_mgr.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

struct Service : Singleton<Service> {
  void Update() override { ++updates; }
  int updates = 0;
};

class HubTest : public EngineTest {
 protected:
  void Note() { frames.push_back(Time::FrameCount()); }

  // Run by CoroutineMgr, the notes fall in frames 1, 4 and 5, then after 0.49 s. A wait of 0
  // frames still costs one frame.
  Routine Waits() {
    Note();
    co_await QVWaitForFrames(3);
    Note();
    co_await QVWaitForFrames(0);
    Note();
    co_await QVWaitForSeconds(0.49f);
    Note();
  }

  // The `co_return` makes this a coroutine; without it the body would be that of a plain function.
  static Routine Raise() {
    Fail("step");
    co_return;
  }

  std::vector<int64_t> frames;
  const std::function<void()> note = [this] { Note(); };
};

TEST_F(HubTest, TheRunnerHonoursTickWaitsAndLeavesTheHubWhenDone) {
  Time::SetScale(2);
  CoroutineMgr::Instance().Run(Waits(), note);
  RunFrames(20);
  // 0.49 s takes 15 frames of 1/30 s, so frame 5 leads to frame 20. The second 20 is the
  // completion callback, run in the same frame.
  EXPECT_THAT(frames, ElementsAre(1, 4, 5, 20, 20));
  EXPECT_TRUE(UnionMonoMgr::Instance().OnUpdate.IsEmpty());

  CoroutineMgr::Instance().Run(Waits(), note);
  RunFrames();
  CoroutineMgr::Instance().StopAll();
  RunFrames(30);
  // One note from the frame before StopAll joins the five; neither the later steps nor the
  // callback follow.
  EXPECT_EQ(frames.size(), 6);
}

TEST_F(HubTest, TheSecondsPoolHandsBackTheLastReturnedWaitWithItsNewSeconds) {
  RunFrames();  // A frame of 1/60 s for the ticks below.
  auto first = QVWaitForSeconds::CreateQVWaitForSeconds(5);
  auto second = QVWaitForSeconds::CreateQVWaitForSeconds(5);
  ASSERT_NE(first, second);
  // The addresses are kept because Destroy takes over the owning pointers; they are compared, not
  // dereferenced.
  const QVWaitForSeconds* const firstObject = first.get();
  const QVWaitForSeconds* const secondObject = second.get();
  QVWaitForSeconds::Destroy(std::move(second));
  QVWaitForSeconds::Destroy(std::move(first));

  // The last one returned comes out first. Its new 0.01 s passes within one tick of 1/60 s, while
  // 0.02 s needs two.
  auto again = QVWaitForSeconds::CreateQVWaitForSeconds(0.01f);
  EXPECT_EQ(again.get(), firstObject);
  EXPECT_TRUE(again->Tick());
  auto next = QVWaitForSeconds::CreateQVWaitForSeconds(0.02f);
  EXPECT_EQ(next.get(), secondObject);
  EXPECT_FALSE(next->Tick());
  EXPECT_TRUE(next->Tick());
  EXPECT_NE(QVWaitForSeconds::CreateQVWaitForSeconds(1).get(), nullptr);
}

TEST_F(HubTest, ASingletonStepsItsRoutinesEveryFrameWhateverTheyWaitFor) {
  Service::Instance().StartCoroutine(Waits());
  RunFrames(4);
  EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4));
  EXPECT_FALSE(Service::Instance().IsOnHub());
}

TEST_F(HubTest, TimedCallsCountGameTimeAndKeepTheSingletonOnTheHub) {
  Service& service = Service::Instance();
  Time::SetScale(2);
  service.SetNeedUpdate(true);
  service.Invoke("now", note, 0);
  service.Invoke("later", note, 0.49f);
  // Both calls share a name, and a single CancelInvoke removes the two.
  for (int i = 0; i < 2; ++i) service.Invoke("never", note, 0.1f);
  service.CancelInvoke("never");
  RunFrames(2);
  service.SetNeedUpdate(false);
  EXPECT_TRUE(service.IsOnHub());
  RunFrames(20);
  // The first frame counts towards the delay, so 15 frames of 1/30 s end in frame 15.
  EXPECT_THAT(frames, ElementsAre(1, 15));
  EXPECT_EQ(service.updates, 2);
  EXPECT_FALSE(service.IsOnHub());
}

TEST_F(HubTest, WhatRaisesIsLoggedOnceAndStarvesNobody) {
  Service::Instance().Invoke(
      "bad", [] { Fail("call"); }, 0);
  CoroutineMgr::Instance().Run(Raise(), note);
  CoroutineMgr::Instance().Run(Waits(), [] { Fail("callback"); });
  RunFrames(60);
  EXPECT_THAT(TakeFailures(), ElementsAre("call", "step", "callback"));
  // Frame 1 appears once, so the callback of the failed routine did not run. At normal speed 0.49
  // s takes 30 frames, from 5 to 35.
  EXPECT_THAT(frames, ElementsAre(1, 4, 5, 35));
}

TEST_F(HubTest, ASingletonMayBeDestroyedFromItsOwnCall) {
  Service::Instance().Initialized();
  EXPECT_TRUE(Service::HasInstance());
  Service::Instance().Invoke("end", Service::Destroy, 0);
  // Due in the same frame as "end", but queued behind it, so the destruction discards it.
  Service::Instance().Invoke("dropped", note, 0);
  RunFrames(2);
  EXPECT_TRUE(Service::IsNull());
  EXPECT_FALSE(Service::Instance().IsInit());
  EXPECT_TRUE(frames.empty());
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Singleton Must implement OnDestroy"));
}

}  // namespace
}  // namespace darbi::test

/*
 * Tests the two jobs of ArbosEventMgr: events with time left, which Update counts down by a frame,
 * and a weighted draw of ids, which each SetRandom makes anew.
 */
#include "units/ai/arbos_event_mgr.h"

#include "engine/math/random.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using SceneEventsTest = EngineTest;

TEST_F(SceneEventsTest, ATimedEventEndsOnlyBelowZero) {
  ArbosEventMgr& events = ArbosEventMgr::Inst();
  RunFrames();
  events.AddEvent(1, 0);
  events.AddEvent(2, 9);
  // Adding 2 again replaces its 9 seconds, so one Update brings it to exactly 0 and it still
  // counts.
  events.AddEvent(2, Time::Delta());
  events.Update();
  EXPECT_EQ(events.GetEventTime(1), -1);
  EXPECT_EQ(events.GetEventTime(2), 0);
  events.Update();
  EXPECT_FALSE(events.IsHasEvent(2));
}

TEST_F(SceneEventsTest, DrawsIncludeTheRunningSumAndAreNotPutBack) {
  const auto draw = [](int num, const std::vector<int>& weights) {
    ArbosEventMgr::Inst().SetRandom(num, {7, 8, 9}, weights);
    std::vector drawn{0, 7, 8, 9};
    std::erase_if(drawn, [](int id) { return !ArbosEventMgr::Inst().IsHasRandomEvent(id); });
    return drawn;
  };
  EXPECT_EQ(draw(1, {0, 0, 0}), std::vector{7});
  Random::Script({5, 6, 0, 6});
  EXPECT_EQ(draw(1, {5, 5, 1}), std::vector{7});
  EXPECT_EQ(draw(1, {5, 5, 1}), std::vector{8});
  // The 0 takes 7. Weights 5 and 1 remain for 8 and 9, and 6 exceeds the first sum, 5, and meets
  // the second, 6.
  EXPECT_EQ(draw(2, {5, 5, 1}), (std::vector{7, 9}));
  EXPECT_EQ(draw(5, {5, 5, 1}), (std::vector{0, 7, 8, 9}));
  EXPECT_THAT(Logged(LogType::Error), ::testing::ElementsAre("错误!"));
}

}  // namespace
}  // namespace darbi::test

/*
 * Starts tweens on one owner, steps simulated frames and checks the values they set, when they
 * complete and what ends them early. Starting a tween sets nothing by itself: steps and
 * completions happen while frames run. Further tests count allocations under load and sample the
 * Perlin noise.
 */
#include "engine/scene/scene_object.h"
#include "engine/tweens/tween.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

class TweenTest : public EngineTest {
 protected:
  Tween Start(float from, float to, float seconds) {
    return Tweens::Value(*owner, from, to, seconds, [this](float now) { value = now; }).OnComplete([this] {
      ++completions;
    });
  }

  Handle<SceneObject> owner = SceneObject::Create("Owner");
  // Lies outside the ranges that the tests tween over, so -1 still being there means that no step
  // has run.
  float value = -1;
  int completions = 0;
};

TEST_F(TweenTest, FollowsItsCurveAndEndsExactly) {
  // Shares of the way covered after a quarter of the time: InQuad gives 0.25 * 0.25 = 0.0625, so
  // the value is 100 - 99.9 * 0.0625, about 93.76. Fifteen of the second's 60 frames make the
  // quarter.
  const std::pair<Ease, float> quarterWay[] = {{Ease::Linear, 0.25f},    {Ease::InQuad, 0.0625f},
                                               {Ease::OutQuad, 0.4375f}, {Ease::InOutQuad, 0.125f},
                                               {Ease::InExpo, 0.00552f}, {Ease::OutExpo, 0.82322f}};
  for (const auto& [ease, share] : quarterWay) {
    const Tween tween = Start(100, 0.1f, 1).SetEase(ease);
    RunFrames(15);
    EXPECT_NEAR(value, 100 - 99.9f * share, 0.01f);
    RunFrames(45);
    // Compared exactly: 100 + (0.1f - 100) in floats misses 0.1f by rounding, so the last step
    // must deliver the end value itself.
    EXPECT_EQ(value, 0.1f);
    EXPECT_FALSE(tween.IsRunning());
  }
  EXPECT_EQ(completions, 6);
}

TEST_F(TweenTest, OnlyUnscaledAndInstantTweensEndWhileTimeStands) {
  Time::SetScale(0);
  const Tween scaled = Start(0, 1, 0.1f);
  Start(0, 1, 0.1f).IgnoreTimeScale();
  Start(0, 1, 0);
  EXPECT_EQ(value, -1);
  RunFrames();
  // The tween of zero seconds completes although time stands; the unscaled one follows after its
  // 0.1 seconds, and the scaled one never moves.
  EXPECT_EQ(completions, 1);
  RunSeconds(1);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(scaled.IsRunning());
}

TEST_F(TweenTest, EndingEarlyNeverCompletes) {
  Start(0, 1, 0).Kill();
  Start(0, 1, 0).SetGroup(TweenGroup::Interface);
  const auto complete = [this] { ++completions; };
  Tweens::Value(*owner, 0, 1, 1, [](float) { Fail("bad step"); }).OnComplete(complete);
  // The step destroys its own owner. Neither this completion nor the tween started after it on the
  // same owner may run, which is why value stays -1.
  Tweens::Value(*owner, 0, 1, 0, [this](float) { DestroyNow(owner); }).OnComplete(complete);
  Start(0, 1, 0);
  Tweens::KillGroup(TweenGroup::Interface);
  RunFrames(3);
  EXPECT_FALSE(owner);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(completions, 0);
  EXPECT_THAT(TakeFailures(), ElementsAre("bad step"));
}

TEST_F(TweenTest, ACompletionStartsTheNextInTheNextFrame) {
  Start(0, 1, 0).OnComplete([this] { Start(1, 2, 0); });
  RunFrames();
  // A tween started by a completion must wait a frame: run at once, it would already show 2 here.
  EXPECT_EQ(value, 1);
  RunFrames();
  EXPECT_EQ(value, 2);
}

TEST_F(TweenTest, ANewGlideReplacesTheOldAndAShakeEndsWhereItBegan) {
  owner->SetLocalScale(Vec3(3));
  Tweens::Position(*owner, {100, 0, 0}, 5);
  // Replaces the glide towards x = 100, which would otherwise still be pulling after the second
  // that is run below.
  Tweens::Position(*owner, {0, 0, 0.3f}, 0.5f);
  Tweens::ShakeScale(*owner, 0.7f, {Vec3(2), 20, 90});
  RunFrames(3);
  EXPECT_NEAR(Math::Distance(owner->LocalScale(), Vec3(3)), 2, 0.01f);
  RunSeconds(1);
  EXPECT_EQ(owner->Position(), Vec3(0, 0, 0.3f));
  EXPECT_EQ(owner->LocalScale(), Vec3(3));
}

// A hero's bar starts two tweens at every hit, with an ease, a group and a completion.
TEST_F(TweenTest, StartingAndEndingTweensAllocatesNothingOnceWarm) {
  const auto startSome = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      // Each tween lasts three frames and new ones start in each frame, so starts and endings
      // overlap. Only these four count completions, hence 4 * 60 below for the 60 frames run in
      // total.
      for (int i = 0; i < 4; ++i) Start(0, 1, 0.05f).SetEase(Ease::InQuad).SetGroup(TweenGroup::Interface);
      Tweens::Colour(*owner, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, 0.05f, [this](Color colour) { value = colour.r; });
      Tweens::Position(*owner, Vec3{1, 2, 3}, 0.05f);
      RunFrames(1);
    }
  };
  EXPECT_EQ(FewestAllocations(10, startSome), 0);
  RunFrames(10);
  EXPECT_EQ(completions, 4 * 60);
  EXPECT_EQ(owner->Position(), (Vec3{1, 2, 3}));
}

// Tweens come and go by the hundred in a fight, creeping up to new highs now and then: a few more than ever before
// must not make their list grow.
TEST_F(TweenTest, AFewMoreTweensThanEverBeforeTakeNoAllocation) {
  int expected = 0;
  const auto startAndEnd = [&](int count) {
    for (int i = 0; i < count; ++i) Start(0, 1, 0.05f);
    // Five frames outlast the 0.05 seconds, so no tween of one batch is left to add to the next
    // batch's number.
    RunFrames(5);
    expected += count;
  };
  EXPECT_THAT(AllocationsJustPastEachHigh({64, 256, 512, 1024}, startAndEnd), Each(0));
  EXPECT_EQ(completions, expected);
  EXPECT_EQ(value, 1);
}

TEST(PerlinNoise, StaysBetweenZeroAndOneAndMovesSmoothlyAlongTheDiagonal) {
  // Lattice points are where the gradients sit: the noise is one half there.
  EXPECT_EQ(Math::PerlinNoise(3, 3), 0.5f);
  float lowest = 1, highest = 0, steepest = 0;
  for (int i = 0; i < 20000; ++i) {
    const float x = static_cast<float>(i) * 0.013f;
    const float here = Math::PerlinNoise(x, x);
    lowest = std::min(lowest, here);
    highest = std::max(highest, here);
    // A change below 0.01 over a distance of 0.001 keeps the slope under 10.
    steepest = std::max(steepest, std::abs(Math::PerlinNoise(x + 0.001f, x + 0.001f) - here));
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 1);
  // A shake needs swings of both signs round the middle, and no jumps.
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
  EXPECT_LT(steepest, 0.01f);
}

}  // namespace
}  // namespace darbi::test

// The fight camera's following, its zooms at a fight's end, and its shakes.
#include "engine/media/render/camera.h"

#include "arena/arena_mgr.h"
#include "engine/base/error.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "services/game_setting.h"
#include "tests/game_support/fight_test.h"
#include "ui/effects/rapid_blur.h"
#include "units/camera/camera_ctrl.h"
#include "units/camera/camera_shake_mgr.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The helpers dereference the instances without a check, so the fight has to be started before any
// of them is called; SetUp does that for every test here.
class CameraTest : public FightTest {
 protected:
  void SetUp() override { StartFight(); }

  static CameraCtrl& Ctrl() { return *CameraCtrl::Instance(); }
  static Camera& Lens() { return *Ctrl().FixedCamera(); }
  static CameraShakeMgr& Shaker() { return *CameraShakeMgr::Instance(); }
};

TEST_F(CameraTest, FollowsAFifthOfTheWayEachFrameAtItsOwnHeight) {
  Ctrl().Stretch = 2;
  const Vec3 offset = Ctrl().OffsetPos;
  LeaderHero().SetPosition({6, 0, 4});
  RunFrames();
  // The goal is read before the frame and the result after it. With a goal 10 away the camera
  // moves 2 and then 1.6, so it draws near without overshooting. Stretch widens the offset on x
  // and z only; the height stays at the plain offset.
  for (int frame = 0; frame < 3; ++frame) {
    const Vec3 from = Ctrl().Object().Position();
    const Vec3 goal = Ctrl().Target->Position() + offset * 2.0f;
    RunFrames();
    const Vec3 at = Ctrl().Object().Position();
    EXPECT_EQ(at.x, from.x + (goal.x - from.x) * 0.2f);
    EXPECT_EQ(at.z, from.z + (goal.z - from.z) * 0.2f);
    EXPECT_EQ(at.y, offset.y);
  }

  // SetPos jumps the whole way at once. The 5 given as height is ignored: y comes from the offset,
  // while x and z add the offset twice for a Stretch of 2.
  Ctrl().SetPos({1, 5, 2});
  EXPECT_EQ(Ctrl().Object().Position(), Vec3(1 + offset.x * 2, offset.y, 2 + offset.z * 2));
}

TEST_F(CameraTest, ScriptsReachTheCamera) {
  // A plain table with x, y and z has to pass for a vector. The two FightEnd calls need only run
  // without an error.
  RunLua(R"(
    local camera = CameraCtrl.Instance
    camera.Stretch = 1
    camera.FollowSpeed = 1
    camera:SetPos({x = 1, y = 0, z = 2})
    camera:SetRapidBlurEffectEnable(1)
    camera:FightEnd()
    camera:FightEnd2()
  )");
  EXPECT_EQ(Ctrl().FollowSpeed, 1);
  EXPECT_EQ(Ctrl().Object().Position(), Vec3(1, 0, 2) + Ctrl().OffsetPos);
  EXPECT_TRUE(Ctrl().RapidBlurEffect->IsEnabled());
}

TEST_F(CameraTest, TheVictoryZoomRunsOnceInSlowMotion) {
  // A speed other than 1 is set first, so that the return to 1 below is a change and not just the
  // starting value.
  ArenaMgr::SetTimeScale(2);
  Ctrl().FightEnd();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
  EXPECT_LT(Lens().FieldOfView, 46);
  // A second call during the zoom must not start it over, or the lens wouldn't be back at 60
  // within the next 2.1 seconds.
  Ctrl().FightEnd();
  RunSeconds(2.1f);
  EXPECT_EQ(Lens().FieldOfView, 60);
  EXPECT_EQ(ArenaMgr::TimeScale(), 1);
  EXPECT_EQ(Time::Scale(), 1);

  // The zoom doesn't run again even after it has ended: the lens stays at 60 where the first call
  // had it below 46 by now.
  Ctrl().FightEnd();
  RunSeconds(1);
  EXPECT_EQ(Lens().FieldOfView, 60);
}

TEST_F(CameraTest, TheGameOverZoomLogsAFailingCallback) {
  ArenaMgr::SetTimeScale(2);
  int calls = 0;
  Ctrl().GameOver1([&] {
    ++calls;
    // The callback fails on purpose: the error must be reported, yet the end of the zoom still has
    // to give the game its speed back.
    Fail("the revive offer broke");
  });
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
  RunSeconds(2.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(TakeFailures(), Contains(HasSubstr("the revive offer broke")));
  EXPECT_THAT(Logged(), Contains(HasSubstr("the revive offer broke")));
  // Unlike the victory zoom, this one leaves the lens at 46 and keeps the arena's own speed of 2;
  // only the game's time scale returns to 1.
  EXPECT_EQ(Lens().FieldOfView, 46);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(ArenaMgr::TimeScale(), 2);
}

TEST_F(CameraTest, AShakeFadesOutByGameTime) {
  constexpr float kDuration = 0.5f;
  // With these draws at 0, chance adds nothing to the sine, so the offset can be worked out below.
  Random::Script({0, 0, 0});
  Shaker().Play(static_cast<int>(ShakeType::EaseOut), static_cast<int>(NoiseType::Sin), {1, 0, 0}, {}, 1, kDuration);
  const float start = Time::Now();
  RunFrames();
  ASSERT_FALSE(Shaker().IsDone());
  const float x = Math::Clamp01((Time::Now() - start) / kDuration);
  // A quarter of a sine wave, since 1.5707964 is half of pi: halfway through the duration t is
  // about 0.71 and 0.29 of the strength is left.
  const float t = std::sin(x * 1.5707964f);
  const float offset = 1 * (1 - t) * std::sin(1 * Time::Now());
  const Mat4 pose = Lens().PoseViewMatrix();
  // The shake is added to the view matrix alone. The pose stays untouched, so following the squad
  // doesn't pick up the shake, and along y, where the strength is 0, the two agree.
  EXPECT_EQ(Lens().ViewMatrix()[3].x, pose[3].x + offset);
  EXPECT_EQ(Lens().ViewMatrix()[3].y, pose[3].y);

  // Game time: at a tenth of the speed it lasts ten times as long.
  GameSetting::SetTimeScale(0.1f);
  // A second at this speed is only 0.1 of the shake's 0.5 seconds; the half second at full speed
  // that follows takes it past the end.
  RunSeconds(1);
  EXPECT_FALSE(Shaker().IsDone());
  GameSetting::SetTimeScale(1);
  RunSeconds(0.5f);
  EXPECT_TRUE(Shaker().IsDone());
  EXPECT_EQ(Lens().ViewMatrix(), Lens().PoseViewMatrix());
}

TEST_F(CameraTest, OnlyMinusOneIsEndless) {
  const struct {
    float duration;
    bool isDone;
  } cases[] = {{0, true}, {-0.5f, true}, {-2, true}, {-1, false}};
  for (const auto& each : cases) {
    Shaker().Play(static_cast<int>(ShakeType::Constant), static_cast<int>(NoiseType::Sin), {1, 1, 1}, {}, 1,
                  each.duration);
    // Long enough to outlast a shake of any usual length, so only an endless one can still be
    // moving the view.
    RunSeconds(1.5f);
    EXPECT_EQ(Shaker().IsDone(), each.isDone) << each.duration;
    EXPECT_EQ(Lens().ViewMatrix() == Lens().PoseViewMatrix(), each.isDone) << each.duration;
    // A stop leaves an endless shake running.
    Shaker().Stop();
    RunFrames();
    EXPECT_EQ(Shaker().IsDone(), each.isDone) << each.duration;
  }
}

TEST_F(CameraTest, OnlyTheLastDelayedShakeComes) {
  Shaker().DelayShake(0.2f, 0, 1, {1, 0, 0}, {}, 1, 0.3f);
  Shaker().DelayShake(0.5f, 0, 1, {1, 0, 0}, {}, 1, 0.3f);
  // The first shake would be running now, from 0.2 to 0.5 seconds, so the second call has replaced
  // it. At 0.65 the second, due from 0.5 to 0.8, is under way.
  RunSeconds(0.35f);
  EXPECT_TRUE(Shaker().IsDone());
  RunSeconds(0.3f);
  EXPECT_FALSE(Shaker().IsDone());
  Shaker().DelayShake(0.2f, 0, 1, {1, 0, 0}, {}, 1, 0.3f);
  Shaker().Stop();
  RunSeconds(1);
  EXPECT_TRUE(Shaker().IsDone());
}

using CameraRowTest = FightTest;

TEST_F(CameraRowTest, TheSceneRowGivesTheOffsetOnlyWithThreeValues) {
  // The row has to be in place before StartFight, which is why these tests don't use CameraTest.
  // Two values are not taken as part of an offset: the whole row entry is passed over.
  SetRows("SceneConfig", R"([{"MapID": 1, "CameraOffset": [1, 2]}])");
  StartFight();
  // The map's own camera stands behind the squad.
  EXPECT_EQ(CameraCtrl::Instance()->OffsetPos, Vec3(0, 15, -11));
  SetRows("SceneConfig", R"([{"MapID": 1, "CameraOffset": [1, 2, 3], "CameraRotation": [40, 10, 0]}])");
  StartFight(1);
  EXPECT_EQ(CameraCtrl::Instance()->OffsetPos, Vec3(1, 2, 3));
  // The angles are worked back from a rotation, so they only come close to the row's 40 and 10.
  EXPECT_NEAR(CameraCtrl::Instance()->Object().EulerAngles().x, 40, 1e-3);
  EXPECT_NEAR(CameraCtrl::Instance()->Object().EulerAngles().y, 10, 1e-3);
}

}  // namespace
}  // namespace darbi::test

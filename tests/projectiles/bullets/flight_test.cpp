/*
 * Tests where bullets are after a given number of frames, what walls, targets and emitters do to
 * them, and that flying costs no allocations. Each test starts a fight, launches bullets through
 * the fixture and runs frames. A frame is a sixtieth of a second, so a speed of 6 moves a bullet
 * by 0.1 per step and the expected places can be worked out by hand.
 */
#include "arena/spawning/spawn_mgr.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect.h"
#include "tests/game_support/bullet_test.h"
#include "tests/support/allocations.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using FlightTest = BulletTest;

/// The ground ends a little before the wall at x 20.
auto IsAtTheWall(float y, float z) { return IsNear({19.6f, y, z}, 0.6f); }

// A flight list begins with follow type, path, return type, speed and distance; some paths take
// more numbers after these. "straight" flies at 6 for 30 steps, so it goes 3 along +x. "resting at
// its distance" would get 4 far in 40 steps but stops at 2. "back to where the sender stood"
// starts 5 away and covers 2.5 in 25 steps, which is halfway.
TEST_F(FlightTest, EachPathPutsTheBulletWhereItsFormulaSays) {
  StartFight();
  struct Case {
    const char* name;
    std::vector<float> flight;
    Vec3 from;
    float yaw;
    int steps;
    Vec3 expected;
  };
  // The sender stands at the origin, facing +x. The given target point is (0, 7, 16).
  LeaderHero().LookAt({1, 0, 0});
  const Case cases[] = {
      {"the frame of the launch", {0, 1, 0, 6, 10}, {0, 1, 10}, 90, 0, {0, 1, 10}},
      {"straight", {0, 1, 0, 6, 10}, {0, 1, 10}, 90, 30, {3, 1, 10}},
      {"resting at its distance", {0, 1, 0, 6, 2}, {0, 1, 10}, 90, 40, {2, 1, 10}},
      {"to a point, at its own height", {1, 1, 0, 60, 0}, {0, 1, 10}, 90, 10, {0, 1, 16}},
      {"back to where the sender stood", {0, 1, 2, 6, 99}, {3, 1, 4}, 0, 25, {1.5f, 1, 2}},
      {"backwards", {0, 1, 3, 6, 10}, {0, 1, 10}, 90, 30, {-3, 1, 10}},
      {"through the sender", {0, 1, 4, 60, 10}, {3, 1, 4}, 0, 20, {-3, 1, -4}},
      {"no motion", {0, 3, 0, 6, 10}, {0, 1, 10}, 0, 5, {0, 1, 10}},
      {"a parabola's peak", {1, 2, 0, 6, 0}, {0, 0.1f, 10}, 0, 31, {0, 4.9f, 13.1f}},
      {"a parabola's end", {1, 2, 0, 6, 0}, {0, 0.1f, 10}, 0, 65, {0, 0.1f, 16}},
      {"half a curve", {0, 4, 0, 6, 6, 0, 4, 3}, {0, 1, 10}, 0, 32, {1.5f, 1, 9.5f}},
      {"a curve's end", {0, 4, 0, 6, 6, 0, 4, 3}, {0, 1, 10}, 0, 65, {0, 1, 16}},
      {"a curve of no length", {1, 4, 0, 6, 0}, {0, 1, 10}, 0, 1, {0, 1, 16}},
      {"a zigzag on its way back", {0, 6, 0, 18, 99, 0, 6, 2}, {0, 1, 0}, 0, 11, {1.1f, 1, 1}},
      {"the same along +x", {0, 6, 0, 18, 99, 0, 6, 2}, {0, 1, 0}, 90, 11, {1, 1, -1.1f}},
      {"a pendulum at its cone's edge", {0, 5, 0, 600, 99, 0, 6, 90}, {0, 1, 0}, 0, 5, {-0.4f, 1, 0.4f}},
  };
  for (const Case& each : cases) {
    const auto bullet = Launch(each.flight, each.from, each.yaw, nullptr, {0, 7, 16});
    // With 0 steps only the frame of the launch runs, so the first case checks that the bullet has
    // not moved yet.
    RunSteps(each.steps);
    EXPECT_THAT(bullet->Position(), IsNear(each.expected, 0.01f)) << each.name;
  }
}

TEST_F(FlightTest, WallsCutEveryPathButWaterDoesNot) {
  StartFight();
  // Without the wall it would end at x 30. In 40 steps each of these has time to go well past x
  // 20.
  const auto straight = Launch({0, 1, 0, 60, 15}, {15, 1, 0}, 90);
  const auto zigzag = Launch({0, 6, 0, 0, 99, 0, 30, 99}, {15, 1, 0}, 90);
  const auto curve = Launch({0, 4, 0, 30, 15}, {15, 1, 0}, 90);
  // Flies from x -15 to -30, across the pond at -24 to -20, and has to arrive in full.
  const auto overThePond = Launch({0, 1, 0, 60, 15}, {-15, 1, 0}, 270);
  RunSteps(40);
  EXPECT_THAT(straight->Position(), IsAtTheWall(1, 0));
  EXPECT_THAT(zigzag->Position(), IsAtTheWall(1, 0));
  EXPECT_THAT(curve->Position(), IsAtTheWall(1, 0));
  EXPECT_THAT(overThePond->Position(), IsNear({-30, 1, 0}));
}

TEST_F(FlightTest, ThroughWallHoldsForAllButTheCurve) {
  SetBullet(R"({"ThroughWall": 1})");
  StartFight();
  const auto straight = Launch({0, 1, 0, 60, 15}, {15, 1, 0}, 90);
  const auto curve = Launch({0, 4, 0, 30, 15}, {15, 1, 0}, 90);
  RunSteps(40);
  EXPECT_THAT(straight->Position(), IsNear({30, 1, 0}));
  // The curve stops at the wall even with "ThroughWall" set.
  EXPECT_THAT(curve->Position(), IsAtTheWall(1, 0));
}

TEST_F(FlightTest, HomingFollowsTheTargetAndLeavesItsEffectOnlyOnAMiss) {
  SetBullet(R"({"maxNumber": 1, "destroyEffect": 901})");
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 10});
  // Launched facing away from the monster, yet it moves toward it from the first step: ten steps
  // of 0.2 bring it to z 2.
  const auto hit = Launch({2, 1, 0, 12, 0}, {0, 1, 0}, 180, monster);
  RunSteps(10);
  EXPECT_THAT(hit->Position(), IsNear({0, 1, 2}, 0.01f));
  monster.SetPosition({5, 0, 2});
  RunFrames(10);
  // The target now stands at the same z, so ten more frames go purely along x. The height stays
  // that of the launch.
  EXPECT_THAT(hit->Position(), IsNear({2, 1, 2}, 0.01f));
  ASSERT_TRUE(RunUntil([&] { return !hit; }, 1));
  // One hit takes a tenth of 500. With "maxNumber" 1 it also ends the bullet, and that end leaves
  // no effect.
  EXPECT_EQ(monster.Hp(), 450);
  EXPECT_THAT(EffectPlaces(901), ElementsAre());

  // Behind the wall at x 20 to 21, so the bullet ends at the wall and its effect shows there.
  monster.SetPosition({25, 0, 0});
  const auto miss = Launch({2, 1, 0, 12, 0}, {15, 1, 0}, 0, monster);
  ASSERT_TRUE(RunUntil([&] { return !miss; }, 1));
  EXPECT_THAT(EffectPlaces(901), ElementsAre(::testing::Truly([](Vec3 at) { return at.x > 19 && at.x < 20.2f; })));
}

TEST_F(FlightTest, HomingEndsAfterItsTimeOrAtTheSender) {
  SetBullet(R"({"ThroughWall": 1})");
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 20});
  // The last number limits the homing to 0.11 seconds. The bullet has turned to +z by then and
  // keeps that course when the monster moves to +x.
  const auto tired = Launch({2, 1, 0, 6, 0, 0.11f}, {0, 1, 0}, 90, monster);
  // Return type 1 brings it back to the sender, 2 away. At 0.1 per step that takes 20 steps, so it
  // is still there after 10 and gone after 21.
  const auto boomerang = Launch({0, 1, 1, 6, 0}, {2, 1, 0}, 90, monster);
  RunSteps(10);
  EXPECT_TRUE(boomerang);
  monster.SetPosition({10, 0, 0});
  RunFrames(11);
  // Twenty-one steps give 20 times 0.1.
  EXPECT_THAT(tired->Position(), IsNear({0, 1, 2}, 0.01f)) << "the step that ends the homing does not move it";
  EXPECT_FALSE(boomerang);
}

TEST_F(FlightTest, ABoundBulletStaysWhereItsEmitterEndedAndIgnoresItsNextUse) {
  StartFight();
  EmitterCtrl& emitter = StartEmitter(LeaderHero(), {1, 0, 1});
  BaseBullet& bullet = BulletMgr::Instance().CreateBullet();
  // The 1 binds the bullet to its emitter, whose moves and turns it then follows; Stand passes 0.
  bullet.InitFixedPosData(kBullet, 1, LeaderHero(), nullptr, emitter, {});
  emitter.gameObject->SetPosition({2, 0, 3});
  emitter.gameObject->SetEulerAngles({0, 90, 0});
  RunSteps(1);
  EXPECT_THAT(bullet.Forward(), IsNear({1, 0, 0}));

  emitter.Destroy();
  // Makes sure that the new emitter is the same object used again. With a different one the check
  // below would prove nothing.
  ASSERT_EQ(&StartEmitter(LeaderHero(), {9, 0, 9}), &emitter);
  RunFrames(2);
  EXPECT_THAT(bullet.Position(), IsNear({2, 0, 3}));
}

TEST_F(FlightTest, BulletsInFlightAllocateNothing) {
  SetBullet(R"({"ThroughWall": 1, "timeLen": 60, "Params": [1, 0.01, 9, 60]})");
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 35});
  // A wall of the other side that the bullets do not reach, so that it tests them all every frame.
  Effect& wall = *SpawnMgr::Instance()->SpawnEffect(901, nullptr);
  wall.gameObject->SetPosition({-35, 0, -35});
  // Made before the first count, so that the wall's own cost is in both numbers and only the
  // bullets make a difference.
  WindWallMgr::Instance().CreateWindWall(monster, wall, {1, 1, 1}, 0, false, false);
  // The first frames after a launch may make what is made once, on first use; they settle before the stretches.
  const auto fewestInTenFrames = [&] { return FewestAllocations(10, [&](int frames) { RunFrames(frames); }); };
  const int64_t withoutBullets = fewestInTenFrames();

  // Straight, to a point, homing, a parabola, a curve, a pendulum, a zigzag, all growing; and one that stands.
  const std::vector<std::vector<float>> flights = {
      {0, 1, 0, 0.1f, 99},          {1, 1, 0, 0.1f, 0},          {2, 1, 0, 0.1f, 0},
      {1, 2, 0, 0.1f, 0},           {0, 4, 0, 0.1f, 9, 0, 4, 3}, {0, 5, 0, 1, 99, 0, 0.1f, 30},
      {0, 6, 0, 1, 99, 0, 0.1f, 2},
  };
  // Holds a handle on each bullet, so the check at the end can tell whether one has ended in the
  // meantime.
  std::vector<OneLife<BaseBullet>> bullets;
  for (const auto& flight : flights) bullets.push_back(Launch(flight, {0, 1, 5}, 0, monster, {0, 0, 15}));
  bullets.push_back(Stand(LeaderHero(), {5, 0, 5}));
  const int64_t withBullets = fewestInTenFrames();

  // A bullet that had ended would cost nothing, and the comparison would then pass without testing
  // its flight.
  for (const auto& bullet : bullets) EXPECT_TRUE(bullet) << "the bullets are still in flight";
  EXPECT_EQ(withBullets, withoutBullets);
}

}  // namespace
}  // namespace darbi::test

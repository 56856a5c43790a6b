/*
 * Checks the vector, rotation and random helpers against known values, edge cases and slower
 * equivalents. The yaw test compares a short conversion with the full one bit for bit, over chosen
 * odd values and draws from a fixed seed, so that its inputs repeat from run to run. The tests of
 * the random source use the engine fixture because they restart the engine with its settings,
 * while the pure math tests need none.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>

#include "engine/math/random.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using RandomTest = EngineTest;

TEST(Math, AnglesTurnTheAgreedWayAndReadBackPositive) {
  // A positive yaw turns forward towards +x, and a positive pitch turns it down.
  EXPECT_THAT(Math::FromEuler(0, 90, 0) * Math::kForward, IsNear({1, 0, 0}));
  EXPECT_THAT(Math::FromEuler(90, 0, 0) * Math::kForward, IsNear({0, -1, 0}));
  // Each pair holds the angles given and those read back, wrapped into 0 to 360: -30 becomes 330
  // and 400 becomes 40. At a pitch of 90, yaw and roll turn about the same axis, so the roll of 20
  // is folded into the yaw, 50 - 20 = 30.
  const std::pair<Vec3, Vec3> cases[] = {{{0, -90, 0}, {0, 270, 0}},
                                         {{-30, 400, 10}, {330, 40, 10}},
                                         {{0, 360, 0}, {0, 0, 0}},
                                         {{90, 50, 20}, {90, 30, 0}}};
  for (const auto& [given, read] : cases) EXPECT_THAT(Math::ToEuler(Math::FromEuler(given)), IsNear(read));
  EXPECT_EQ(Math::ToEuler(Math::FromEuler(0, 180, 0)).y, 180);
  EXPECT_THAT(Math::ToEuler(Math::LookRotation({-1, 0, -1})), IsNear({0, 225, 0}));
  EXPECT_THAT(Math::LookRotation(Math::kUp) * Math::kForward, IsNear(Math::kUp));
  // The short way from 10 to 300 leads down through zero, so 20 degrees end at -10, which reads as
  // 350.
  EXPECT_NEAR(Math::ToEuler(Math::RotateTowards(Math::FromEuler(0, 10, 0), Math::FromEuler(0, 300, 0), 20)).y, 350,
              1e-3);
}

TEST(Math, DegenerateInputHasAnAnswer) {
  EXPECT_EQ(Math::Normalized(Vec3()), Vec3());
  // A length of 1e-5 already counts as zero, so the answer is the zero vector and not a unit one.
  EXPECT_EQ(Math::Normalized(Vec3(1e-5f, 0, 0)), Vec3());
  EXPECT_EQ(Math::LookRotation({1e-5f, 0, 0}), Quat());
  EXPECT_EQ(Math::TryLookRotation({1e-5f, 0, 0}), std::nullopt);
  EXPECT_EQ(Math::TryLookRotation({2e-5f, 0, 0}), Math::LookRotation({1, 0, 0}));
  EXPECT_EQ(Math::Angle(Vec3(), Math::kUp), 0);
  // The target is nearer than the step of 5, so the result must be the target itself, without
  // rounding.
  EXPECT_EQ(Math::MoveTowards({0.1f, 0, 0}, {0.7f, 0.3f, 0}, 5), Vec3(0.7f, 0.3f, 0));
  EXPECT_TRUE(Math::SamePosition({}, {9e-6f, 0, 0}));
  EXPECT_FALSE(Math::SamePosition({}, {1.1e-5f, 0, 0}));
}

// Equal means a squared distance below 9.99999944e-11, which 1e-5 squared reaches exactly and 1e-10f exceeds.
TEST(Math, PositionsAreEqualBelowTheSquareOfOneHundredThousandth) {
  const float edge = 1e-5f;
  ASSERT_EQ(edge * edge, 9.99999944e-11f);
  EXPECT_FALSE(Math::SamePosition({}, {edge, 0, 0}));
  EXPECT_FALSE(Math::SamePosition({0, 0, edge}, {}));
  // The next float below the edge has a square under the limit, so the boundary lies between two
  // neighbouring floats.
  EXPECT_TRUE(Math::SamePosition({}, {std::nextafter(edge, 0.0f), 0, 0}));
  EXPECT_FALSE(Math::SamePosition({}, {std::sqrt(1e-10f), 0, 0}));
}

// The yaw-only forms must give the very bits of the full ones, signed zeros and NaNs included.
TEST(Math, YawAloneIsTheFullConversionsOwnBits) {
  const auto bits = [](auto value) {
    // Comparing words instead of floats tells -0 from 0 and lets a NaN equal itself.
    std::array<uint32_t, sizeof(value) / 4> words;
    std::memcpy(words.data(), &value, sizeof(value));
    return words;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::vector<float> yaws = {0,         -0.0f, 1e-5f, -1e-5f, -1e-4f, -2e-4f, 90,  180, -180, 270,
                             359.9999f, 360,   720,   -90,    1e30f,  -1e30f, nan, inf, -inf};
  std::vector<Quat> rotations = {Quat(),
                                 Quat(0, 0, 0, 0),
                                 Math::LookRotation(Math::kUp),
                                 Math::LookRotation(-Math::kUp),
                                 Math::LookRotation({1e-6f, 1, 0}),
                                 Math::LookRotation({0, 1, 2e-6f}),
                                 Math::FromEuler(90, 30, 0),
                                 Math::FromEuler(0, -1e-4f, 0),
                                 Quat(nan, 0, 0, 0)};
  std::mt19937 draw(42);
  std::uniform_real_distribution<float> unit(-1, 1), degrees(-720, 720);
  for (int i = 0; i < 20000; ++i) {
    yaws.push_back(degrees(draw));
    // Four independent draws seldom make a unit quaternion, so both forms must also agree on
    // unnormalised input.
    rotations.emplace_back(unit(draw), unit(draw), unit(draw), unit(draw));
    rotations.push_back(Math::FromEuler(0, degrees(draw), 0));
  }
  for (const float yaw : yaws) ASSERT_EQ(bits(Math::FromYaw(yaw)), bits(Math::FromEuler(0, yaw, 0))) << yaw;
  for (const Quat& rotation : rotations) {
    ASSERT_EQ(bits(Math::Yaw(rotation)), bits(Math::ToEuler(rotation).y))
        << rotation.w << ' ' << rotation.x << ' ' << rotation.y << ' ' << rotation.z;
  }
}

std::vector<int> Draws() {
  std::vector<int> draws(20);
  for (int& draw : draws) draw = Random::Range(0, 1000);
  return draws;
}

TEST_F(RandomTest, TheHostsSeedOutlastsTheGamesAndMasksShiftNothing) {
  const std::vector<int> first = Draws();
  Restart();
  // Neither a game's own seed nor a mask may survive into or disturb the sequence that the restart
  // began.
  Random::Seed(99);
  Random::MaskRange(0, 64);
  EXPECT_EQ(Draws(), first);
  settings.seed = 2;
  Restart();
  EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, IntegerRangesExcludeTheTopAndFloatRangesIncludeIt) {
  std::set<int> seen;
  // With 200 draws over three values, missing one of them by chance is practically impossible.
  for (int i = 0; i < 200; ++i) seen.insert(Random::Range(-1, 2));
  EXPECT_THAT(seen, ::testing::ElementsAre(-1, 0, 1));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);

  // Scripted values are used up in order and kept within the range asked for: 7 fits, the first 99
  // gives 9, the highest integer below 10, and the second gives 10.0, since a float range includes
  // its top.
  Random::Script({7, 99, 99});
  EXPECT_EQ(Random::Range(0, 10), 7);
  EXPECT_EQ(Random::Range(0, 10), 9);
  EXPECT_EQ(Random::Range(0.0f, 10.0f), 10.0f);
}

}  // namespace
}  // namespace darbi::test

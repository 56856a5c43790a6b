/*
 * Finds walkable points through a chain of fallbacks. The directional search samples a ring round
 * the source; if its tries fail, it goes from the leader's hero towards the origin, and the
 * snapping search ends with the leader's own position.
 */
#include "units/control/random_positions.h"

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "foundation/toolkits/positions.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi::ToolKits {
namespace {

/// How far walkable ground is looked for, round a chosen point and round the world's origin.
constexpr float kSnapRadius = 5;
constexpr float kOriginRadius = 60;
/// The tries go once round the circle.
constexpr int kTries = 12;
constexpr int kTurnPerTry = 30;

const Leader& TheLeader() { return Require(Leader::Instance(), "the leader"); }

}  // namespace

Vec3 GetRandPos(Vec3 sourcePos, float radius) {
  if (const auto near = Navigation::Nearest(sourcePos, radius, kWalkableMask)) return *near;
  if (const auto central = Navigation::Nearest(Math::kZero, kOriginRadius, kWalkableMask)) return *central;
  Log::Error("2找不到 合适的随机落点 sourcePos = (0.0, 0.0, 0.0), radius = {}", radius);
  return TheLeader().Position();
}

Vec3 GetRandPos(Vec3 sourcePos, float minD, float maxD, float degree, float range) {
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Each try shifts the whole sector by 30 degrees. With degree 0 and range 60, the fourth try
    // (attempt 3) draws from 60 to 120.
    const auto turn = static_cast<float>(kTurnPerTry * attempt);
    const float distance = Random::Range(minD, maxD);
    const float angle = Random::Range(degree - range / 2 + turn, degree + range / 2 + turn) * Math::kDegToRad;
    const Vec3 target = sourcePos + Vec3(distance * std::sin(angle), 0, distance * std::cos(angle));

    const auto stop = Navigation::Ray(sourcePos, target, kWalkableMask);
    // No stop means that the way is clear, and the target is snapped to walkable ground.
    if (!stop) return distance == 0 ? target : GetRandPos(target, kSnapRadius);
    // Squares are compared, which saves a root: with minD 4, a wall 3 away gives 9 against 16, and
    // the next try follows.
    if (GetSqrMagnitudeWithoutY(sourcePos, *stop) > minD * minD) return *stop;
  }
  return GetRandPosByBornPos(minD);
}

Vec3 GetRandPosByBornPos(float minD) {
  const Hero& hero = Require(TheLeader().CurHero, "the leader's hero");
  const Vec3 from = hero.Position();
  // At the origin there is no direction to normalise, so the hero's facing is used. Elsewhere, a
  // hero at (10, 0, 0) with minD 3 gives (7, 0, 0).
  const Vec3 direction = Math::SamePosition(from, Math::kZero) ? hero.Forward() : Math::Normalized(-from);
  const Vec3 point = from + direction * minD;
  return GetRandPos(point.x, 0, point.z, kSnapRadius);
}

}  // namespace darbi::ToolKits

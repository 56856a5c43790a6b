/*
 * Decides which units a hit area reaches, using x and z only. GetRectangle, GetCircle and
 * GetSector build an area from a position; ScopeUtil::IsInScope then turns away units that may not
 * be picked and hands the rest to the shape's own test. Rectangle and sector look for an edge with
 * the unit outside it and measure the distance to that edge, while the circle measures from its
 * centre. Distances are compared squared, so the radii must be squared too.
 */
#include "combat/hits/scope_util.h"

#include "foundation/toolkits/positions.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

/// Points closer than this count as that far apart when a heading between them is wanted.
constexpr float kShortestWay = 0.01f;

/// Below 0 when P is left of the line from A to B.
float SideOf(Vec3 pointP, Vec3 pointA, Vec3 pointB) { return ScopeUtil::PointMult(pointP - pointA, pointB - pointA); }

/// Into [-360, 360], as taking off whole turns one by one would.
float WrapHeading(float angle) {
  if (std::abs(angle) <= 360) return angle;
  const float rest = std::fmod(angle, 360.0f);
  // An exact multiple stays a full turn with its sign instead of becoming 0: 720 gives 360, while
  // 800 gives 80.
  return rest == 0 ? std::copysign(360.0f, angle) : rest;
}

bool Touches(const Battler& battler, Vec3 from, Vec3 to) {
  const float radius = battler.HitCollider;
  return ScopeUtil::Point2LineDistancePow(battler.Position(), from, to) <= radius * radius;
}

float Squared(float value) { return value * value; }

}  // namespace

bool RectangleScope::IsInScope(const Battler& battler) const {
  // The corners run clockwise seen from above, so the inside is right of every edge; A is repeated
  // to close the loop.
  const Vec3 corners[] = {A, B, C, D, A};
  // The first edge that has the unit outside it decides.
  for (int i = 0; i < 4; ++i) {
    if (ScopeUtil::IsPointInLineLeft(battler.Position(), corners[i], corners[i + 1])) {
      // One edge is enough: a unit outside two adjoining edges is nearest to their shared corner,
      // which lies on both.
      return Touches(battler, corners[i], corners[i + 1]);
    }
  }
  return true;
}

bool CircleScope::IsInScope(const Battler& battler) const {
  const float distancePow = ScopeUtil::TwoPointDistancePow(P, battler.Position());
  const float radius = battler.HitCollider;
  if (distancePow > Squared(radius + R)) return false;
  // A ring wants the whole hit circle clear of the hole: with R 5, MR 2 and a unit of radius 0.5,
  // centres from 2.5 to 5.5 away are in.
  return !(MR > 0 && distancePow < Squared(radius + MR));
}

bool SectorScope::IsInScope(const Battler& battler) const {
  const Vec3 position = battler.Position();
  // Headings grow to the right, so the left edge has the smaller one: Angle 0 with SubAngle 90 has
  // edges at -45 and 45.
  const Vec3 leftEnd = ScopeUtil::ForwardPoint(P, R, ScopeUtil::ToRadian(Angle - SubAngle / 2));
  if (ScopeUtil::IsPointInLineLeft(position, P, leftEnd)) return Touches(battler, P, leftEnd);
  const Vec3 rightEnd = ScopeUtil::ForwardPoint(P, R, ScopeUtil::ToRadian(Angle + SubAngle / 2));
  if (ScopeUtil::IsPointInLineRight(position, P, rightEnd)) return Touches(battler, P, rightEnd);
  return ScopeUtil::TwoPointDistancePow(P, position) <= Squared(R + battler.HitCollider);
}

namespace ScopeUtil {

float TwoPointDistancePow(Vec3 pointA, Vec3 pointB) { return ToolKits::GetSqrMagnitudeWithoutY(pointA, pointB); }
float TwoPointDistance(Vec3 pointA, Vec3 pointB) { return ToolKits::GetDistanceWithoutY(pointA, pointB); }

float GetAngle(Vec3 pointA, Vec3 pointB) {
  // Keeps the divisor above zero; two equal points give 0 / 0.01 and so a heading of 90.
  const float length = std::max(TwoPointDistance(pointA, pointB), kShortestWay);
  // Rounding can push the quotient just past 1, where acos gives NaN. acos cannot tell left from
  // right, so x sets the sign below.
  const float angle = std::acos(Math::Clamp((pointB.z - pointA.z) / length, -1.0f, 1.0f)) * Math::kRadToDeg;
  return pointB.x - pointA.x < 0 ? -angle : angle;
}

float ToDegree(float angle) {
  const float heading = WrapHeading(angle);
  // Plane angles run against headings: 0 gives 90, 90 gives 0 and 180 gives 270.
  return heading <= 90 ? 90 - heading : 360 - (heading - 90);
}

float ToRadian(float angle) { return ToDegree(angle) * Math::kDegToRad; }

Vec3 ForwardPoint(Vec3 point, float distance, float radian) {
  return {point.x + std::cos(radian) * distance, 0, point.z + std::sin(radian) * distance};
}

Vec3 LeftPoint(Vec3 point, float distance, float radian) {
  return {point.x - std::sin(radian) * distance, 0, point.z + std::cos(radian) * distance};
}

Vec3 RightPoint(Vec3 point, float distance, float radian) { return LeftPoint(point, -distance, radian); }

RectangleScope GetRectangle(Vec3 point, float wide, float length, float angle) {
  const float radian = ToRadian(angle);
  const Vec3 farSide = ForwardPoint(point, length, radian);
  RectangleScope rectangle;
  rectangle.A = LeftPoint(point, wide / 2, radian);
  rectangle.B = LeftPoint(farSide, wide / 2, radian);
  rectangle.C = RightPoint(farSide, wide / 2, radian);
  rectangle.D = RightPoint(point, wide / 2, radian);
  return rectangle;
}

CircleScope GetCircle(Vec3 point, float radius, float minR) {
  CircleScope circle;
  circle.P = {point.x, 0, point.z};
  circle.R = radius;
  circle.MR = minR;
  return circle;
}

SectorScope GetSector(Vec3 point, float radius, float angle, float subAngle) {
  SectorScope sector;
  sector.P = {point.x, 0, point.z};
  sector.R = radius;
  sector.Angle = angle;
  sector.SubAngle = subAngle;
  return sector;
}

bool IsPointInLineLeft(Vec3 pointP, Vec3 pointA, Vec3 pointB) { return SideOf(pointP, pointA, pointB) < 0; }
bool IsPointInLineRight(Vec3 pointP, Vec3 pointA, Vec3 pointB) { return SideOf(pointP, pointA, pointB) > 0; }
bool IsPointOnLine(Vec3 pointP, Vec3 pointA, Vec3 pointB) { return SideOf(pointP, pointA, pointB) == 0; }

float Point2LineDistancePow(Vec3 pointP, Vec3 pointA, Vec3 pointB) {
  const Vec3 line = pointB - pointA;
  // The share of the way from A to B, times the squared length. With A (0, 0), B (0, 10) and P (3,
  // 4) it is 40 of 100, so the nearest point is (0, 4) and the result 9.
  const float along = (pointP.x - pointA.x) * line.x + (pointP.z - pointA.z) * line.z;
  // Also catches A equal to B, so the division below never meets a zero length.
  if (along <= 0) return TwoPointDistancePow(pointP, pointA);
  const float lengthPow = TwoPointDistancePow(pointA, pointB);
  if (along >= lengthPow) return TwoPointDistancePow(pointP, pointB);
  // Scaled first and divided after, each step rounded to single precision: the hit areas are tuned to that.
  return TwoPointDistancePow(pointP, pointA + line * along / lengthPow);
}

bool IsInScope(const Battler& taker, const Battler& battler, const BaseScope& scope) {
  if (battler.HitCollider <= 0) return false;
  // CampPick overrides NoPick: a unit with both can still be picked by a taker of its own side.
  if (battler.MyCtrl->HasState(RoleStateEnum::CampPick)) {
    if ((taker.IsEnemy() && battler.IsFriend()) || (taker.IsFriend() && battler.IsEnemy())) return false;
  } else if (battler.MyCtrl->HasState(RoleStateEnum::NoPick)) {
    return false;
  }
  return scope.IsInScope(battler);
}

}  // namespace ScopeUtil
}  // namespace darbi

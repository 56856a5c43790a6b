#pragma once

#include "engine/math/math.h"

namespace darbi {

class Battler;

/// An area on the ground. A unit is inside when its hit circle touches it.
struct BaseScope {
  virtual bool IsInScope(const Battler& battler) const = 0;

 protected:
  ~BaseScope() = default;
};

/// Facing along it, the corners are near left, far left, far right and near right.
struct RectangleScope final : BaseScope {
  Vec3 A, B, C, D;

  bool IsInScope(const Battler& battler) const override;
};

/// An inner radius `MR` above 0 makes it a ring.
struct CircleScope final : BaseScope {
  Vec3 P;
  float R = 0, MR = 0;

  bool IsInScope(const Battler& battler) const override;
};

/// `Angle` is the heading of its middle and `SubAngle` its whole opening. Its two edges act as half-planes, so an
/// opening beyond 180 degrees does not widen it.
struct SectorScope final : BaseScope {
  Vec3 P;
  float R = 0, Angle = 0, SubAngle = 0;

  bool IsInScope(const Battler& battler) const override;
};

/// Geometry on the ground: heights are ignored, and points come back at height 0. A heading is in degrees, 0 along +z
/// and growing towards +x; a plane angle is in radians, 0 along +x and growing towards +z.
namespace ScopeUtil {

float TwoPointDistancePow(Vec3 pointA, Vec3 pointB);
float TwoPointDistance(Vec3 pointA, Vec3 pointB);
/// The heading from A to B, -180 to 180.
float GetAngle(Vec3 pointA, Vec3 pointB);

/// A heading as a plane angle, and the same in degrees.
float ToRadian(float angle);
float ToDegree(float angle);

/// The points ahead of, left of and right of one that faces along a plane angle.
Vec3 ForwardPoint(Vec3 point, float distance, float radian);
Vec3 LeftPoint(Vec3 point, float distance, float radian);
Vec3 RightPoint(Vec3 point, float distance, float radian);

/// `point` is the middle of its near side.
RectangleScope GetRectangle(Vec3 point, float wide, float length, float angle);
CircleScope GetCircle(Vec3 point, float radius, float minR);
SectorScope GetSector(Vec3 point, float radius, float angle, float subAngle);

/// Seen from above, along the line from A to B.
bool IsPointInLineLeft(Vec3 pointP, Vec3 pointA, Vec3 pointB);
bool IsPointInLineRight(Vec3 pointP, Vec3 pointA, Vec3 pointB);
bool IsPointOnLine(Vec3 pointP, Vec3 pointA, Vec3 pointB);
inline float PointMult(Vec3 pointA, Vec3 pointB) { return pointA.x * pointB.z - pointA.z * pointB.x; }
/// The squared distance from P to the segment from A to B.
float Point2LineDistancePow(Vec3 pointP, Vec3 pointA, Vec3 pointB);

/// Whether the unit is in the area and `taker` may pick it.
bool IsInScope(const Battler& taker, const Battler& battler, const BaseScope& scope);

}  // namespace ScopeUtil
}  // namespace darbi

/*
 * Tests straight ways over the navigation mesh and does geometry on the ground plane. The tests
 * all rest on Navigation::Ray, which answers a stopping point or nothing; they differ in the area
 * mask and in whether the point itself matters.
 */
#include "foundation/toolkits/positions.h"

#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"

namespace darbi::ToolKits {
namespace {
constexpr float kBornProbe = 5;
}  // namespace

Vec3 FindClosestWalkablePos(Vec3 sourcePos, Vec3 destPos) {
  return FindClosestWallPos(sourcePos, destPos, kWalkableMask);
}

Vec3 FindClosestWallPos(Vec3 sourcePos, Vec3 destPos, int layer) {
  return Navigation::Ray(sourcePos, destPos, layer).value_or(destPos);
}

bool IsBlock(Vec3 sourcePos, Vec3 destPos) { return Navigation::Ray(sourcePos, destPos, kWalkableMask).has_value(); }

bool IsThroughWall(Vec3 sourcePos, Vec3 destPos) {
  return Navigation::Ray(sourcePos, destPos, kWalkableOrWaterMask).has_value();
}

bool IsBlockByWall(Vec3 sourcePos, Vec3 destPos) { return IsThroughWall(sourcePos, destPos); }

bool IsBlockByWater(Vec3 sourcePos, Vec3 destPos) {
  // Two rays are cast. Mask 9 is mask 1 plus the water bit 8, so a way that stops under 1 but not
  // under 9 is held up by water alone.
  return IsBlock(sourcePos, destPos) && !IsThroughWall(sourcePos, destPos);
}

float GetBornPosY(Vec3 sourcePos) {
  // The probe runs along one diagonal, towards +x and +z, and aims at height 0.
  const auto stop = Navigation::Ray(sourcePos, {sourcePos.x + kBornProbe, 0, sourcePos.z + kBornProbe}, kWalkableMask);
  return stop ? stop->y : 0;
}

Vec3 GetRandomRingPos(const SceneObject& transform, Vec3 startPos, float x, float z, float minAngle, float maxAngle,
                      float minRadiu, float maxRadiu) {
  // The yaw is added while both are degrees. With a drawn angle of 0, a yaw of 90 and a radius of
  // 2, the offset is 2 along +x.
  const float angle = (Random::Range(minAngle, maxAngle) + transform.EulerAngles().y) * Math::kDegToRad;
  const float radius = Random::Range(minRadiu, maxRadiu);
  return {startPos.x + radius * std::sin(angle) + x, startPos.y, startPos.z + radius * std::cos(angle) + z};
}

float GetSqrtDistance(Vec3 pos, const std::vector<int>& pos2) {
  return GetSqrMagnitudeWithoutY(pos, Vec3(At(pos2, 0, "the position"), 0, At(pos2, 1, "the position")));
}

Vec3 GetVerticality(Vec3 starPoint) {
  const Vec3 n = Math::Normalized(starPoint);
  // Without an x part the division below would be by zero. Testing the square also catches an x so
  // small that its square vanishes.
  if (n.x * n.x == 0) return Math::kRight;
  const float z = std::sqrt(n.x * n.x / (n.x * n.x + n.z * n.z));
  // The x part is solved from a zero dot product. For (3, 0, 4), n is (0.6, 0, 0.8) and z is 0.6,
  // which gives (-0.8, 0, 0.6).
  return Math::Normalized(Vec3(-n.z * z / n.x, 0, z));
}

Vec3 GetWorldPos(const SceneObject& tr, Vec3 bornPos) {
  // The formula below turns the other way from a yaw, so the angle is reversed first: at yaw 90
  // the offset (0, 0, 1) lands on +x.
  const float angle = (360 - tr.EulerAngles().y) * Math::kDegToRad;
  const float sin = std::sin(angle), cos = std::cos(angle);
  const Vec3 origin = tr.Position();
  return {bornPos.x * cos - bornPos.z * sin + origin.x, origin.y, bornPos.z * cos + bornPos.x * sin + origin.z};
}

}  // namespace darbi::ToolKits

#pragma once

#include <vector>

#include "engine/math/math.h"

namespace darbi {

class SceneObject;

/// Positions on the map. Angles are degrees, 0 along +z and 90 along +x. The random positions that fall back on the
/// leader are declared beside the leader.
namespace ToolKits {

/// The navigation masks of walkable ground, and of ground or water.
inline constexpr int kWalkableMask = 1;
inline constexpr int kWalkableOrWaterMask = 9;

/// Where the straight way over walkable ground ends: at the first obstacle, or at `destPos`.
Vec3 FindClosestWalkablePos(Vec3 sourcePos, Vec3 destPos);
/// The same over the areas of the mask `layer`.
Vec3 FindClosestWallPos(Vec3 sourcePos, Vec3 destPos, int layer);

/// Whether the straight way leaves walkable ground.
bool IsBlock(Vec3 sourcePos, Vec3 destPos);
/// Whether it meets a wall; water does not count. The two are one test.
bool IsThroughWall(Vec3 sourcePos, Vec3 destPos);
bool IsBlockByWall(Vec3 sourcePos, Vec3 destPos);
/// Whether water, and only water, is in the way.
bool IsBlockByWater(Vec3 sourcePos, Vec3 destPos);

/// The ground's height at an edge within (5, 5) of the position; 0 in the open.
float GetBornPosY(Vec3 sourcePos);

/// A random point of a ring sector round `startPos`, turned by the object's yaw and shifted by (x, z).
Vec3 GetRandomRingPos(const SceneObject& transform, Vec3 startPos, float x, float z, float minAngle, float maxAngle,
                      float minRadiu, float maxRadiu);

inline float GetSqrMagnitudeWithoutY(Vec3 a, Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }
inline float GetDistanceWithoutY(Vec3 a, Vec3 b) { return std::sqrt(GetSqrMagnitudeWithoutY(a, b)); }
/// The squared distance along the ground, in spite of the name. The list is (x, z).
inline float GetSqrtDistance(Vec3 pos, Vec3 pos2) { return GetSqrMagnitudeWithoutY(pos, pos2); }
float GetSqrtDistance(Vec3 pos, const std::vector<int>& pos2);

/// A unit vector along the ground at right angles to the given one; (1, 0, 0) when that has no direction there.
Vec3 GetVerticality(Vec3 starPoint);
/// An offset in the object's ground frame as a point of the world, at the object's height.
Vec3 GetWorldPos(const SceneObject& tr, Vec3 bornPos);

}  // namespace ToolKits
}  // namespace darbi

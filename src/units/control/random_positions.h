#pragma once

#include "engine/math/math.h"

/// Walkable points for what is dropped or sent somewhere. When there is none, they fall back on the leader.
namespace darbi::ToolKits {

/// The nearest walkable point within the radius; failing that, the one nearest to the world's origin.
Vec3 GetRandPos(Vec3 sourcePos, float radius);
inline Vec3 GetRandPos(float x, float y, float z, float radius) { return GetRandPos(Vec3(x, y, z), radius); }
/// A random point that can be walked to in a straight line, `minD` to `maxD` away and within `range / 2` of the heading
/// `degree`. Where a wall is too near, it tries further round.
Vec3 GetRandPos(Vec3 sourcePos, float minD, float maxD, float degree, float range);
/// The walkable point `minD` from the leader's hero towards the world's origin.
Vec3 GetRandPosByBornPos(float minD);

}  // namespace darbi::ToolKits

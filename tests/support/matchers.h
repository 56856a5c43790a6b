#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "engine/math/math.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace darbi::test {

MATCHER_P2(IsWithinOf, tolerance, expected, "") { return Math::Distance(arg, expected) <= tolerance; }

/// Matches a position or direction within that distance of the expected one.
inline auto IsNear(Vec3 expected, float tolerance = 1e-3f) { return IsWithinOf(tolerance, expected); }

}  // namespace darbi::test

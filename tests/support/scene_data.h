#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "engine/scene/template.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
}  // namespace glm

namespace darbi::test {

/// Makes the objects of a template that is given as text.
inline Handle<SceneObject> Instantiate(std::string_view json) { return Template::Parse("test", json).Instantiate(); }

/// Matches a point that is no further from `expected` than the tolerance.
inline ::testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance = 0.001f) {
  return ::testing::ResultOf("distance from " + ::testing::PrintToString(expected),
                             [=](Vec3 point) { return Math::Distance(point, expected); }, ::testing::Le(tolerance));
}

}  // namespace darbi::test

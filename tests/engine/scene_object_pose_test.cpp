#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using PoseTest = EngineTest;

std::array<uint32_t, 4> Bits(Quat q) {
  return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
          std::bit_cast<uint32_t>(q.w)};
}

TEST_F(PoseTest, RotationsOfUnitLengthKeepTheirBitsOthersAreNormalizedAndNonFiniteOnesRefused) {
  const auto object = SceneObject::Create("object");
  const Quat nearlyUnit(1.000004f, 0, 0, 0);
  object->SetRotation(nearlyUnit);
  EXPECT_EQ(Bits(object->Rotation()), Bits(nearlyUnit));
  EXPECT_EQ(Bits(object->LocalRotation()), Bits(nearlyUnit));
  object->SetRotation({2, 0, 0, 0});
  EXPECT_EQ(Bits(object->Rotation()), Bits(Quat(1, 0, 0, 0)));
  object->SetLocalRotation({0, 0, 3, 4});
  EXPECT_EQ(Bits(object->LocalRotation()), Bits(glm::normalize(Quat(0, 0, 3, 4))));

  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_THAT([&] { object->SetRotation({infinity, 0, 0, 0}); }, RaisesError("rotation for the object \"object\""));
  EXPECT_THAT([&] { object->SetLocalRotation({NAN, 0, 0, 0}); }, RaisesError("is not finite"));
  EXPECT_EQ(Bits(object->LocalRotation()), Bits(glm::normalize(Quat(0, 0, 3, 4))));
}

}  // namespace
}  // namespace darbi::test

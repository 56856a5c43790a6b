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

// Children follow every move of their parent, whichever of them were read between the moves, joined since or were
// placed on their own.
TEST_F(PoseTest, ChildrenFollowEveryMoveOfTheirParentWhateverWasReadInBetween) {
  const auto parent = SceneObject::Create("parent");
  const auto first = SceneObject::Create("first", parent);
  const auto second = SceneObject::Create("second", parent);
  const auto below = SceneObject::Create("below", first);
  first->SetLocalPosition({0, 0, 2});
  second->SetLocalPosition({0, 3, 0});
  below->SetLocalPosition({1, 0, 0});
  const auto expectAt = [&](Vec3 origin) {
    EXPECT_THAT(first->Position(), IsNear(origin + Vec3(0, 0, 2)));
    EXPECT_THAT(second->Position(), IsNear(origin + Vec3(0, 3, 0)));
    EXPECT_THAT(below->Position(), IsNear(origin + Vec3(1, 0, 2)));
  };

  parent->SetPosition({1, 0, 0});
  expectAt({1, 0, 0});
  // Moved twice before anything below is read.
  parent->SetPosition({2, 0, 0});
  parent->SetPosition({3, 0, 0});
  expectAt({3, 0, 0});
  // Only one child read between two moves, then only the one below it.
  parent->SetPosition({4, 0, 0});
  EXPECT_THAT(second->Position(), IsNear({4, 3, 0}));
  parent->SetPosition({5, 0, 0});
  EXPECT_THAT(below->Position(), IsNear({6, 0, 2}));
  parent->SetPosition({6, 0, 0});
  expectAt({6, 0, 0});
  // Turned a quarter about y, which takes z to x.
  parent->SetRotation(Math::FromEuler(0, 90, 0));
  parent->SetRotation(Math::FromEuler(0, 90, 0));
  EXPECT_THAT(first->Position(), IsNear({8, 0, 0}));
  EXPECT_THAT(below->Position(), IsNear({8, 0, -1}));
  parent->SetRotation(Quat(1, 0, 0, 0));

  // A child placed in the world on its own, one that joins keeping its world pose, and one made there.
  parent->SetPosition({7, 0, 0});
  first->SetPosition({7, 0, 5});
  parent->SetPosition({8, 0, 0});
  EXPECT_THAT(first->Position(), IsNear({8, 0, 5}));
  const auto joining = SceneObject::Create("joining");
  joining->SetPosition({0, 1, 0});
  parent->SetPosition({9, 0, 0});
  joining->SetParent(parent);
  parent->SetPosition({10, 0, 0});
  EXPECT_THAT(joining->Position(), IsNear({1, 1, 0}));
  parent->SetPosition({11, 0, 0});
  const auto made = SceneObject::Create("made", parent);
  made->SetLocalPosition({0, 0, -1});
  EXPECT_THAT(made->Position(), IsNear({11, 0, -1}));
  parent->SetPosition({12, 0, 0});
  EXPECT_THAT(made->Position(), IsNear({12, 0, -1}));
  EXPECT_THAT(second->Position(), IsNear({12, 3, 0}));
  EXPECT_THAT(below->Position(), IsNear({13, 0, 5}));
}

}  // namespace
}  // namespace darbi::test

/*
 * Casts rays along z through one small scene and compares the name and distance of the first hit.
 */
#include "engine/media/physics/collider.h"

#include "tests/support/engine_test.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

using ColliderTest = EngineTest;

TEST_F(ColliderTest, RayFindsTheNearestColliderThatCounts) {
  const auto root = Instantiate(R"({"children": [
      {"name": "Around", "components": [{"class": "SphereCollider"}, {"class": "BoxCollider"}]},
      {"name": "Wall", "position": [0, 0, 20], "layer": 2, "components": [{"class": "MeshCollider", "fields": {
          "Mesh": {"Vertices": [[-9, -9, 0], [9, -9, 0], [0, 9, 0]], "Triangles": [0, 1, 2]}}}]},
      {"name": "Box", "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [4, 1, 1],
       "components": [{"class": "BoxCollider"}]},
      {"name": "Ball", "position": [0, 0, 10], "scale": [4, 4, 4], "components": [{"class": "SphereCollider"}]}]})");
  const auto cast = [](Ray ray, float reach = 100, int mask = kAllLayers) {
    const auto hit = Physics::Raycast(ray, reach, mask);
    return hit ? fmt::format("{} {:.2f}", hit->collider->Object().Name, hit->distance) : "nothing";
  };

  // The ray starts inside both colliders of Around, which do not count. The box's length of 4 is
  // turned onto z, so its near face is at 5 - 2 = 3.
  EXPECT_EQ(cast({}), "Box 3.00");
  EXPECT_EQ(cast({}, 2.9f), "nothing");
  // At x = 1.2 the ray passes the box and meets the ball of radius 2 at 10 - sqrt(4 - 1.44) = 8.4.
  EXPECT_EQ(cast({{1.2f, 0, 0}}), "Ball 8.40");
  EXPECT_EQ(cast({}, 100, 1 << 2), "Wall 20.00");
  // The wall is hit from behind as well.
  EXPECT_EQ(cast({{0, 0, 30}, {0, 0, -1}}), "Wall 10.00");
  EXPECT_EQ(cast({{0, 0, 30}}), "nothing");
  root->Find("Box")->SetActive(false);
  EXPECT_EQ(cast({}), "Ball 8.00");
}

}  // namespace
}  // namespace darbi::test

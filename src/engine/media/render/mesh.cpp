/*
 * Converts shapes to and from their names in JSON, and reads triangles and bounds out of a mesh.
 */
#include "engine/media/render/mesh.h"

namespace darbi {
namespace {

// The order must match the enum, because positions are cast to shapes and back: "Capsule" is at 2,
// as in `MeshShape`.
constexpr std::array<std::string_view, 5> kShapeNames = {"Box", "Sphere", "Capsule", "Cylinder", "Cone"};

}  // namespace

Json JsonConverter<MeshShape>::Write(MeshShape shape) { return At(kShapeNames, static_cast<int>(shape), "the shapes"); }

void JsonConverter<MeshShape>::Read(const Json& json, MeshShape& shape, const JsonReading&) {
  const int index = IndexOf(kShapeNames, json.AsText());
  if (index < 0) Fail("\"{}\" is not one of {}", json.AsText(), fmt::join(kShapeNames, ", "));
  shape = static_cast<MeshShape>(index);
}

std::array<Vec3, 3> Mesh::Triangle(int index) const {
  const auto corner = [&](int k) {
    // The long long factor keeps a huge triangle index from overflowing before the range check
    // sees it.
    return At(Vertices, At(Triangles, 3LL * index + k, "the mesh's triangles"), "the mesh's vertices");
  };
  return {corner(0), corner(1), corner(2)};
}

Mesh::Box Mesh::Bounds() const {
  // Without triangles the simple shape counts. Otherwise all vertices do, even unused ones: x from
  // -1 to 3 gives centre 1 and size 4.
  if (Triangles.empty() || Vertices.empty()) return {Center, Size};
  Vec3 low = Vertices.front(), high = low;
  for (const Vec3& vertex : Vertices) {
    low = glm::min(low, vertex);
    high = glm::max(high, vertex);
  }
  return {(low + high) / 2.0f, high - low};
}

}  // namespace darbi

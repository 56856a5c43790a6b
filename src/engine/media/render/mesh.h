#pragma once

#include <array>
#include <vector>

#include "engine/json/json.h"

namespace darbi {

/// Each fills the box of its mesh's size. The round ones stand upright, except the cone, which points forward.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone };

/// Files name a shape as it is named here.
template <>
struct JsonConverter<MeshShape> {
  static Json Write(MeshShape shape);
  static void Read(const Json& json, MeshShape& shape, const JsonReading&);
};

/// The form of a thing in its object's own space: triangles when it has any, else a simple shape.
struct Mesh {
  DARBI_RECORD(Mesh);
  DARBI_FIELD(MeshShape, Shape);
  DARBI_FIELD_INIT(Vec3, Size){1};
  DARBI_FIELD(Vec3, Center);
  DARBI_FIELD(std::vector<Vec3>, Vertices);
  /// Three indices into the vertices for each triangle.
  DARBI_FIELD(std::vector<int>, Triangles);

  int TriangleCount() const { return CountOf(Triangles) / 3; }
  /// Raises when an index names no vertex.
  std::array<Vec3, 3> Triangle(int index) const;

  struct Box {
    Vec3 center;
    Vec3 size;
  };
  Box Bounds() const;
};

}  // namespace darbi

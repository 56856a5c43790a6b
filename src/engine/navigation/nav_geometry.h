#pragma once

#include <vector>

#include "engine/base/fields.h"
#include "engine/math/math.h"

namespace darbi {

/// The kinds of ground. A mask has bit `1 << area` set for each kind that it admits.
enum class NavArea { Walkable = 0, NotWalkable = 1, Jump = 2, Water = 3 };

inline constexpr int kAllNavAreas = 15;

/// A level, convex piece of a map, seen from above.
struct NavPatch {
  DARBI_RECORD(NavPatch);
  /// Its corners as (x, z), in either direction. Two points are the opposite corners of a rectangle.
  DARBI_FIELD(std::vector<Vec2>, corners);
  /// Read for ground only; the other kinds mark whatever ground lies under them.
  DARBI_FIELD(float, height);
};

/// What a map's navigation mesh is baked from. Walls win over water, and water over jumps.
struct NavGeometry {
  DARBI_RECORD(NavGeometry);
  DARBI_FIELD(std::vector<NavPatch>, ground);
  DARBI_FIELD(std::vector<NavPatch>, jumps);
  DARBI_FIELD(std::vector<NavPatch>, water);
  DARBI_FIELD(std::vector<NavPatch>, walls);
};

/// A baked mesh as it is stored. Vertices are counted in cells from the origin.
struct BakedNavMesh {
  struct Polygon {
    DARBI_RECORD(Polygon);
    DARBI_FIELD(NavArea, area);
    DARBI_FIELD(std::vector<uint16_t>, vertices);
  };

  /// The size of a cell along the ground, and upwards. Edges land on this grid.
  static constexpr float kCellSize = 0.25f;
  static constexpr float kCellHeight = 0.125f;
  static constexpr int kMostCorners = 6;

  DARBI_RECORD(BakedNavMesh);
  DARBI_FIELD(Vec3, origin);
  /// x, y and z of each vertex in turn.
  DARBI_FIELD(std::vector<uint16_t>, coordinates);
  DARBI_FIELD(std::vector<Polygon>, polygons);
};

/// The same geometry gives the same mesh. Raises with the patch and the reason.
BakedNavMesh BakeNavMesh(const NavGeometry& geometry);

}  // namespace darbi

/*
 * Builds the triangles that stand in for simple meshes and for a map. The simple shapes are
 * outlines turned round an axis, made once and kept. For a map, the faces of the navigation mesh
 * become either walls or ground; ground is clipped into strips along x, and those again along z,
 * to get the tiles. Map polygons are split into fans, which needs them to be convex.
 */
#include "app/draw/solids.h"

#include "engine/navigation/nav_mesh.h"

namespace darbi {
namespace {

constexpr int kSides = 12;
constexpr float kTileSize = 2;
constexpr float kWallHeight = 1.2f;
/// The ground lies a little low, so that whatever is laid on it stays in sight.
constexpr float kGroundSink = 0.03f;

constexpr Color kGround[] = {{0.40f, 0.55f, 0.36f}, {0.37f, 0.52f, 0.33f}};
constexpr Color kWater[] = {{0.20f, 0.48f, 0.78f}, {0.22f, 0.51f, 0.80f}};
constexpr Color kJump[] = {{0.72f, 0.64f, 0.42f}, {0.69f, 0.61f, 0.39f}};
constexpr Color kWall{0.52f, 0.50f, 0.50f};

/// Turns an outline of (radius, height) points round the upright axis.
std::vector<Triangle> Lathe(const std::vector<Vec2>& outline, int sides = kSides) {
  const auto turned = [&](Vec2 point, int side) {
    // The half step turns the flat sides towards the axes. With four sides the first corner is at
    // 45 degrees, so a radius of sqrt(0.5) puts it at x = z = 0.5, the corner of a unit box.
    const float angle = (static_cast<float>(side) + 0.5f) * 2 * Math::kPi / static_cast<float>(sides);
    return Vec3(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
  };
  std::vector<Triangle> triangles;
  for (size_t i = 1; i < outline.size(); ++i) {
    for (int side = 0; side < sides; ++side) {
      const Vec2& below = outline[i - 1];
      const Vec2& above = outline[i];
      // A point on the axis is the same for both sides of a segment, so the triangle that would
      // have no area is left out.
      if (below.x > 0) triangles.push_back({turned(below, side), turned(below, side + 1), turned(above, side + 1)});
      if (above.x > 0) triangles.push_back({turned(below, side), turned(above, side + 1), turned(above, side)});
    }
  }
  return triangles;
}

std::vector<Triangle> ForwardCone() {
  std::vector<Triangle> cone = Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
  for (Triangle& triangle : cone) {
    // A quarter turn that takes the tip from (0, 0.5, 0) to (0, 0, 0.5). As it is a rotation and
    // not a mirroring, the corners keep their winding.
    for (Vec3& corner : triangle) corner = {corner.x, -corner.z, corner.y};
  }
  return cone;
}

void AddPolygon(const std::vector<Vec3>& corners, Vec3 lift, Color color, std::vector<ColoredTriangle>& solids) {
  // Clipping can leave a polygon with fewer than three corners, for which this adds nothing.
  for (size_t i = 2; i < corners.size(); ++i) {
    solids.push_back({{corners[0] + lift, corners[i - 1] + lift, corners[i] + lift}, color});
  }
}

void AddWall(const std::vector<Vec3>& corners, std::vector<ColoredTriangle>& solids) {
  const Vec3 lift = Math::kUp * kWallHeight;
  AddPolygon(corners, lift, kWall, solids);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec3& from = corners[i];
    const Vec3& to = corners[(i + 1) % corners.size()];
    // The sides start at the sunken ground's level, so no gap shows beneath a wall.
    const Vec3 sink = Math::kUp * -kGroundSink;
    AddPolygon({from + sink, to + sink, to + lift, from + lift}, {}, kWall, solids);
  }
}

/// Cuts the polygon into the strips that are one tile wide along an axis, and hands each on with its number.
template <class Take>
void ForEachStrip(const std::vector<Vec3>& polygon, int axis, Take take) {
  // An empty polygon has no smallest corner to ask for.
  if (polygon.empty()) return;
  const auto [first, last] = std::ranges::minmax(polygon, {}, [&](const Vec3& corner) { return corner[axis]; });
  std::vector<Vec3> half, strip;
  // Rounding down keeps the numbering even across zero: a polygon from -3 to 1 gets the tiles -2,
  // -1 and 0.
  for (int tile = Math::FloorToInt(first[axis] / kTileSize); static_cast<float>(tile) * kTileSize < last[axis];
       ++tile) {
    const float edge = static_cast<float>(tile) * kTileSize;
    // The first cut drops what lies before the strip, the second what lies beyond it. They need
    // separate vectors, because `ClipPolygon` clears its output before it reads its input.
    ClipPolygon(
        polygon, [&](Vec3 point) { return point[axis] - edge; }, half);
    ClipPolygon(
        half, [&](Vec3 point) { return edge + kTileSize - point[axis]; }, strip);
    take(strip, tile);
  }
}

}  // namespace

const std::vector<Triangle>& UnitSolid(MeshShape shape) {
  // The order has to follow the values of `MeshShape`, which serve as the index. Being static, the
  // list is built on the first call and the returned references stay valid.
  static const std::vector<Triangle> kSolids[] = {
      Lathe({{0, -0.5f}, {std::sqrt(0.5f), -0.5f}, {std::sqrt(0.5f), 0.5f}, {0, 0.5f}}, 4),
      Lathe({{0, -0.5f}, {0.25f, -0.433f}, {0.433f, -0.25f}, {0.5f, 0}, {0.433f, 0.25f}, {0.25f, 0.433f}, {0, 0.5f}}),
      Lathe({{0, -0.5f}, {0.35f, -0.43f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {0.433f, 0.375f}, {0.25f, 0.467f}, {0, 0.5f}}),
      Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, 2 * kSides), ForwardCone()};
  return At(kSolids, static_cast<int>(shape), "the list of shapes");
}

std::vector<ColoredTriangle> MapSolids(const NavMesh& mesh) {
  std::vector<ColoredTriangle> solids;
  for (const NavMesh::Face& face : mesh.Faces()) {
    if (face.area == NavArea::NotWalkable) {
      AddWall(face.corners, solids);
      continue;
    }
    const Color* colors = face.area == NavArea::Water ? kWater : face.area == NavArea::Jump ? kJump : kGround;
    ForEachStrip(face.corners, 0, [&](const std::vector<Vec3>& strip, int column) {
      ForEachStrip(strip, 2, [&](const std::vector<Vec3>& tile, int row) {
        // The lowest bit also alternates for negative tile numbers, where a remainder by 2 could
        // be -1 and miss the array.
        AddPolygon(tile, Math::kUp * -kGroundSink, colors[(column + row) & 1], solids);
      });
    });
  }
  return solids;
}

}  // namespace darbi

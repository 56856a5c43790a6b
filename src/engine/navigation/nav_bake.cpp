#include <memory>

#include <Recast.h>

#include "engine/base/containers.h"
#include "engine/json/json.h"
#include "engine/navigation/nav_geometry.h"

namespace darbi {
namespace {

constexpr float kCellSize = BakedNavMesh::kCellSize;
constexpr float kCellHeight = BakedNavMesh::kCellHeight;
constexpr float kFarthest = 500;
/// In cells: the headroom that a walker needs, the step that it can take, and how far an edge may stray from the grid.
constexpr int kHeadroom = 16;
constexpr int kStep = 4;
constexpr float kEdgeError = 0.9f;
/// The baker's time grows with the cells of the map times the patches that cut it up: 200 walls across the widest
/// map took over ten seconds. This is some 60 walls there, and any number on a map of a few hundred square metres.
constexpr int64_t kMostCellPatches = int64_t{1} << 28;

/// The baker takes area 0 for "no ground at all".
unsigned char BakerArea(NavArea area) { return static_cast<unsigned char>(static_cast<int>(area) + 1); }

template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* made, void (*release)(T*)) {
  return {made, release};
}

std::vector<Vec3> Outline(const NavPatch& patch) {
  std::vector<Vec2> corners = patch.corners;
  if (corners.size() == 2)
    corners = {corners[0], {corners[0].x, corners[1].y}, corners[1], {corners[1].x, corners[0].y}};
  if (corners.size() < 3) Fail("a patch needs at least two corners");
  std::vector<Vec3> outline;
  for (const Vec2& corner : corners) {
    outline.emplace_back(corner.x, patch.height, corner.y);
    if (!(Math::Length(outline.back()) <= kFarthest)) Fail("a corner is more than {} from the origin", kFarthest);
  }
  return outline;
}

std::vector<std::vector<Vec3>> Outlines(std::string_view kind, const std::vector<NavPatch>& patches) {
  std::vector<std::vector<Vec3>> outlines;
  for (const NavPatch& patch : patches) {
    outlines.push_back(ReadAt(fmt::format("{}: {}", kind, outlines.size()), [&] { return Outline(patch); }));
  }
  return outlines;
}

class Baker {
 public:
  BakedNavMesh Bake(const NavGeometry& geometry) {
    _patchCount =
        CountOf(geometry.ground) + CountOf(geometry.jumps) + CountOf(geometry.water) + CountOf(geometry.walls);
    LayGround(Outlines("ground", geometry.ground));
    Mark(Outlines("jumps", geometry.jumps), NavArea::Jump);
    Mark(Outlines("water", geometry.water), NavArea::Water);
    Mark(Outlines("walls", geometry.walls), NavArea::NotWalkable);
    return Polygons();
  }

 private:
  static void Check(bool succeeded) {
    if (!succeeded) Fail("the navigation mesh could not be baked from this geometry");
  }

  void LayGround(const std::vector<std::vector<Vec3>>& outlines) {
    if (outlines.empty()) Fail("the map has no ground");
    Vec3 low(kFarthest), high(-kFarthest);
    for (const auto& outline : outlines) {
      for (const Vec3& corner : outline) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
      }
    }
    low = glm::floor(low) - 1.0f;
    high = glm::ceil(high) + 1.0f;

    const auto field = Own(rcAllocHeightfield(), rcFreeHeightField);
    const glm::ivec3 cells((high - low) / kCellSize);
    if (int64_t{cells.x} * cells.z * _patchCount > kMostCellPatches) {
      Fail("{} patches on a map of {} by {} metres are too many to bake", _patchCount, high.x - low.x, high.z - low.z);
    }
    Check(rcCreateHeightfield(&_context, *field, cells.x, cells.z, &low.x, &high.x, kCellSize, kCellHeight));
    for (const auto& outline : outlines) Rasterize(outline, *field);
    Check(rcBuildCompactHeightfield(&_context, kHeadroom, kStep, *field, *_ground));
  }

  void Rasterize(std::vector<Vec3> outline, rcHeightfield& field) {
    Vec3 centre;
    for (const Vec3& corner : outline) centre += corner / static_cast<float>(outline.size());
    // A surface is rounded outwards and up to whole cells. Drawn in a little, one on the grid comes out exactly.
    for (Vec3& corner : outline) corner += glm::sign(centre - corner) * 0.01f - Vec3(0, kCellHeight / 2, 0);
    for (size_t i = 2; i < outline.size(); ++i) {
      Check(rcRasterizeTriangle(&_context, &outline[0].x, &outline[i - 1].x, &outline[i].x,
                                BakerArea(NavArea::Walkable), field));
    }
  }

  void Mark(const std::vector<std::vector<Vec3>>& outlines, NavArea area) {
    for (const auto& outline : outlines) {
      rcMarkConvexPolyArea(&_context, &outline[0].x, CountOf(outline), -2 * kFarthest, 2 * kFarthest, BakerArea(area),
                           *_ground);
    }
  }

  BakedNavMesh Polygons() {
    const auto contours = Own(rcAllocContourSet(), rcFreeContourSet);
    const auto mesh = Own(rcAllocPolyMesh(), rcFreePolyMesh);
    // Monotone regions have no holes, so a wall in the middle of a field keeps its exact outline.
    Check(rcBuildRegionsMonotone(&_context, *_ground, 0, 0, 0));
    Check(rcBuildContours(&_context, *_ground, kEdgeError, 0, *contours));
    Check(rcBuildPolyMesh(&_context, *contours, BakedNavMesh::kMostCorners, *mesh) && mesh->npolys > 0);

    BakedNavMesh baked;
    baked.origin = {mesh->bmin[0], mesh->bmin[1], mesh->bmin[2]};
    baked.coordinates.assign(mesh->verts, mesh->verts + mesh->nverts * 3);
    for (int i = 0; i < mesh->npolys; ++i) {
      const uint16_t* first = mesh->polys + i * mesh->nvp * 2;
      baked.polygons.push_back({.area = static_cast<NavArea>(mesh->areas[i] - 1),
                                .vertices = {first, std::find(first, first + mesh->nvp, RC_MESH_NULL_IDX)}});
    }
    return baked;
  }

  int64_t _patchCount = 0;
  rcContext _context{false};
  std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> _ground{rcAllocCompactHeightfield(),
                                                                                 rcFreeCompactHeightfield};
};

}  // namespace

BakedNavMesh BakeNavMesh(const NavGeometry& geometry) { return Baker().Bake(geometry); }

}  // namespace darbi

#include "engine/navigation/nav_mesh.h"

#include <array>
#include <map>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include "engine/base/containers.h"

namespace darbi {
namespace {

constexpr int kCorners = BakedNavMesh::kMostCorners;
constexpr uint16_t kNone = 0xFFFF;
constexpr size_t kMostPolygons = 0x7FFF;
constexpr uint16_t kMostCells = 8192;
constexpr int kSearchNodes = 64;
constexpr int kLongestWalk = 512;

/// No search reaches farther than this, nor starts farther out.
constexpr float kFarthestReach = 200;
constexpr float kFarthestPoint = 10000;
/// How far beside the surface a ray may start, which covers units that were placed a little over an edge.
constexpr float kRayReach = 0.5f;
/// Positions that differ by less along the ground count as one.
constexpr float kHair = 1e-3f;

float GroundDistance(Vec3 a, Vec3 b) { return Math::Length(Vec2(a.x - b.x, a.z - b.z)); }

/// Made once for each mask: a filter is costly to build, and rays and searches run for every bullet in every frame.
const dtQueryFilter& Filter(int mask) {
  static const std::array<dtQueryFilter, kAllNavAreas + 1> filters = [] {
    std::array<dtQueryFilter, kAllNavAreas + 1> made;
    for (int each = 0; each <= kAllNavAreas; ++each) made[each].setIncludeFlags(static_cast<uint16_t>(each));
    return made;
  }();
  return filters[mask & kAllNavAreas];
}

/// The walks over the mesh only end if every polygon is convex and all are wound the same way.
bool IsConvex(const std::vector<glm::ivec3>& corners) {
  bool hasArea = false;
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::ivec3 edge = corners[(i + 1) % corners.size()] - corners[i];
    for (const glm::ivec3& corner : corners) {
      const int side = edge.z * (corner.x - corners[i].x) - edge.x * (corner.z - corners[i].z);
      if (side < 0) return false;
      hasArea |= side > 0;
    }
    if (edge.x == 0 && edge.z == 0) return false;
  }
  return hasArea;
}

NavMesh::Face CheckedFace(const BakedNavMesh& baked, const BakedNavMesh::Polygon& polygon) {
  std::vector<glm::ivec3> cells;
  NavMesh::Face face{polygon.area, {}};
  for (const size_t vertex : polygon.vertices) {
    if (vertex >= baked.coordinates.size() / 3) Fail("the navigation mesh has no vertex {}", vertex);
    const uint16_t* xyz = &baked.coordinates[vertex * 3];
    cells.emplace_back(xyz[0], xyz[1], xyz[2]);
    const Vec3 cellSize(BakedNavMesh::kCellSize, BakedNavMesh::kCellHeight, BakedNavMesh::kCellSize);
    face.corners.push_back(baked.origin + Vec3(cells.back()) * cellSize);
  }
  if (polygon.area < NavArea::Walkable || polygon.area > NavArea::Water || cells.size() > kCorners ||
      !IsConvex(cells)) {
    Fail("the navigation mesh has a malformed polygon");
  }
  return face;
}

/// For each polygon its vertices and then its neighbours. These are worked out here, so a file cannot get them wrong.
std::vector<uint16_t> PolygonTable(const BakedNavMesh& baked) {
  std::vector<uint16_t> table(baked.polygons.size() * kCorners * 2, kNone);
  std::map<std::pair<uint16_t, uint16_t>, size_t> edgeSlots;
  for (size_t polygon = 0; polygon < baked.polygons.size(); ++polygon) {
    const auto& vertices = baked.polygons[polygon].vertices;
    for (size_t i = 0; i < vertices.size(); ++i) {
      const size_t slot = polygon * kCorners * 2 + i;
      const uint16_t from = vertices[i], to = vertices[(i + 1) % vertices.size()];
      table[slot] = from;
      if (!edgeSlots.emplace(std::pair(from, to), slot).second) Fail("the navigation mesh has overlapping polygons");
      if (const auto twin = edgeSlots.find({to, from}); twin != edgeSlots.end()) {
        table[slot + kCorners] = static_cast<uint16_t>(twin->second / (kCorners * 2));
        table[twin->second + kCorners] = static_cast<uint16_t>(polygon);
      }
    }
  }
  return table;
}

std::unique_ptr<dtNavMesh> Assemble(const BakedNavMesh& baked, Vec3 highest) {
  const std::vector<uint16_t> table = PolygonTable(baked);
  const std::vector<unsigned char> costClasses(baked.polygons.size());
  std::vector<uint16_t> flags;
  for (const auto& polygon : baked.polygons) flags.push_back(1 << static_cast<int>(polygon.area));

  dtNavMeshCreateParams params{};
  params.verts = baked.coordinates.data();
  params.vertCount = CountOf(baked.coordinates) / 3;
  params.polys = table.data();
  params.polyFlags = flags.data();
  params.polyAreas = costClasses.data();
  params.polyCount = CountOf(baked.polygons);
  params.nvp = kCorners;
  std::copy_n(&baked.origin.x, 3, params.bmin);
  std::copy_n(&highest.x, 3, params.bmax);
  params.cs = BakedNavMesh::kCellSize;
  params.ch = BakedNavMesh::kCellHeight;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  auto mesh = std::make_unique<dtNavMesh>();
  if (!dtCreateNavMeshData(&params, &data, &size) || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Fail("the navigation mesh could not be built");
  }
  return mesh;
}

}  // namespace

NavMesh::NavMesh(const BakedNavMesh& baked) : _query(std::make_unique<dtNavMeshQuery>()) {
  if (baked.polygons.empty() || baked.polygons.size() > kMostPolygons ||
      !(Math::Length(baked.origin) < kFarthestPoint) ||
      std::ranges::any_of(baked.coordinates, [](uint16_t cell) { return cell > kMostCells; })) {
    Fail("the navigation mesh is empty or too large");
  }
  Vec3 highest = baked.origin;
  for (const auto& polygon : baked.polygons) {
    _faces.push_back(CheckedFace(baked, polygon));
    for (const Vec3& corner : _faces.back().corners) highest = glm::max(highest, corner + 1.0f);
  }
  _mesh = Assemble(baked, highest);
  _query->init(_mesh.get(), kSearchNodes);
}

NavMesh::~NavMesh() = default;

std::optional<Vec3> NavMesh::Ray(Vec3 from, Vec3 to, int mask) const {
  if (from.x == to.x && from.z == to.z) return std::nullopt;
  std::optional<Place> start = Locate(from, kRayReach, mask);
  if (!start || !std::isfinite(GroundDistance(from, to))) return from;
  const std::optional<Vec3> stop = RayFrom(*start, to, mask);
  if (!stop || GroundDistance(*stop, start->point) > kHair) return stop;

  // A start exactly on an edge or a corner can count as outside. A hair further on and in, the answer is the true one.
  const Vec3 ahead = Math::MoveTowards(start->point, {to.x, start->point.y, to.z}, 4 * kHair);
  if (const std::optional<Place> further = Locate(ahead, kHair, mask)) start = further;
  const std::vector<Vec3>& corners = _faces[_mesh->decodePolyIdPoly(start->polygon)].corners;
  Vec3 centre;
  for (const Vec3& corner : corners) centre += corner / static_cast<float>(corners.size());
  start->point = Math::MoveTowards(start->point, centre, kHair);
  const std::optional<Vec3> retried = RayFrom(*start, to, mask);
  return retried && GroundDistance(*retried, *stop) < 10 * kHair ? stop : retried;
}

std::optional<Vec3> NavMesh::RayFrom(const Place& start, Vec3 to, int mask) const {
  const dtQueryFilter& filter = Filter(mask);
  const Vec3 end(to.x, start.point.y, to.z);
  dtPolyRef visited[kLongestWalk];
  int visitedCount = 0;
  float share = 0;
  Vec3 normal;
  _query->raycast(start.polygon, &start.point.x, &end.x, &filter, &share, &normal.x, visited, &visitedCount,
                  kLongestWalk);
  if (share >= 1) return std::nullopt;

  const Vec3 stop = start.point + (end - start.point) * share;
  if (GroundDistance(stop, end) < kHair / 10) return std::nullopt;
  Vec3 onSurface = stop;
  if (visitedCount > 0) _query->closestPointOnPolyBoundary(visited[visitedCount - 1], &stop.x, &onSurface.x);
  if (visitedCount > 0) _query->getPolyHeight(visited[visitedCount - 1], &stop.x, &onSurface.y);
  return Vec3(stop.x, onSurface.y, stop.z);
}

std::optional<Vec3> NavMesh::Nearest(Vec3 point, float radius, int mask) const {
  const std::optional<Place> place = Search(point, Vec3(Math::Clamp(radius, 0.0f, kFarthestReach) + kHair), mask);
  return place && Math::Distance(place->point, point) <= radius ? std::optional(place->point) : std::nullopt;
}

std::optional<NavMesh::Place> NavMesh::Locate(Vec3 point, float reach, int mask) const {
  const std::optional<Place> place = Search(point, {reach, kFarthestReach, reach}, mask);
  return place && GroundDistance(place->point, point) <= reach ? place : std::nullopt;
}

std::optional<NavMesh::Place> NavMesh::Search(Vec3 point, Vec3 extents, int mask) const {
  if (!(Math::Length(point) < kFarthestPoint) || !std::isfinite(extents.x)) return std::nullopt;
  const dtQueryFilter& filter = Filter(mask);
  // The tree of bounding boxes rounds heights, so the search is made taller and the caller checks the distance.
  extents.y += kFarthestReach;
  Place place{};
  _query->findNearestPoly(&point.x, &extents.x, &filter, &place.polygon, &place.point.x);
  return place.polygon != 0 ? std::optional(place) : std::nullopt;
}

}  // namespace darbi

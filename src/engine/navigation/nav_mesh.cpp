#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <map>
#include <numeric>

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

/// A point at least this far inside a lone polygon is inside it whatever the rounding.
constexpr float kSafelyInside = 1e-2f;
/// The grid that finds lone polygons has squares of at least this size, and at most this many along a side.
constexpr float kLeastGridCell = 4;
constexpr int kMostGridSquares = 256;
/// A mesh of long slivers could otherwise fill the grid with millions of entries; the polygons past this many go
/// without the early answer.
constexpr size_t kMostGridEntries = size_t{1} << 20;
/// No polygon farther than this from a start, in cells along the ground, can be found for it: the reach of a ray's
/// start and the rounding of the tree of bounding boxes, with room to spare.
constexpr int64_t kSearchedAround = 6;
/// How much less than a start's height above its polygon its distance from any other must be in squares, so that
/// the rounding of the search cannot make the two equal.
constexpr float kClearlyFarther = 1e-4f;

/// Equal to the bit, where `==` would take -0 for 0.
bool SameBits(Vec3 a, Vec3 b) {
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

float GroundDistance(Vec3 a, Vec3 b) { return Math::Length(Vec2(a.x - b.x, a.z - b.z)); }

/// How far a point lies inside a lone polygon's edges, along the ground, by the nearest; negative outside.
inline float Inside(const std::vector<Vec3>& lines, Vec3 point) {
  float least = INFINITY;
  for (const Vec3& line : lines) least = std::min(least, line.x * point.x + line.y * point.z + line.z);
  return least;
}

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

using CellPolygon = std::vector<glm::i64vec2>;

/// Whether some edge of `a` has all of `b` on its outer side or on the edge itself.
bool HasSeparatingEdge(const CellPolygon& a, const CellPolygon& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const glm::i64vec2 edge = a[(i + 1) % a.size()] - a[i];
    const bool apart = std::ranges::all_of(b, [&](const glm::i64vec2& corner) {
      return edge.y * (corner.x - a[i].x) - edge.x * (corner.y - a[i].y) <= 0;
    });
    if (apart) return true;
  }
  return false;
}

/// Two convex polygons on the cell grid share more than their edges, seen from above. Exact.
bool Overlap(const CellPolygon& a, const CellPolygon& b) {
  return !HasSeparatingEdge(a, b) && !HasSeparatingEdge(b, a);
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

DetourOwner<dtNavMesh> Assemble(const BakedNavMesh& baked, Vec3 highest) {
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

  // The mesh owns its data once it has taken it; until then the data goes with the rest of a failed mesh.
  return MakeDetour<dtNavMesh>(
      [&](dtNavMesh& mesh) {
        unsigned char* data = nullptr;
        int size = 0;
        return dtCreateNavMeshData(&params, &data, &size) && dtStatusSucceed(mesh.init(data, size, DT_TILE_FREE_DATA));
      },
      "the navigation mesh could not be built");
}

}  // namespace

NavMesh::NavMesh(const BakedNavMesh& baked) {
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
  _query = MakeDetour<dtNavMeshQuery>(
      [&](dtNavMeshQuery& query) { return dtStatusSucceed(query.init(_mesh.get(), kSearchNodes)); },
      "there is no memory for searching the navigation mesh");
  IndexLonePolygons(baked);
  static std::atomic<uint32_t> made = 0;
  _serial = made < UINT32_MAX ? ++made : 0;
}

void NavMesh::IndexLonePolygons(const BakedNavMesh& baked) {
  const size_t count = baked.polygons.size();
  std::vector<CellPolygon> cells(count);
  std::vector<glm::i64vec4> bounds(count);  // least x, least z, most x, most z
  std::vector<int64_t> levels(count);       // the height in cells of a level polygon, -1 for one that slopes
  for (size_t polygon = 0; polygon < count; ++polygon) {
    bounds[polygon] = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    levels[polygon] = baked.coordinates[baked.polygons[polygon].vertices[0] * 3 + 1];
    for (const size_t vertex : baked.polygons[polygon].vertices) {
      if (baked.coordinates[vertex * 3 + 1] != levels[polygon]) levels[polygon] = -1;
      const glm::i64vec2 corner(baked.coordinates[vertex * 3], baked.coordinates[vertex * 3 + 2]);
      cells[polygon].push_back(corner);
      bounds[polygon] = {std::min(bounds[polygon].x, corner.x), std::min(bounds[polygon].y, corner.y),
                         std::max(bounds[polygon].z, corner.x), std::max(bounds[polygon].w, corner.y)};
    }
  }

  // A sweep along x: only polygons whose bounds come near each other are compared.
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order, {}, [&](size_t polygon) { return bounds[polygon].x; });
  std::vector<bool> overlapped(count), uneven(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t first = order[i];
    const glm::i64vec4& a = bounds[first];
    for (size_t j = i + 1; j < count && bounds[order[j]].x < a.z + kSearchedAround; ++j) {
      const size_t second = order[j];
      const glm::i64vec4& b = bounds[second];
      if (b.y < a.w + kSearchedAround && a.y < b.w + kSearchedAround && levels[first] != levels[second]) {
        uneven[first] = true;
        uneven[second] = true;
      }
      if (b.x < a.z && b.y < a.w && a.y < b.w && Overlap(cells[first], cells[second])) {
        overlapped[first] = true;
        overlapped[second] = true;
      }
    }
  }

  glm::i64vec2 most(0);
  for (const glm::i64vec4& each : bounds) most = glm::max(most, glm::i64vec2(each.z, each.w));
  _gridOrigin = {baked.origin.x, baked.origin.z};
  _gridCell = std::max(kLeastGridCell, static_cast<float>(std::max(most.x, most.y) + 1) * BakedNavMesh::kCellSize /
                                           static_cast<float>(kMostGridSquares));
  const auto square = [&](int64_t cell) {
    return static_cast<int>(static_cast<float>(cell) * BakedNavMesh::kCellSize / _gridCell);
  };
  _gridColumns = square(most.x) + 1;
  _gridRows = square(most.y) + 1;
  _grid.assign(static_cast<size_t>(_gridColumns) * _gridRows, {});

  const dtNavMesh& mesh = *_mesh;
  const dtPolyRef base = mesh.getPolyRefBase(mesh.getTile(0));
  size_t entries = 0;
  for (size_t polygon = 0; polygon < count; ++polygon) {
    const auto covered = static_cast<size_t>(square(bounds[polygon].z) - square(bounds[polygon].x) + 1) *
                         static_cast<size_t>(square(bounds[polygon].w) - square(bounds[polygon].y) + 1);
    if (overlapped[polygon] || entries + covered > kMostGridEntries) continue;
    entries += covered;
    Lone lone{base | static_cast<dtPolyRef>(polygon), 1 << static_cast<int>(baked.polygons[polygon].area), {}, {}};
    const std::vector<Vec3>& corners = _faces[polygon].corners;
    if (std::ranges::all_of(corners, [&](const Vec3& corner) { return corner.y == corners[0].y; }))
      lone.level = corners[0].y;
    lone.levelAround = lone.level && !uneven[polygon];
    for (size_t i = 0; i < corners.size(); ++i) {
      const Vec3 from = corners[i], to = corners[(i + 1) % corners.size()];
      const float length = GroundDistance(from, to);
      const float a = (to.z - from.z) / length, b = (from.x - to.x) / length;
      lone.lines.emplace_back(a, b, -(a * from.x + b * from.z));
    }
    lone.firstColumn = square(bounds[polygon].x);
    lone.lastColumn = square(bounds[polygon].z);
    lone.firstRow = square(bounds[polygon].y);
    lone.lastRow = square(bounds[polygon].w);
    const auto index = static_cast<uint32_t>(_lone.size());
    for (int row = lone.firstRow; row <= lone.lastRow; ++row) {
      for (int column = lone.firstColumn; column <= lone.lastColumn; ++column)
        _grid[static_cast<size_t>(row) * _gridColumns + column].push_back(index);
    }
    _lone.push_back(std::move(lone));
  }
}

NavMesh::~NavMesh() = default;

std::optional<Vec3> NavMesh::Ray(Vec3 from, Vec3 to, int mask) const { return Cast(from, to, mask, nullptr); }

std::optional<Vec3> NavMesh::Ray(Vec3 from, Vec3 to, int mask, RayMemory& memory) const {
  return Cast(from, to, mask, &memory);
}

std::optional<Vec3> NavMesh::Cast(Vec3 from, Vec3 to, int mask, RayMemory* memory) const {
  if (from.x == to.x && from.z == to.z) return std::nullopt;
  const std::optional<Alone> alone = StartOfRay(from, mask, memory);
  // A ray that starts and ends well inside one convex polygon arrives.
  if (alone && std::isfinite(to.x) && std::isfinite(to.z)) {
    const float inside = Inside(alone->lone->lines, to);
    if (inside > kSafelyInside) {
      if (memory && _serial != 0) {
        memory->_mesh = _serial;
        memory->_lone = static_cast<uint32_t>(alone->lone - _lone.data());
        memory->_inside = inside;
        memory->_end = to;
      }
      return std::nullopt;
    }
  }
  std::optional<Place> start = alone ? std::optional(alone->place) : Locate(from, kRayReach, mask);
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

/// Where the search would place a point, when that is certain without searching. The search takes the polygon nearest
/// in three dimensions, and on it the point straight above or below. When the point lies well inside a lone polygon,
/// every other polygon lies outside this one, so it is at least as far from the point as this one's nearest edge
/// along the ground; the point must be nearer than that to this polygon's surface or, within a ray's reach, all the
/// polygons round it level with it.
std::optional<NavMesh::Alone> NavMesh::WellInsideLone(Vec3 point, float reach, int mask) const {
  if (!(Math::Length(point) < kFarthestPoint) || !(reach >= 0 && reach < kFarthestReach)) return std::nullopt;
  // Inside the grid both are at least 0, where a cast rounds down.
  const float column = (point.x - _gridOrigin.x) / _gridCell;
  const float row = (point.z - _gridOrigin.y) / _gridCell;
  if (!(column >= 0 && column < static_cast<float>(_gridColumns) && row >= 0 && row < static_cast<float>(_gridRows)))
    return std::nullopt;
  for (const uint32_t index : _grid[static_cast<size_t>(row) * _gridColumns + static_cast<size_t>(column)]) {
    const Lone& lone = _lone[index];
    const float margin = Inside(lone.lines, point) - kSafelyInside;
    if (margin <= 0) continue;
    // Lone polygons do not overlap, so no other holds the point.
    return AloneIn(lone, point, margin, reach, mask);
  }
  return std::nullopt;
}

/// A ray from where the remembered one ended finds that it lies as far inside the same polygon as the ray found then:
/// the same numbers give the same bits. The polygon is listed in the point's square of the grid, and it is the only
/// one there that the point lies well inside, so the search through the square would come to it. The rest of what the
/// search checks is checked again.
std::optional<NavMesh::Alone> NavMesh::StartOfRay(Vec3 from, int mask, const RayMemory* memory) const {
  if (!memory || memory->_mesh != _serial || _serial == 0 || memory->_lone >= _lone.size() ||
      !SameBits(memory->_end, from)) {
    return WellInsideLone(from, kRayReach, mask);
  }
  const Lone& lone = _lone[memory->_lone];
  const float column = (from.x - _gridOrigin.x) / _gridCell;
  const float row = (from.z - _gridOrigin.y) / _gridCell;
  if (!(Math::Length(from) < kFarthestPoint) ||
      !(column >= static_cast<float>(lone.firstColumn) && column < static_cast<float>(lone.lastColumn + 1) &&
        row >= static_cast<float>(lone.firstRow) && row < static_cast<float>(lone.lastRow + 1))) {
    return WellInsideLone(from, kRayReach, mask);
  }
  return AloneIn(lone, from, memory->_inside - kSafelyInside, kRayReach, mask);
}

std::optional<NavMesh::Alone> NavMesh::AloneIn(const Lone& lone, Vec3 point, float margin, float reach,
                                               int mask) const {
  float height = lone.level.value_or(0);
  if ((lone.areaFlag & mask & kAllNavAreas) == 0 ||
      (!lone.level && dtStatusFailed(_query->getPolyHeight(lone.polygon, &point.x, &height)))) {
    return std::nullopt;
  }
  const float rise = point.y - height;
  // Farther up or down, the search's box could miss this polygon.
  if (!(std::abs(rise) < kFarthestReach)) return std::nullopt;
  // When all that the search can find is level with this polygon, any other is as far up or down and farther along.
  const bool nearest = rise * rise < margin * margin ||
                       (reach <= kRayReach && lone.levelAround && rise * rise * kClearlyFarther < margin * margin);
  if (!nearest) return std::nullopt;
  return Alone{&lone, {lone.polygon, {point.x, height, point.z}}};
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
  if (const std::optional<Alone> alone = WellInsideLone(point, reach, mask)) return alone->place;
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

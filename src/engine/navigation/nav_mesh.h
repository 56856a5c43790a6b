#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/detour_objects.h"
#include "engine/navigation/nav_geometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace darbi {

/// The surface that agents walk on, in world space. Each query takes a mask of the areas that count as ground.
class NavMesh {
 public:
  struct Face {
    NavArea area;
    std::vector<Vec3> corners;
  };

  /// A point on one of the mesh's polygons.
  struct Place {
    unsigned polygon;
    Vec3 point;
  };

  /// What a ray that arrived well inside a lone polygon knows of where it ended: the polygon, and how far inside its
  /// edges the end lay. A ray from that very point, on the same mesh, finds the polygon without looking for it. Each
  /// thing that casts a ray from where its last one ended (a bullet, step by step) keeps one of its own; it starts
  /// empty and needs no clearing, since it only ever serves a ray from the exact point it names.
  class RayMemory {
    friend class NavMesh;
    friend struct NavMeshProbe;
    uint32_t _mesh = 0;
    uint32_t _lone = 0;
    float _inside = 0;
    Vec3 _end;
  };

  /// Raises when the mesh is damaged.
  explicit NavMesh(const BakedNavMesh& baked);
  ~NavMesh();

  /// Walks the straight line over the surface, whatever the two heights, and answers the point where it leaves the
  /// areas; none when it arrives. A start that is not on them is blocked where it is. No distance is never blocked.
  std::optional<Vec3> Ray(Vec3 from, Vec3 to, int mask) const;
  /// The same answer, sooner when `from` is where the ray that `memory` remembers ended. Remembers this one's end.
  std::optional<Vec3> Ray(Vec3 from, Vec3 to, int mask, RayMemory& memory) const;
  /// The nearest point of the areas, if one is within the radius.
  std::optional<Vec3> Nearest(Vec3 point, float radius, int mask) const;
  /// The nearest place that is at most `reach` away along the ground, at any height.
  std::optional<Place> Locate(Vec3 point, float reach, int mask) const;

  /// The polygons, for drawing the map.
  const std::vector<Face>& Faces() const { return _faces; }

  /// For the crowd that walks on it.
  dtNavMesh& Detour() const { return *_mesh; }

 private:
  /// A polygon that no other overlaps, seen from above, with its edges as lines (a, b, c): a point lies a*x + b*z + c
  /// inside each.
  struct Lone {
    unsigned polygon;
    int areaFlag;
    std::vector<Vec3> lines;
    /// The height of a level polygon, which the mesh gives at every point of it; none when it slopes.
    std::optional<float> level;
    /// Whether every polygon near it is level at the same height.
    bool levelAround = false;
    /// The squares of the grid that list it: columns and rows, first and last.
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  };

  /// A point well inside a lone polygon, and the place that the search finds for it.
  struct Alone {
    const Lone* lone;
    Place place;
  };

  std::optional<Place> Search(Vec3 point, Vec3 extents, int mask) const;
  std::optional<Alone> WellInsideLone(Vec3 point, float reach, int mask) const;
  /// The same, for a point that lies `margin` past the safe distance inside that lone polygon.
  std::optional<Alone> AloneIn(const Lone& lone, Vec3 point, float margin, float reach, int mask) const;
  /// The same as `WellInsideLone` for the start of a ray, from the memory where it can.
  std::optional<Alone> StartOfRay(Vec3 from, int mask, const RayMemory* memory) const;
  std::optional<Vec3> Cast(Vec3 from, Vec3 to, int mask, RayMemory* memory) const;
  std::optional<Vec3> RayFrom(const Place& start, Vec3 to, int mask) const;
  void IndexLonePolygons(const BakedNavMesh& baked);
  /// Tests take the early answers away, to hold them against the search's.
  friend struct NavMeshProbe;

  std::vector<Face> _faces;
  DetourOwner<dtNavMesh> _mesh;
  DetourOwner<dtNavMeshQuery> _query;
  std::vector<Lone> _lone;
  /// The lone polygons whose bounds reach into each square of a grid over the mesh, row by row along z.
  std::vector<std::vector<uint32_t>> _grid;
  Vec2 _gridOrigin;
  float _gridCell = 1;
  int _gridColumns = 0, _gridRows = 0;
  /// Tells this mesh's memories from those of any other, also one made later at the same address. Once the numbers
  /// are used up, meshes have 0 and neither make nor take memories.
  uint32_t _serial = 0;
};

}  // namespace darbi

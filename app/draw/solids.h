#pragma once

#include <array>
#include <vector>

#include "engine/media/render/mesh.h"

namespace darbi {

class NavMesh;

using Triangle = std::array<Vec3, 3>;

struct ColoredTriangle {
  Triangle corners;
  Color color;
};

/// A simple shape that fills the box from -0.5 to 0.5.
const std::vector<Triangle>& UnitSolid(MeshShape shape);

/// A map as its navigation mesh tells it: chequered ground, sunken water and raised walls.
std::vector<ColoredTriangle> MapSolids(const NavMesh& mesh);

/// The part of a convex polygon where `side` is not negative. `side` has to be linear.
template <class Point, class Side>
void ClipPolygon(const std::vector<Point>& polygon, Side side, std::vector<Point>& kept) {
  kept.clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
    const float here = side(from), there = side(to);
    if (here >= 0) kept.push_back(from);
    if ((here >= 0) != (there >= 0)) kept.push_back(from + (to - from) * (here / (here - there)));
  }
}

}  // namespace darbi

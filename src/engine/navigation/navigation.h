#pragma once

#include <memory>
#include <optional>

#include "engine/navigation/nav_mesh.h"

/// The mesh of the map that is loaded. Without one no ray is blocked, nothing is near, and agents stand still.
namespace darbi::Navigation {

/// Null when there is none.
const std::shared_ptr<const NavMesh>& Mesh();
/// Agents lose their paths and take their places on the new mesh.
void SetMesh(std::shared_ptr<const NavMesh> mesh);

/// As `NavMesh::Ray` and `NavMesh::Nearest`.
std::optional<Vec3> Ray(Vec3 from, Vec3 to, int mask);
std::optional<Vec3> Nearest(Vec3 point, float radius, int mask);

}  // namespace darbi::Navigation

/*
 * Finds where rays meet colliders. Physics::Raycast asks each enabled collider, Cast takes the ray
 * into the object's own space, and the CastLocal of each form solves it there. Distances are
 * multiples of the local step, which equal world units for a ray of unit direction.
 */
#include "engine/media/physics/collider.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/intersect.hpp>

#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

// Narrows the stretch of the ray that lies between the box's faces, axis by axis. For a box of
// size 2 at 0, an origin at z -5 and a step of 1 along z, the stretch is 4 to 6, so the result is
// 4.
std::optional<float> CastAtBox(Vec3 origin, Vec3 step, const Mesh::Box& box) {
  const Vec3 from = origin - box.center;
  const Vec3 half = glm::abs(box.size) / 2.0f;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces stays between them or misses, and dividing by 0 must be
    // avoided.
    if (step[axis] == 0) {
      if (std::abs(from[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    const float low = (-half[axis] - from[axis]) / step[axis];
    const float high = (half[axis] - from[axis]) / step[axis];
    enter = std::max(enter, std::min(low, high));
    leave = std::min(leave, std::max(low, high));
  }
  // A negative entry means that the ray starts inside or beyond the box.
  return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

}  // namespace

std::optional<float> Collider::Cast(const Ray& ray) const {
  const SceneObject& object = Object();
  const Vec3 scale = object.WorldScale();
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return std::nullopt;
  // The step is one world unit long, so its multiples are world distances whatever the scale.
  return CastLocal(object.InverseTransformPoint(ray.origin), glm::conjugate(object.Rotation()) * ray.direction / scale);
}

std::optional<float> BoxCollider::CastLocal(Vec3 origin, Vec3 step) const {
  return CastAtBox(origin, step, {Center, Size});
}

std::optional<float> SphereCollider::CastLocal(Vec3 origin, Vec3 step) const {
  const float length = Math::Length(step);
  float distance = 0;
  // GLM wants a unit direction, so the step is normalised here and its length divided out below:
  // at scale 2 the step is 0.5 long, and 3 local units become 6 world units.
  if (length == 0 || Math::Distance(origin, Center) < Radius ||
      !glm::intersectRaySphere(origin, step / length, Center, Radius * Radius, distance)) {
    return std::nullopt;
  }
  return distance / length;
}

std::optional<float> MeshCollider::CastLocal(Vec3 origin, Vec3 step) const {
  if (Geometry.Triangles.empty()) return CastAtBox(origin, step, Geometry.Bounds());
  std::optional<float> nearest;
  for (int i = 0; i < Geometry.TriangleCount(); ++i) {
    const auto [a, b, c] = Geometry.Triangle(i);
    Vec2 within;
    float distance = 0;
    // The step goes in at its own length, so the distance is already a multiple of it. Negative
    // ones lie behind the origin.
    if (!glm::intersectRayTriangle(origin, step, a, b, c, within, distance) || distance < 0) continue;
    nearest = std::min(distance, nearest.value_or(distance));
  }
  return nearest;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  std::optional<RayHit> nearest;
  for (const Handle<Collider>& collider : Collider::AllEnabled()) {
    if (!HasLayer(layerMask, collider->Object().Layer)) continue;
    const std::optional<float> distance = collider->Cast(ray);
    // The first hit may lie exactly at maxDistance. Later ones must be strictly nearer, so on a
    // tie the collider enabled earlier stays.
    if (distance && (nearest ? *distance < nearest->distance : *distance <= maxDistance)) {
      nearest = RayHit{collider, ray.PointAt(*distance), *distance};
    }
  }
  return nearest;
}

}  // namespace darbi

#pragma once

#include <limits>
#include <optional>

#include "engine/math/ray.h"
#include "engine/media/listed.h"
#include "engine/media/render/mesh.h"

namespace darbi {

/// A form that rays can hit, given in its object's own space.
class Collider : public Listed<Collider> {
 public:
  /// How far along the ray it is hit. A ray that starts inside a solid does not hit that solid.
  std::optional<float> Cast(const Ray& ray) const;

 protected:
  /// The least multiple of `step`, not below 0, that leads from `origin` into the form.
  virtual std::optional<float> CastLocal(Vec3 origin, Vec3 step) const = 0;
};

class BoxCollider : public Collider {
 public:
  DARBI_RECORD(BoxCollider);
  DARBI_FIELD(Vec3, Center);
  DARBI_FIELD_INIT(Vec3, Size){1};

 protected:
  std::optional<float> CastLocal(Vec3 origin, Vec3 step) const override;
};

class SphereCollider : public Collider {
 public:
  DARBI_RECORD(SphereCollider);
  DARBI_FIELD(Vec3, Center);
  DARBI_FIELD_INIT(float, Radius) = 0.5f;

 protected:
  std::optional<float> CastLocal(Vec3 origin, Vec3 step) const override;
};

/// Triangles are hit from either side. A simple shape counts as its box.
class MeshCollider : public Collider {
 public:
  DARBI_RECORD(MeshCollider);
  DARBI_FIELD_NAMED("Mesh", Geometry, Mesh);

 protected:
  std::optional<float> CastLocal(Vec3 origin, Vec3 step) const override;
};

struct RayHit {
  Handle<Collider> collider;
  Vec3 point;
  float distance = 0;
};

namespace Physics {

/// The nearest hit on an enabled collider of those layers, no further away than `maxDistance`.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                              int layerMask = kAllLayers);

}  // namespace Physics
}  // namespace darbi

#pragma once

#include <vector>

#include "engine/media/render/renderer.h"

namespace darbi {

/// A band through points in the world, wherever its object is.
class LineRenderer : public Renderer {
 public:
  DARBI_RECORD_EXTENDS(LineRenderer, Renderer);
  DARBI_FIELD_INIT(std::vector<Vec3>, Points) = std::vector<Vec3>(2);
  /// In world units.
  DARBI_FIELD_INIT(float, Width) = 0.1f;

  Vec3 Point(int index) const { return At(Points, index, "the line's points"); }
  void SetPoint(int index, Vec3 point) { At(Points, index, "the line's points") = point; }

 protected:
  Mesh::Box LocalBounds() const override;
};

/// A streak through the places where its object has lately been.
class TrailRenderer final : public Renderer {
 public:
  /// The oldest point makes room beyond this, so that a moving trail never allocates.
  static constexpr size_t kMaxPoints = 32;

  struct Point {
    Vec3 position;
    /// The game time at which the object was there.
    float time;
  };

  DARBI_RECORD_EXTENDS(TrailRenderer, Renderer);
  /// How long a point lasts, in seconds of game time.
  DARBI_FIELD_INIT(float, Lifetime) = 0.3f;
  /// These are in world units.
  DARBI_FIELD_INIT(float, Width) = 0.1f;
  DARBI_FIELD_INIT(float, MinPointDistance) = 0.1f;

  /// Oldest first.
  const std::vector<Point>& Points() const { return _points; }
  void Clear() { _points.clear(); }

 protected:
  void OnCreate() override { _points.reserve(kMaxPoints); }
  Mesh::Box LocalBounds() const override;

 private:
  void OnBeforeRender() override;

  std::vector<Point> _points;
};

}  // namespace darbi

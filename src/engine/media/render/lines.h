#pragma once

#include <span>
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

 private:
  /// Points that fade are only passed over, and the store is closed up when it is full, so that a moving trail
  /// does not shift all of its points every frame.
  static constexpr size_t kStoredPoints = 2 * kMaxPoints;

  // What the frame's step reads, these and the three settings below, fills one cache line of its own: hundreds of
  // trails step in every frame, and the rest of the frame pushes them out of the cache in between.
  alignas(64) std::vector<Point> _points;
  /// Where the points still shown begin.
  size_t _first = 0;
  /// The newest point's position and the time of the first shown, while any is shown: the frame's check reads these
  /// instead of the far ends of the store.
  Vec3 _newest;
  float _firstTime = 0;

 public:
  /// How long a point lasts, in seconds of game time.
  DARBI_FIELD_INIT(float, Lifetime) = 0.3f;
  /// These are in world units.
  DARBI_FIELD_INIT(float, Width) = 0.1f;
  DARBI_FIELD_INIT(float, MinPointDistance) = 0.1f;

  /// Oldest first.
  std::span<const Point> Points() const { return std::span(_points).subspan(_first); }
  void Clear() {
    _points.clear();
    _first = 0;
  }

 protected:
  void OnCreate() override { _points.reserve(kStoredPoints); }
  Mesh::Box LocalBounds() const override;

 private:
  void OnBeforeRender() override;
};

}  // namespace darbi

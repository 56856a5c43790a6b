#pragma once

#include <optional>

#include "engine/math/math.h"
#include "engine/math/ray.h"
#include "engine/media/listed.h"

namespace darbi {

/// Projects the world onto the whole screen, looking along its object's forward axis.
///
/// Viewport points run from (0, 0) at the bottom left to (1, 1), and screen points likewise in pixels. The z of either
/// is the depth in front of the camera in world units, negative behind it.
class Camera : public Listed<Camera> {
 public:
  DARBI_RECORD(Camera);
  /// From the bottom of the picture to its top, in degrees.
  DARBI_FIELD_INIT(float, FieldOfView) = 60;
  DARBI_FIELD_INIT(float, NearClip) = 0.3f;
  DARBI_FIELD_INIT(float, FarClip) = 1000;
  DARBI_FIELD(bool, Orthographic);
  /// Half the height of the orthographic view, in world units.
  DARBI_FIELD_INIT(float, OrthographicSize) = 5;
  DARBI_FIELD(Color, Background);
  /// One bit for each layer that it sees.
  DARBI_FIELD_INIT(int, LayerMask) = kAllLayers;
  /// Marks the camera that the player looks through.
  DARBI_FIELD(bool, IsMain);

  /// The first enabled camera with `IsMain`, or none.
  static Handle<Camera> Main();

  /// From the world to the camera's space, in which it looks along -z.
  Mat4 ViewMatrix() const { return _view ? *_view : PoseViewMatrix(); }
  /// The view matrix that its object's pose gives, whether or not another has been set.
  Mat4 PoseViewMatrix() const;
  /// Until the reset, the camera ignores its object's pose.
  void SetViewMatrix(const Mat4& view) { _view = view; }
  void ResetViewMatrix() { _view.reset(); }
  /// From the camera's space to clip space, which is -1 to 1 on every axis.
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 point) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const;
  /// These start on the near plane.
  Ray ViewportRay(Vec2 point) const;
  Ray ScreenRay(Vec2 point) const;

  /// Whether any of a sphere on that layer may be in the picture.
  bool Sees(Vec3 center, float radius, int layer) const;

 private:
  /// Half the width and height of the view at that depth, in world units.
  Vec2 HalfExtent(float depth) const;

  std::optional<Mat4> _view;
};

}  // namespace darbi

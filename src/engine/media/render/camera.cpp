/*
 * Converts between world, viewport and screen points, and tests what a camera can see. HalfExtent
 * gives the size of the view at a depth, and the projection, the conversions and Sees all build on
 * it. The screen's size is read at each call, so results follow a resize.
 */
#include "engine/media/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/device/screen.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

Vec2 ScreenSize() { return {Screen::Width(), Screen::Height()}; }

}  // namespace

Handle<Camera> Camera::Main() {
  for (const Handle<Camera>& camera : AllEnabled()) {
    if (camera->IsMain) return camera;
  }
  return nullptr;
}

Mat4 Camera::PoseViewMatrix() const {
  // The inverse rotation leaves forward at +z, and the scale turns it to -z, so a point 5 units
  // ahead has a view z of -5.
  const Mat4 turn = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::mat4_cast(glm::conjugate(Object().Rotation()));
  return glm::translate(turn, -Object().Position());
}

Mat4 Camera::ProjectionMatrix() const {
  const Vec2 half = HalfExtent(NearClip);
  return Orthographic ? glm::ortho(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                      : glm::frustum(-half.x, half.x, -half.y, half.y, NearClip, FarClip);
}

Vec2 Camera::HalfExtent(float depth) const {
  // With a 60 degree view at depth 10 this is 10 * tan(30), about 5.77.
  const float height = Orthographic ? OrthographicSize : depth * std::tan(FieldOfView * Math::kDegToRad / 2);
  const Vec2 screen = ScreenSize();
  return {height * screen.x / screen.y, height};
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec4 seen = ViewMatrix() * Vec4(point, 1);
  const float depth = -seen.z;
  const Vec2 half = HalfExtent(depth);
  // A point level with the lens has no place in the picture.
  if (half.y == 0) return {0, 0, depth};
  return {Vec2(seen) / half * 0.5f + 0.5f, depth};
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(ScreenSize(), 1); }

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  // Undoes WorldToViewport: 0 to 1 becomes -1 to 1, then world units at that depth.
  const Vec2 across = (Vec2(point) * 2.0f - 1.0f) * HalfExtent(point.z);
  return glm::inverse(ViewMatrix()) * Vec4(across, -point.z, 1);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const { return ViewportToWorld(point / Vec3(ScreenSize(), 1)); }

Ray Camera::ViewportRay(Vec2 point) const {
  const Vec3 origin = ViewportToWorld({point, NearClip});
  // Taking a far point as well suits both kinds of view: orthographic rays run parallel and
  // perspective ones fan out.
  return {origin, Math::Normalized(ViewportToWorld({point, FarClip}) - origin)};
}

Ray Camera::ScreenRay(Vec2 point) const { return ViewportRay(point / ScreenSize()); }

bool Camera::Sees(Vec3 center, float radius, int layer) const {
  if (!HasLayer(LayerMask, layer)) return false;
  const Vec4 seen = ViewMatrix() * Vec4(center, 1);
  const float depth = -seen.z;
  if (depth + radius < NearClip || depth - radius > FarClip) return false;
  // The sides of a perspective view slant, so a sphere touches them from further out than its radius.
  const Vec2 slope = HalfExtent(1) - HalfExtent(0);
  // At a 90 degree view the vertical slope is 1, so a radius of 1 reaches about 1.41 further. An
  // orthographic view has slope 0 and adds just the radius.
  const Vec2 reach = HalfExtent(depth) + radius * glm::sqrt(slope * slope + 1.0f);
  return std::abs(seen.x) <= reach.x && std::abs(seen.y) <= reach.y;
}

}  // namespace darbi

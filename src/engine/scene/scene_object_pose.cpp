#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Out of line, so that `Checked` stays small enough to be inlined.
[[gnu::noinline, noreturn]] void FailNotFinite(Vec3 v, const SceneObject& object, std::string_view what) {
  Fail("({}, {}, {}) is no {} for the object \"{}\"", v.x, v.y, v.z, what, object.Name);
}

Vec3 Checked(Vec3 v, const SceneObject& object, std::string_view what) {
  if (!IsFinite(v)) [[unlikely]]
    FailNotFinite(v, object, what);
  return v;
}

/// Out of line, so that the usual case of `Checked` is inlined.
[[gnu::noinline]] Quat Normalize(Quat rotation, const SceneObject& object) {
  if (!std::isfinite(glm::dot(rotation, rotation)))
    Fail("the rotation for the object \"{}\" is not finite", object.Name);
  return glm::normalize(rotation);
}

/// Keeps the bits of a rotation that already has unit length. A length that is not finite fails the first test too.
Quat Checked(Quat rotation, const SceneObject& object) {
  return std::abs(glm::dot(rotation, rotation) - 1) < 1e-5f ? rotation : Normalize(rotation, object);
}

/// An axis that the parent flattens has no way back; it reads as 0.
Vec3 Unscale(Vec3 v, Vec3 scale) {
  const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

void SceneObject::SetLocalPosition(Vec3 position) {
  _local.position = Checked(position, *this, "position");
  MarkPoseStale();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  _local.rotation = Checked(rotation, *this);
  MarkPoseStale();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  _local.scale = Checked(scale, *this, "scale");
  MarkPoseStale();
}

// The world setters keep what they were given, so that it reads back exactly whatever the parent's pose. Each was
// clean after its first line, and so its parent already knows that not all of its children are stale.

void SceneObject::SetPosition(Vec3 position) {
  WorldPose();  // Its rotation and scale stay as they are now.
  Checked(position, *this, "position");
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
  _world.position = position;
  _isWorldPoseStale = false;
}

void SceneObject::SetRotation(Quat rotation) {
  WorldPose();  // Its position and scale stay as they are now.
  rotation = Checked(rotation, *this);
  SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
  _world.rotation = rotation;
  _isWorldPoseStale = false;
}

// What setting the scale, the position and the rotation in turn would leave, checks and all, without the world pose
// that each of those first works out from the parent and then overwrites. The object and all below it are stale here.
void SceneObject::SetWorldPose(const Pose& pose) {
  _local.scale = _parent ? Unscale(pose.scale, _parent->WorldScale()) : pose.scale;
  const Vec3 position = Checked(pose.position, *this, "position");
  _local.position = Checked(_parent ? _parent->InverseTransformPoint(position) : position, *this, "position");
  const Quat rotation = Checked(pose.rotation, *this);
  _local.rotation = Checked(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation, *this);
  _world = {position, rotation, _parent ? _parent->WorldScale() * _local.scale : _local.scale};
  MarkPoseClean();
}

void SceneObject::SetForward(Vec3 direction) {
  if (const std::optional<Quat> rotation = Math::TryLookRotation(direction)) SetRotation(*rotation);
}

Vec3 SceneObject::TransformPoint(Vec3 point) const {
  const Pose& pose = WorldPose();
  return pose.position + pose.rotation * (pose.scale * point);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 point) const {
  const Pose& pose = WorldPose();
  return Unscale(glm::conjugate(pose.rotation) * (point - pose.position), pose.scale);
}

void SceneObject::UpdateWorldPose() const {
  _world = _parent ? Pose{_parent->TransformPoint(_local.position), _parent->Rotation() * _local.rotation,
                          _parent->WorldScale() * _local.scale}
                   : _local;
  MarkPoseClean();
}

void SceneObject::MarkChildrenStale() {
  for (const Handle<SceneObject>& child : Children()) child->MarkPoseStale();
  _areChildrenStale = true;
}

}  // namespace darbi

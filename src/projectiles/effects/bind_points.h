#pragma once

#include "engine/scene/scene_object.h"

namespace darbi {

class Entity;

/// An offset from a hang point as a point of the world: x to its right, z to its front and y straight up. Only its
/// yaw counts.
Vec3 OffsetFromHangPoint(const SceneObject& hangPoint, Vec3 offset);

/// The entity's hang point that a `BindPointConfig` row names. When its model lacks it: none, and an error line.
Handle<SceneObject> FindBindPoint(const Entity& entity, int bindPointId);

/// Whether a point that was being followed has gone with its entity, to the pool or for good.
bool HasLeftTheMap(Handle<SceneObject> followed);

}  // namespace darbi

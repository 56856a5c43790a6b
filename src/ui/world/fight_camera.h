#pragma once

#include "engine/math/math.h"

namespace darbi {

class SceneObject;

/// Gives the object the fight camera's rotation, so that a panel on it lies flat on the screen. Without a fight camera
/// it stays as it is.
void FaceFightCamera(SceneObject& object);

namespace ToolKits {

/// Where the fight camera shows that point, in the interface root's coordinates.
Vec2 GetWorldPosToVIZOVector2(Vec3 worldpos);

}  // namespace ToolKits
}  // namespace darbi

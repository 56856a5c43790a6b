/*
 * Switches off the ground components of a scene's terrain, while the objects that carry them stay
 * active.
 */
#include "startup/lua/fight_tools/arena_tools.h"

#include "engine/media/physics/collider.h"
#include "engine/media/render/lighting.h"
#include "engine/scene/scene_object.h"

namespace darbi {

void ArenaTools::DisableLoamScript() {
  const Handle<SceneObject> terrain = SceneObject::FindActive("Terrain");
  if (!terrain) return;
  for (const Handle<Component> each : terrain->GetComponentsInChildren<Component>()) {
    const bool isGround = each.As<TerrainShading>() || each.As<MeshCollider>();
    // Parts on inactive objects are passed over, so they are still enabled if their object is
    // activated later.
    if (isGround && each->Object().IsActiveInHierarchy()) each->SetEnabled(false);
  }
}

}  // namespace darbi

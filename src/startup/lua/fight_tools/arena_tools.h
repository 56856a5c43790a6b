#pragma once

/// For fights that the scripts run by themselves.
namespace darbi::ArenaTools {

/// Disables the terrain shading and the mesh colliders on the active object "Terrain" and on what is active below it.
void DisableLoamScript();

}  // namespace darbi::ArenaTools

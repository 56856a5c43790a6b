#pragma once

namespace darbi {

/// Registers the components, the tree agents and the script classes of the arena and the fight's flow.
void RegisterArena();

}  // namespace darbi

#pragma once

namespace darbi {

/// The level script and the scene dialogue, as components and as tree agents.
void RegisterLevelAgents();

}  // namespace darbi

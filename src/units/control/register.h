#pragma once

namespace darbi {

/// Registers the controllers, the leader and the AI agent, and offers the controllers to the scripts.
void RegisterControllers();

}  // namespace darbi

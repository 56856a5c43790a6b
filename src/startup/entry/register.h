#pragma once

namespace darbi {

/// Lets the first scene and the scene "Client" create their components.
void RegisterEntry();

}  // namespace darbi

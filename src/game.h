#pragma once

namespace darbi {

/// Installs the game in the running engine: its component classes, tree agents and script classes.
void InstallGame();

}  // namespace darbi

#pragma once

namespace darbi {

/// The spawners and the statistics as components, and the pre-loader for the scripts.
void RegisterSpawning();

}  // namespace darbi

#pragma once

namespace darbi {

/// Offers the loaders to the scripts, with the paths, the start-up configuration and the versions that they go by.
void RegisterAssets();

}  // namespace darbi

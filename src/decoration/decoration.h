#pragma once

namespace darbi {

/// Offers the components that bring maps to life. Only scenes create them, and nothing in the game calls them.
void RegisterDecoration();

}  // namespace darbi

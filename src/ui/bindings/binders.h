#pragma once

/// Each has the toolkit build its packages' components as their binding classes from now on. No package need be loaded.
namespace darbi {

/// Both "Common" and "CommonBoth".
namespace CommonBinder {
void BindAll();
}

namespace FightBinder {
void BindAll();
}

/// The lobby's views are the scripts', so it has nothing to register.
namespace HomeBinder {
void BindAll();
}

}  // namespace darbi

#pragma once

namespace darbi {

/// Registers the units' components and tree agents.
void RegisterUnits();

}  // namespace darbi

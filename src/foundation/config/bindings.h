#pragma once

namespace darbi {

/// Offers the data manager's lookups and caches to the scripts.
void RegisterConfigTables();

}  // namespace darbi

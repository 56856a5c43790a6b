#pragma once

namespace darbi {

/// Offers the scripts their manager, their bridge to the library, their helpers and their fight tools.
void RegisterScriptBridge();

}  // namespace darbi

#pragma once

namespace darbi::test {

/// Loads the sample's packages "Common", "CommonBoth" and "Fight" from their sources, binds them, and builds the toast.
void LoadInterface();

}  // namespace darbi::test

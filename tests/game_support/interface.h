#pragma once

namespace darbi::test {

/// Loads the sample's packages "Common", "CommonBoth" and "Fight" from their sources, binds them, and builds the toast.
void LoadInterface();

/// Adds the objects that the game's own web view needs.
void AddWebView();

}  // namespace darbi::test

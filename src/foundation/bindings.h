#pragma once

namespace darbi {

/// Offers the scripts the digests, the routine runner and its waits.
void RegisterFoundationHelpers();

}  // namespace darbi

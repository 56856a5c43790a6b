#pragma once

namespace darbi {

/// Registers the views of the frame statistics, and offers the device benchmark to the scripts.
void RegisterPerformanceTools();

}  // namespace darbi

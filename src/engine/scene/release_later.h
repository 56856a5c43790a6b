#pragma once

#include <memory>

#include "engine/base/handle.h"

namespace darbi {

/// Frees it at the end of the frame, for a plain object that may be ended while its own code is still running.
void ReleaseLater(std::unique_ptr<Tracked> thing);

}  // namespace darbi

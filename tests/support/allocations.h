#pragma once

#include <cstdint>

namespace darbi::test {

/// The calls of `new` on this thread so far.
int64_t AllocationsSoFar();

}  // namespace darbi::test

#pragma once

#include <cstdint>

namespace darbi::test {

/// Whether this build counts the calls of `new`. The sanitizers bring their own, and then it does not.
bool CountsAllocations();
/// The calls of `new` on this thread so far.
int64_t AllocationsSoFar();

}  // namespace darbi::test

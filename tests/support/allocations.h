#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace darbi::test {

/// The calls of `new` on this thread so far.
int64_t AllocationsSoFar();

/// The fewest calls of `new` in five stretches of `frames` frames each, after as many frames to settle. The rest of a
/// fight allocates now and then, so the quietest stretch counts. `run(n)` runs n frames.
template <class Run>
int64_t FewestAllocations(int frames, Run run) {
  run(frames);
  int64_t fewest = std::numeric_limits<int64_t>::max();
  for (int stretch = 0; stretch < 5; ++stretch) {
    const int64_t before = AllocationsSoFar();
    run(frames);
    fewest = std::min(fewest, AllocationsSoFar() - before);
  }
  return fewest;
}

}  // namespace darbi::test

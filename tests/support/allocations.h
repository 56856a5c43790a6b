#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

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

/// Lists kept for a fight creep up to new highs now and then. For each high in turn, `run(high)` reaches it, and the
/// calls of `new` in `run(high + high / 8)`, an eighth more than ever before, are counted.
template <class Run>
std::vector<int64_t> AllocationsJustPastEachHigh(std::initializer_list<int> highs, Run run) {
  std::vector<int64_t> counts;
  counts.reserve(highs.size());
  for (const int high : highs) {
    run(high);
    const int64_t before = AllocationsSoFar();
    run(high + high / 8);
    counts.push_back(AllocationsSoFar() - before);
  }
  return counts;
}

}  // namespace darbi::test

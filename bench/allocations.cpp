/*
 * Counts the allocations made during its own lifetime and reports their average per iteration, so
 * its scope must enclose the measured loop.
 */
#include "tests/support/allocations.h"

#include "bench/harness.h"

namespace darbi::bench {

AllocationCounter::AllocationCounter(benchmark::State& state) : _state(state), _before(test::AllocationsSoFar()) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(test::AllocationsSoFar() - _before);
  _state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

}  // namespace darbi::bench

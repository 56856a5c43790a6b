#include <cstdlib>
#include <new>

#include "bench/harness.h"

namespace {
thread_local int64_t allocationCount = 0;
}  // namespace

// The standard library's array forms go through these. Inlined, they would look to the compiler like `malloc` paired
// with `delete`.
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++allocationCount;
  return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void* operator new(size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace darbi::bench {

AllocationCounter::AllocationCounter(benchmark::State& state) : _state(state), _before(allocationCount) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(allocationCount - _before);
  _state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

}  // namespace darbi::bench

#include "tests/support/allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int64_t allocationCount = 0;
}  // namespace

// The programs that use the counter (the game's tests, the benchmarks) get these with it. The array forms go through
// them too; the aligned ones do not. Inlined, they would look to the compiler like `malloc` paired with `delete`.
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

namespace darbi::test {

int64_t AllocationsSoFar() { return allocationCount; }

}  // namespace darbi::test

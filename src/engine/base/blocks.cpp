#include "engine/base/blocks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "engine/base/containers.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DARBI_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define DARBI_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define DARBI_POISON(block, size) static_cast<void>(0)
#define DARBI_UNPOISON(block, size) static_cast<void>(0)
#endif

namespace darbi {

namespace {

constexpr size_t kStep = 16;
constexpr size_t kLargest = 4096;
constexpr size_t kSlabBytes = 64 * 1024;
/// The first slab of a size is smaller, since many sizes (those of the scene's components, say) are seldom taken.
constexpr size_t kFirstSlabBytes = 4 * 1024;
/// The room that a thread's list of slabs has at first; it grows ahead of need, so that a slab taken in a warm fight
/// costs the one allocation of the slab itself.
constexpr size_t kFewestSlabs = 64;
/// Slabs, and the blocks that come from the heap instead, start on a cache line, so that a block whose size is a
/// multiple of one does too.
constexpr std::align_val_t kLine{64};

void* FromHeap(size_t size) { return ::operator new(size, kLine); }
void ToHeap(void* block) noexcept { ::operator delete(block, kLine); }

/// The slabs of a thread, and how many of their blocks are out.
struct Slabs {
  struct Slab {
    std::byte* begin;
    size_t bytes;
  };
  std::vector<Slab> slabs;
  int64_t blocksOut = 0;

  Slabs() = default;
  Slabs(Slabs&& other) noexcept : slabs(std::move(other.slabs)), blocksOut(std::exchange(other.blocksOut, 0)) {}
  Slabs& operator=(Slabs&&) = delete;
  ~Slabs() {
    for (const Slab& slab : slabs) {
      DARBI_UNPOISON(slab.begin, slab.bytes);
      ToHeap(slab.begin);
    }
  }

  bool Holds(const void* block) const {
    const std::less<const void*> before;
    return std::ranges::any_of(
        slabs, [&](const Slab& slab) { return !before(block, slab.begin) && before(block, slab.begin + slab.bytes); });
  }
};

class Blocks {
 public:
  ~Blocks() {
    isGone = true;
    // Blocks still out, of routines that end in the destructors of statics, keep their slabs until they are back.
    if (_slabs.blocksOut > 0) leftover = new Slabs(std::move(_slabs));
  }

  /// Set when the thread's blocks are gone; blocks given back later only count down to the end of their slabs.
  static inline thread_local bool isGone = false;
  static inline thread_local Slabs* leftover = nullptr;

  void* Take(size_t size) {
    if (size > kLargest) return FromHeap(size);
    Free*& head = _heads[Slot(size)];
    if (!head) Grow(Slot(size));
    ++_slabs.blocksOut;
    DARBI_UNPOISON(head, Slot(size) * kStep);
    return std::exchange(head, head->next);
  }

  void Give(void* block, size_t size) noexcept {
    if (size > kLargest) return ToHeap(block);
    --_slabs.blocksOut;
    Free*& head = _heads[Slot(size)];
    head = new (block) Free{head};
    // What is left in a block given back must not be read.
    DARBI_POISON(block, Slot(size) * kStep);
  }

  BlockGrowth Growth() const { return _growth; }

 private:
  struct Free {
    Free* next;
  };

  static size_t Slot(size_t size) { return std::max<size_t>((size + kStep - 1) / kStep, 1); }

  void Grow(size_t slot) {
    Free*& head = _heads[slot];
    const size_t blockSize = slot * kStep;
    const size_t count = std::max<size_t>((_hasGrown[slot] ? kSlabBytes : kFirstSlabBytes) / blockSize, 1);
    _hasGrown[slot] = true;
    KeepRoomAhead(_slabs.slabs, _slabs.slabs.size() + 1, kFewestSlabs);
    auto* slab = static_cast<std::byte*>(FromHeap(count * blockSize));
    _slabs.slabs.push_back({slab, count * blockSize});
    for (size_t i = count; i-- > 0;) {
      head = new (slab + i * blockSize) Free{head};
      DARBI_POISON(head, blockSize);
    }
    ++_growth.slabs;
    _growth.bytes += static_cast<int64_t>(count * blockSize);
  }

  std::array<Free*, kLargest / kStep + 1> _heads{};
  std::array<bool, kLargest / kStep + 1> _hasGrown{};
  Slabs _slabs;
  BlockGrowth _growth;
};

Blocks& ThreadBlocks() {
  thread_local Blocks blocks;
  return blocks;
}

}  // namespace

void* TakeBlock(size_t size) { return Blocks::isGone ? FromHeap(size) : ThreadBlocks().Take(size); }

void GiveBlock(void* block, size_t size) noexcept {
  if (!Blocks::isGone) return ThreadBlocks().Give(block, size);
  Slabs* leftover = Blocks::leftover;
  // A block taken after the thread's blocks were gone came from the heap.
  if (!leftover || !leftover->Holds(block)) return ToHeap(block);
  if (--leftover->blocksOut == 0) delete std::exchange(Blocks::leftover, nullptr);
}

void* TakeBlock(size_t size, std::align_val_t alignment) {
  if (alignment > kLine) return ::operator new(size, alignment);
  return TakeBlock(size);
}

void GiveBlock(void* block, size_t size, std::align_val_t alignment) noexcept {
  if (alignment > kLine) return ::operator delete(block, alignment);
  GiveBlock(block, size);
}

BlockGrowth ThreadBlockGrowth() { return Blocks::isGone ? BlockGrowth{} : ThreadBlocks().Growth(); }

}  // namespace darbi

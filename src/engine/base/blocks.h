#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace darbi {

/// Memory for small records that come and go all the time (routine frames, the records of their runs, tweens), kept
/// for reuse on each thread by size in steps of 16 bytes. A size that has no free block gets a whole slab of them at
/// once, of about 64 KiB (4 KiB the first time), so that a warm fight takes nothing from the system; a slab goes back
/// only when its thread has ended and every block of it has come back. Larger records come from the heap. A block goes
/// back on the thread that took it, as the records that use them (routines, tweens) live on the main thread.
void* TakeBlock(size_t size);
void GiveBlock(void* block, size_t size) noexcept;
/// The same for a type aligned more strictly than the heap's default. A block whose size is a multiple of a cache line
/// starts on one (the slabs do), which is as far as the blocks go; a stricter alignment comes from the heap.
void* TakeBlock(size_t size, std::align_val_t alignment);
void GiveBlock(void* block, size_t size, std::align_val_t alignment) noexcept;

/// How often this thread's blocks have grown, by a slab each time, and the bytes they hold.
struct BlockGrowth {
  int64_t slabs = 0;
  int64_t bytes = 0;
};
BlockGrowth ThreadBlockGrowth();

/// A base for pooled objects that are made now and then and kept for good (bullets, emitters): their memory comes from
/// the blocks, so that a pool that has to grow takes a whole slab at a time instead of going to the heap for each.
struct FromBlocks {
  static void* operator new(size_t size) { return TakeBlock(size); }
  static void operator delete(void* block, size_t size) noexcept { GiveBlock(block, size); }
  static void* operator new(size_t size, std::align_val_t alignment) { return TakeBlock(size, alignment); }
  static void operator delete(void* block, size_t size, std::align_val_t alignment) noexcept {
    GiveBlock(block, size, alignment);
  }
};

/// Lets `std::allocate_shared` take a record and its count from the blocks.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>& /*other*/) {}  // Implicit, for rebinding.
  T* allocate(size_t count) { return static_cast<T*>(TakeBlock(count * sizeof(T))); }
  void deallocate(T* block, size_t count) noexcept { GiveBlock(block, count * sizeof(T)); }
  friend bool operator==(const BlockAllocator&, const BlockAllocator&) = default;
};

}  // namespace darbi

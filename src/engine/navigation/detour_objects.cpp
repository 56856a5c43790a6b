/*
 * Puts Detour's memory under malloc and free with hooks that report each block to the current
 * thread's innermost recording. A recording that ends without `Keep` frees the blocks still noted,
 * without running destructors.
 */
#include "engine/navigation/detour_objects.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace darbi {
namespace {

// Each thread has its own, so recordings need no lock.
thread_local DetourRecording* recording = nullptr;

void* AllocateOrRaise(size_t size, dtAllocHint /*hint*/) {
  // malloc may answer null for zero bytes, which would pass for a lack of memory.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  if (recording) recording->Note(block);
  return block;
}

void Release(void* block) {
  // A block left on the list would be freed again when the recording ends.
  if (recording) recording->Forget(block);
  std::free(block);
}

}  // namespace

// Undoes the placement new of `MakeDetour`: the destructor runs first, then the block goes back
// through Detour's allocator.
template <class T>
void DetourDelete<T>::operator()(T* object) const {
  object->~T();
  dtFree(object);
}

// The body above is visible only here, so each owned type needs its instantiation.
template struct DetourDelete<dtCrowd>;
template struct DetourDelete<dtNavMesh>;
template struct DetourDelete<dtNavMeshQuery>;

DetourRecording::DetourRecording() : _outer(recording) {
  // Blocks from before it were allocated by the default, which is malloc too.
  static std::once_flag installed;
  std::call_once(installed, [] { dtAllocSetCustom(AllocateOrRaise, Release); });
  recording = this;
}

DetourRecording::~DetourRecording() {
  recording = _outer;
  for (void* block : _blocks) std::free(block);
}

void* DetourRecording::Allocate(size_t size) { return dtAlloc(size, DT_ALLOC_PERM); }

void DetourRecording::Note(void* block) {
  try {
    _blocks.push_back(block);
  } catch (...) {
    // A block that could not be noted would have no owner once the exception leaves.
    std::free(block);
    throw;
  }
}

void DetourRecording::Forget(void* block) {
  // What is freed at once was usually allocated last.
  const auto noted = std::find(_blocks.rbegin(), _blocks.rend(), block);
  // The base of a reverse iterator lies one element further on, hence the step before converting.
  if (noted != _blocks.rend()) _blocks.erase(std::next(noted).base());
}

}  // namespace darbi

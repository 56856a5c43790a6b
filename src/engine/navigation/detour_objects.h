#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "engine/base/error.h"

namespace darbi {

/// Takes apart a Detour object that was made in full.
template <class T>
struct DetourDelete {
  void operator()(T* object) const;
};

template <class T>
using DetourOwner = std::unique_ptr<T, DetourDelete<T>>;

/// Notes the blocks that Detour allocates on this thread while it lasts, and frees those still there at its end
/// unless they are kept.
///
/// Detour's constructors write to the memory they asked for without looking, and its destructors read what a failed
/// initialisation left unset. So from the first recording on, its allocations raise `std::bad_alloc` rather than
/// answer null, and an object whose initialisation fails is taken apart by freeing what it allocated, never by its
/// destructor.
class DetourRecording {
 public:
  DetourRecording();
  ~DetourRecording();
  DetourRecording(const DetourRecording&) = delete;
  DetourRecording& operator=(const DetourRecording&) = delete;

  /// What was allocated now belongs to the objects that hold it.
  void Keep() { _blocks.clear(); }

  /// Through Detour's allocator.
  static void* Allocate(size_t size);

  /// For the allocator.
  void Note(void* block);
  void Forget(void* block);

 private:
  std::vector<void*> _blocks;
  DetourRecording* _outer;
};

/// Makes a T and runs `init(T&)` on it, which answers whether it worked. When it does not, what it allocated is freed
/// and `what` is raised; when memory runs out, the same, with `std::bad_alloc`.
template <class T, class Init>
DetourOwner<T> MakeDetour(Init&& init, std::string_view what) {
  DetourRecording recording;
  T* object = new (DetourRecording::Allocate(sizeof(T))) T();
  if (!init(*object)) Fail("{}", what);
  recording.Keep();
  return DetourOwner<T>(object);
}

}  // namespace darbi

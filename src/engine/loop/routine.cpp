#include "engine/loop/routine.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace darbi {

namespace {

/// Blocks that routines gave back, by size in steps of `kStep` bytes, on each thread. A frame's size is fixed by its
/// function, so a few sizes serve them all; the blocks go back to the system only when the thread ends.
class Blocks {
 public:
  static constexpr size_t kStep = 16;
  static constexpr size_t kLargest = 4096;

  ~Blocks() {
    for (Free* head : _heads) {
      while (head) ::operator delete(std::exchange(head, head->next));
    }
    isGone = true;
  }

  /// Set when the thread's blocks are gone: routines that end later, in the destructors of statics, use the heap.
  static inline thread_local bool isGone = false;

  void* Take(size_t size) {
    if (size > kLargest) return ::operator new(size);
    Free*& head = _heads[Slot(size)];
    if (!head) return ::operator new(Rounded(size));
    return std::exchange(head, head->next);
  }

  void Give(void* block, size_t size) noexcept {
    if (size > kLargest) return ::operator delete(block);
    Free*& head = _heads[Slot(size)];
    head = new (block) Free{head};
  }

 private:
  struct Free {
    Free* next;
  };

  static size_t Slot(size_t size) { return (size + kStep - 1) / kStep; }
  static size_t Rounded(size_t size) { return std::max(Slot(size), size_t{1}) * kStep; }

  std::array<Free*, kLargest / kStep + 1> _heads{};
};

Blocks& ThreadBlocks() {
  thread_local Blocks blocks;
  return blocks;
}

void* TakeBlock(size_t size) { return Blocks::isGone ? ::operator new(size) : ThreadBlocks().Take(size); }

void GiveBlock(void* block, size_t size) noexcept {
  Blocks::isGone ? ::operator delete(block) : ThreadBlocks().Give(block, size);
}

/// Lets the shared records of runs come from the same blocks.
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

}  // namespace

/// One run of a routine. It is also the wait for an operation, or for a routine that somebody else runs.
struct Routine::Run final : Wait {
  ~Run() override { Release(); }

  bool IsOver() override { return awaited.IsDone() && (!operation || operation->IsDone()); }
  bool IsEnded() const { return !frame || isStopped || (owner.WasSet() && !owner); }

  /// Runs until a real wait, through any nested routines that begin or end on the way.
  void Resume() {
    while (!IsEnded()) {
      if (nested) {
        try {
          if (nested.Step()) return;
        } catch (...) {
          error = std::current_exception();
        }
        nested = {};
        if (IsEnded()) return;
      }
      wait = nullptr;
      awaited = {};
      operation.reset();
      frame.resume();
      isStopped |= frame.done();
      if (!nested) return;
    }
  }

  void Release() {
    wait = nullptr;
    operation.reset();
    awaited = {};
    std::exchange(nested, {}).Stop();
    if (frame) std::exchange(frame, nullptr).destroy();
  }

  std::coroutine_handle<> frame;
  Handle<const Tracked> owner;
  Wait* wait = nullptr;
  Routine nested;
  Routine awaited;
  std::shared_ptr<const Operation> operation;
  std::exception_ptr error;
  bool isClaimed = false;
  bool isStepping = false;
  bool isStopped = false;
};

bool Routine::IsDone() const { return !_run || _run->IsEnded(); }

bool Routine::Step() const {
  // The step may drop the last other reference to the run, this `Routine` included.
  const std::shared_ptr<Run> run = _run;
  if (!run) return false;
  if (run->isStepping) return !run->IsEnded();

  run->isClaimed = run->isStepping = true;
  run->Resume();
  run->isStepping = false;
  if (!run->IsEnded()) return true;

  run->Release();
  if (run->error) std::rethrow_exception(std::exchange(run->error, nullptr));
  return false;
}

Wait* Routine::CurrentWait() const {
  if (IsDone()) return nullptr;
  return _run->nested ? _run->nested.CurrentWait() : _run->wait;
}

void Routine::Stop() const {
  const std::shared_ptr<Run> run = _run;
  if (!run) return;
  run->isStopped = true;
  if (run->isStepping) {
    run->nested.Stop();
  } else {
    run->Release();
  }
}

bool Routine::Claim() const { return !std::exchange(_run->isClaimed, true); }

void* Routine::promise_type::operator new(size_t size) { return TakeBlock(size); }

void Routine::promise_type::operator delete(void* frame, size_t size) noexcept { GiveBlock(frame, size); }

Routine Routine::promise_type::get_return_object() {
  auto run = std::allocate_shared<Run>(BlockAllocator<Run>());
  run->frame = std::coroutine_handle<promise_type>::from_promise(*this);
  run->owner = _owner;
  _run = run.get();
  return Routine(std::move(run));
}

void Routine::promise_type::unhandled_exception() { _run->error = std::current_exception(); }

std::suspend_always Routine::promise_type::await_transform(Wait& wait) {
  _run->wait = &wait;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<const Operation> operation) {
  _run->operation = std::move(operation);
  return await_transform(*_run);
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(const Routine& other) {
  if (other && other.Claim()) {
    _run->nested = other;
  } else {
    _run->awaited = other;
    _run->wait = _run;
  }
  return {{}, _run};
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
  if (run->error) std::rethrow_exception(std::exchange(run->error, nullptr));
}

}  // namespace darbi

/*
 * Steps coroutines from one wait to the next. Copies of a `Routine` share one `Run`, which owns
 * the coroutine frame; the promise writes into it what the code awaits, and `Step` resumes the
 * frame. A routine awaited before it has a runner is stepped by the one awaiting it, and its error
 * is raised there.
 */
#include "engine/loop/routine.h"

#include <algorithm>
#include <utility>

#include "engine/base/blocks.h"

namespace darbi {

/// One run of a routine. It is also the wait for an operation, or for a routine that somebody else runs.
struct Routine::Run final : Wait {
  ~Run() override { Release(); }

  // An empty `awaited` counts as done, so whichever of the two is set decides.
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
        // The nested step may have stopped this routine or destroyed its owner, and then the frame
        // must not go on.
        if (IsEnded()) return;
      }
      // The old wait is cleared before resuming, since the next `co_await` writes these same
      // fields.
      wait = nullptr;
      awaited = {};
      operation.reset();
      frame.resume();
      // `|=` keeps a stop that the routine asked for while it was running.
      isStopped |= frame.done();
      if (!nested) return;
    }
  }

  void Release() {
    wait = nullptr;
    operation.reset();
    awaited = {};
    std::exchange(nested, {}).Stop();
    // `frame` is null before the locals are destroyed, so a destructor that gets back here finds
    // the run ended and does not destroy it twice.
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
  // A call from inside the running step only answers; resuming a coroutine that is not suspended
  // is undefined.
  if (run->isStepping) return !run->IsEnded();

  run->isClaimed = run->isStepping = true;
  run->Resume();
  run->isStepping = false;
  if (!run->IsEnded()) return true;

  // The locals are destroyed before the error reaches the caller.
  run->Release();
  if (run->error) std::rethrow_exception(std::exchange(run->error, nullptr));
  return false;
}

Wait* Routine::CurrentWait() const {
  if (IsDone()) return nullptr;
  // The innermost wait counts, so a runner needs to look only at the outermost routine.
  return _run->nested ? _run->nested.CurrentWait() : _run->wait;
}

void Routine::Stop() const {
  const std::shared_ptr<Run> run = _run;
  if (!run) return;
  run->isStopped = true;
  // A running frame cannot be destroyed, so `Step` releases it once control is back.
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
  // A plain pointer, because the run owns the frame that holds this promise; a shared one would
  // keep both alive forever.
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
    // Somebody else runs it, or it is empty, so this run becomes its own wait and `IsOver` polls
    // it.
    _run->awaited = other;
    _run->wait = _run;
  }
  return {{}, _run};
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
  // Taking the error out keeps `Step` from raising it again when the routine catches it.
  if (run->error) std::rethrow_exception(std::exchange(run->error, nullptr));
}

}  // namespace darbi

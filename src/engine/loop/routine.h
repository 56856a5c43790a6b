#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "engine/base/handle.h"
#include "engine/loop/operation.h"
#include "engine/loop/waits.h"

namespace darbi {

/// A function that runs over several frames. Calling it only makes the routine; `Component::StartRoutine` runs it,
/// or whoever holds it calls `Step`. Copies of a `Routine` name the same run.
///
/// It may `co_await` a `Wait`, a `shared_ptr` to an `Operation`, or another routine. One that has not been started
/// runs nested: it begins at once, this one goes on as soon as it ends, and its errors are raised here.
///
/// Take parameters by value, since the caller's variables are gone after the first wait, and do not make a routine of
/// a capturing lambda. Name a lambda before passing it inside a `co_await` expression: g++ 12 destroys it twice.
/// A member routine of a `Tracked` object ends when that object is destroyed.
class Routine {
 public:
  class promise_type;

  /// No routine; it counts as done.
  Routine() = default;

  explicit operator bool() const { return _run != nullptr; }
  /// True once it has returned, raised or been stopped.
  bool IsDone() const;

  /// Runs it to its next wait, whether or not the present one is over, and answers whether there is more to come. An
  /// error ends the routine and goes on to the caller.
  bool Step() const;
  /// The wait it has stopped at; null before the first step and after the last.
  Wait* CurrentWait() const;

  /// Ends it and destroys its locals. Called from inside the routine, this takes effect at its next wait.
  void Stop() const;

  friend bool operator==(const Routine&, const Routine&) = default;

 private:
  friend class Scheduler;
  struct Run;

  explicit Routine(std::shared_ptr<Run> run) : _run(std::move(run)) {}
  /// Marks it as having a runner, and answers false when it already had one.
  bool Claim() const;

  std::shared_ptr<Run> _run;
};

class Routine::promise_type {
 public:
  promise_type() = default;
  template <class Self, class... Args>
  explicit promise_type(Self& self, Args&...) {
    if constexpr (requires { self.IsDestroyed(); }) _owner = &self;
  }

  /// Frames come from blocks kept for reuse, since a fight starts routines by the hundred every second.
  static void* operator new(size_t size);
  static void operator delete(void* frame, size_t size) noexcept;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct NestedAwaiter : std::suspend_always {
    void await_resume() const;
    Run* run;
  };

  /// The wait has to live until the routine goes on, as a temporary in the `co_await` expression does.
  std::suspend_always await_transform(Wait& wait);
  std::suspend_always await_transform(Wait&& wait) { return await_transform(wait); }
  std::suspend_always await_transform(std::shared_ptr<const Operation> operation);
  NestedAwaiter await_transform(const Routine& other);

 private:
  Handle<const Tracked> _owner;
  Run* _run = nullptr;
};

}  // namespace darbi

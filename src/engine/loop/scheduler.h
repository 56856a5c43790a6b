#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/routine.h"

namespace darbi {

/// Runs the components' routines and timed calls, each kind in the order they were started. The game reaches it
/// through `Component`.
class Scheduler {
 public:
  /// Takes the routine's first step now. Raises when somebody else already runs it.
  void Start(const Routine& routine);
  void ResumeRoutines();
  void ResumeRoutinesAtEndOfFrame();

  void Schedule(const Tracked& owner, std::string_view name, float seconds, std::function<void()> call);
  bool IsScheduled(const Tracked& owner, std::string_view name) const;
  /// Cancels the owner's calls of that name, or all of them for an empty name.
  void Cancel(const Tracked& owner, std::string_view name);
  void FireTimedCalls();

 private:
  struct Running {
    Routine routine;
    int64_t lastStepFrame;
  };

  struct TimedCall {
    TrackingId owner;
    std::string name;
    double due;
    int64_t scheduledFrame;
    /// Empty once it has fired or been cancelled.
    std::function<void()> call;
  };

  void Resume(bool atEndOfFrame);

  /// A vector keeps its memory as routines come and go, and makes room ahead of need; a walk over it looks entries up
  /// again after each step.
  std::vector<Running> _routines;
  /// A deque, so that entries stay where they are while a walk appends others.
  std::deque<TimedCall> _calls;
};

}  // namespace darbi

#include "engine/loop/scheduler.h"

#include <algorithm>

#include "engine/base/containers.h"

namespace darbi {
namespace {

/// The room that the list of routines has at first: a fight runs a few hundred at once.
constexpr size_t kFewestRoutines = 256;

}  // namespace

void Scheduler::Start(const Routine& routine) {
  if (routine.IsDone()) return;
  if (!routine.Claim()) Fail("a routine was started twice");
  KeepRoomAhead(_routines, _routines.size() + 1, kFewestRoutines);
  _routines.push_back({routine, Time::FrameCount()});
  Guarded([&] { routine.Step(); });
}

void Scheduler::ResumeRoutines() { Resume(false); }

void Scheduler::ResumeRoutinesAtEndOfFrame() {
  Resume(true);
  std::erase_if(_routines, [](const Running& each) { return !each.routine; });
}

void Scheduler::Resume(bool atEndOfFrame) {
  const int64_t frame = Time::FrameCount();
  for (size_t i = 0, count = _routines.size(); i < count; ++i) {
    // A step may start routines, which the list takes in at its end, and so moves its entries: the entry is looked up
    // again after the step, and the step runs on a copy of the routine.
    const Routine routine = _routines[i].routine;
    Wait* wait = routine.CurrentWait();
    const bool wantsEndOfFrame = wait && wait->IsEndOfFrame();
    if (wantsEndOfFrame == atEndOfFrame && (atEndOfFrame || _routines[i].lastStepFrame < frame)) {
      Guarded([&] {
        if (wait && !wait->IsOver()) return;
        _routines[i].lastStepFrame = frame;
        routine.Step();
      });
    }
    Running& running = _routines[i];
    if (running.routine.IsDone()) std::exchange(running.routine, {}).Stop();
  }
}

void Scheduler::Schedule(const Tracked& owner, std::string_view name, float seconds, std::function<void()> call) {
  _calls.push_back(
      {owner.Tracking(), std::string(name), Time::PreciseNow() + seconds, Time::FrameCount(), std::move(call)});
}

bool Scheduler::IsScheduled(const Tracked& owner, std::string_view name) const {
  return !owner.IsDestroyed() && std::ranges::any_of(_calls, [&](const TimedCall& each) {
    return each.call && each.owner == owner.Tracking() && each.name == name;
  });
}

void Scheduler::Cancel(const Tracked& owner, std::string_view name) {
  for (TimedCall& each : _calls) {
    if (each.owner == owner.Tracking() && (name.empty() || each.name == name)) each.call = nullptr;
  }
}

void Scheduler::FireTimedCalls() {
  for (size_t i = 0, count = _calls.size(); i < count; ++i) {
    TimedCall& each = _calls[i];
    if (!each.owner.IsAlive() || each.scheduledFrame == Time::FrameCount() || Time::PreciseNow() < each.due) continue;
    Guarded([&] { TakeAndCall(each.call); });
  }
  std::erase_if(_calls, [](const TimedCall& each) { return !each.call || !each.owner.IsAlive(); });
}

}  // namespace darbi

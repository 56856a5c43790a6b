/*
 * Carries a component through its life and keeps its awake state in line with what that depends
 * on. `Create`, `SetEnabled`, `End` and the object's own changes of activity all lead to
 * `Refresh`, which calls a hook only when the result differs. Routines are listed here so that
 * they can be stopped together, while timed calls are kept by the scheduler under the component
 * and a name.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/loop/scheduler.h"
#include "engine/scene/world.h"

namespace darbi {
namespace {

/// The room of a component's first list of routines.
constexpr size_t kFewestRoutines = 4;

}  // namespace

Component::~Component() = default;

void Component::FailOnNoObject() const { Fail("this {} is not on a scene object", TypeName(typeid(*this))); }

void Component::SetEnabled(bool enabled) {
  _isEnabled = enabled;
  Refresh();
}

Routine Component::StartRoutine(Routine routine) {
  if (_life == Life::Ending) return {};
  if (!Object().IsActiveInHierarchy()) {
    Log::Warning("a routine was not started, because the object \"{}\" is inactive", Object().Name);
    return {};
  }
  std::erase_if(_routines, [](const Routine& each) { return each.IsDone(); });
  KeepRoomAhead(_routines, _routines.size() + 1, kFewestRoutines);
  // Listed before it starts, because the first step runs inside `Start` and may itself stop all
  // routines or end the component.
  _routines.push_back(routine);
  Global<Scheduler>().Start(routine);
  return routine;
}

void Component::StopAllRoutines() {
  // Stopping a routine may start others, which go into the emptied list; the list's memory is kept when none did.
  auto stopping = std::exchange(_routines, {});
  for (const Routine& routine : stopping) routine.Stop();
  stopping.clear();
  if (_routines.empty()) _routines.swap(stopping);
}

void Component::ScheduleCall(std::string_view name, float seconds, std::function<void()> call) {
  Global<Scheduler>().Schedule(*this, name, seconds, std::move(call));
}

bool Component::IsCallScheduled(std::string_view name) const { return Global<Scheduler>().IsScheduled(*this, name); }

void Component::CancelCall(std::string_view name) {
  // An empty name means every call to the scheduler, as `CancelAllCalls` uses it, so it is held
  // back here.
  if (!name.empty()) Global<Scheduler>().Cancel(*this, name);
}

void Component::CancelAllCalls() { Global<Scheduler>().Cancel(*this, {}); }

void Component::Create() {
  if (_life != Life::Unborn) return;
  _life = Life::Created;
  _rank = {CallOrder(), Global<World>().NextSerial()};
  Guarded([this] { OnCreate(); });
  Refresh();
}

void Component::Refresh() {
  const bool isAlive = _life == Life::Created || _life == Life::Started;
  const bool shouldBeAwake = isAlive && _isEnabled && _object->IsActiveInHierarchy();
  if (shouldBeAwake == _isAwake) return;
  // Set before the hook runs: a hook that disables its own component comes back here and has to
  // find the new state.
  _isAwake = shouldBeAwake;
  if (_isAwake && _life == Life::Created) Global<World>().QueueStart(*this);
  Guarded([this] { _isAwake ? OnEnable() : OnDisable(); });
}

void Component::End() {
  // With the life at Ending, `Refresh` counts the component as no longer alive and calls
  // `OnDisable` if it was awake. A second `End`, perhaps from one of these hooks, returns at once.
  const Life life = std::exchange(_life, Life::Ending);
  if (life == Life::Ending) return;
  Refresh();
  StopAllRoutines();
  if (life != Life::Unborn) Guarded([this] { OnDestroy(); });
}

void Destroy(Handle<Component> component) {
  if (component) Global<World>().Doom(*component);
}

void DestroyNow(Handle<Component> component) {
  if (component) Global<World>().DestroyComponent(*component);
}

}  // namespace darbi

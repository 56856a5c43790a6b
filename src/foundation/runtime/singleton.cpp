/*
 * Drives a service's routines, timed calls and Update, in that order, from one hub call a frame.
 * Adding work joins the hub, and RemoveUpdate leaves it once no routine, pending call or update
 * flag remains.
 */
#include "foundation/runtime/singleton.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/release_later.h"

namespace darbi {

void SingletonBase::SetNeedUpdate(bool needed) {
  _isNeedUpdate = needed;
  needed ? JoinHub() : RemoveUpdate();
}

void SingletonBase::StartCoroutine(Routine routine) {
  _routines.Add(std::move(routine));
  JoinHub();
}

void SingletonBase::StopCoroutine(const Routine& routine) {
  _routines.Remove(routine);
  RemoveUpdate();
}

void SingletonBase::StopAllCoroutines() {
  _routines.Clear();
  RemoveUpdate();
}

void SingletonBase::Invoke(std::string name, std::function<void()> action, float time) {
  if (!action) Fail("there is no action to call");
  _invokes.push_back({std::move(name), std::move(action), time});
  JoinHub();
}

void SingletonBase::CancelInvoke(std::string_view name) {
  for (InvokeData& each : _invokes) {
    // Emptied in place, not erased, because an action may cancel others while RunInvokes is
    // walking the list by index.
    if (each.Name == name) each.InvokeAction = nullptr;
  }
}

void SingletonBase::OnDestroy() { Log::Error("Singleton Must implement OnDestroy"); }

void SingletonBase::Discard(std::unique_ptr<SingletonBase> instance) {
  instance->SingletonUnInit();
  instance->Retire();
  ReleaseLater(std::move(instance));
}

void SingletonBase::OnUpdate() {
  _routines.Walk(RoutineList::Waits::Ignore);
  RunInvokes();
  // Read only now, as a routine or timed call may just have changed the flag.
  if (_isNeedUpdate) Update();
  RemoveUpdate();
}

// The loop also checks the current size, because an action that destroys this service empties the
// list.
void SingletonBase::RunInvokes() {
  // What a call adds waits for the next frame, so calls that schedule themselves cannot hold the frame for ever.
  for (size_t i = 0, count = _invokes.size(); i < std::min(count, _invokes.size()); ++i) {
    InvokeData& entry = _invokes[i];
    entry.CurrentTime -= Time::Delta();
    // With 0.05 to wait and frames of 0.02, the call comes in the third. The negated test also
    // lets a NaN time run at once.
    if (!(entry.CurrentTime > 0)) Guarded([&] { TakeAndCall(entry.InvokeAction); });
  }
  std::erase_if(_invokes, [](const InvokeData& each) { return !each.InvokeAction; });
}

void SingletonBase::RemoveUpdate() {
  const bool hasInvokes = std::ranges::any_of(_invokes, [](const InvokeData& each) { return !!each.InvokeAction; });
  if (_routines.IsEmpty() && !hasInvokes && !_isNeedUpdate) LeaveHub();
}

void SingletonBase::SingletonUnInit() {
  _routines.Clear();
  _invokes.clear();
  _isNeedUpdate = false;
  // Comes after all three kinds of work are cleared, or the hub would be kept.
  RemoveUpdate();
  _isInit = false;
}

}  // namespace darbi

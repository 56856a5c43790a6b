/*
 * Steps routines that have no other owner, joining the hub when one is added.
 */
#include "foundation/runtime/coroutine_mgr.h"

#include "engine/base/global.h"

namespace darbi {

CoroutineMgr& CoroutineMgr::Instance() { return Global<CoroutineMgr>(); }

void CoroutineMgr::Run(Routine ie, std::function<void()> cb) {
  _coroutines.Add(std::move(ie), std::move(cb));
  JoinHub();
}

void CoroutineMgr::StopAll() {
  _coroutines.Clear();
  LeaveHub();
}

void CoroutineMgr::OnUpdate() {
  _coroutines.Walk(RoutineList::Waits::HonourTickWaits);
  // Tested after the walk, since a callback during it may have added a routine.
  if (_coroutines.IsEmpty()) LeaveHub();
}

}  // namespace darbi

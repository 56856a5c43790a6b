#include "startup/lua/lua_driver.h"

#include "engine/loop/time.h"

namespace darbi {

void LuaDriver::OnPhysicsStep() {
  if (_vm) _vm->PhysicsBeat.RaiseGuarded(Time::kPhysicsStep);
}

void LuaDriver::OnFrame() {
  if (_vm) _vm->FrameBeat.RaiseGuarded(Time::Delta(), Time::UnscaledDelta());
}

void LuaDriver::OnAfterFrame() {
  if (_vm) _vm->AfterFrameBeat.RaiseGuarded();
  // Asked again, since a script may have had the VM replaced.
  if (_vm) _vm->ReleaseDropped();
}

}  // namespace darbi

#pragma once

#include "engine/scene/component.h"
#include "engine/script/vm.h"

namespace darbi {

/// Gives a VM its beats, and frees between frames what its scripts have dropped.
class LuaDriver final : public Component {
 public:
  explicit LuaDriver(script::Vm& vm) : _vm(vm) {}

 private:
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;

  Handle<script::Vm> _vm;
};

}  // namespace darbi

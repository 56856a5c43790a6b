/*
 * Lends effect wrappers from a shared stack, tracks the live ones and steps the registered ones
 * after each frame. A wrapper returns here from its own release.
 */
#include "projectiles/effects/effect_mgr.h"

#include "engine/base/containers.h"
#include "projectiles/object_stack.h"

namespace darbi {

EffectMgr& EffectMgr::Instance() { return SceneInstance<EffectMgr>("EffectMgr"); }

Handle<Effect> EffectMgr::CreateEffect() {
  auto& stack = Global<ObjectStack<Effect>>();
  return _live.emplace_back(stack.Take(stack.MadeCount() + 1));
}

void EffectMgr::DestroyEffect(Effect& effect) {
  // Only a wrapper still listed as live goes back, so a repeated call cannot stack it twice.
  if (RemoveFirst(_live, &effect)) Global<ObjectStack<Effect>>().PutBack(effect);
}

void EffectMgr::AddUpdate(Effect& effect) { _updateFunc.emplace_back(&effect); }

void EffectMgr::OnAfterFrame() {
  std::erase_if(_updateFunc, [](const OneLife<Effect>& effect) { return !effect; });
  // Steps may start or end effects, so a copy is walked. A step that throws ends its own effect
  // only.
  for (const OneLife<Effect>& effect : Snapshot(_updateFunc)) {
    if (effect && !Guarded([&] { effect->LateUpdate(); }) && effect) effect->Destroy();
  }
}

void EffectMgr::Reset() {
  for (const Handle<Effect> effect : Snapshot(_live)) effect->Release();
  _updateFunc.clear();
}

void EffectMgr::OnDestroy() {
  // The objects go with the scene, and so does their pool.
  for (const Handle<Effect> effect : _live) effect->gameObject = nullptr;
  Reset();
}

}  // namespace darbi

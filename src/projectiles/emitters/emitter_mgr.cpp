#include "projectiles/emitters/emitter_mgr.h"

#include "arena/arena_mgr.h"
#include "projectiles/object_stack.h"
#include "units/battler.h"

namespace darbi {

EmitterMgr& EmitterMgr::Instance() { return SceneInstance<EmitterMgr>("EmitterMgr"); }

Handle<EmitterCtrl> EmitterMgr::CreateEnemyCtrl() {
  EmitterCtrl& emitter = Global<ObjectStack<EmitterCtrl>>().Take();
  emitter.BeginLife();
  return Instance()._live.emplace_back(emitter);
}

void EmitterMgr::DestroyEnemyCtrl(EmitterCtrl& emitter) {
  if (RemoveFirst(Instance()._live, &emitter)) Global<ObjectStack<EmitterCtrl>>().PutBack(emitter);
}

int EmitterMgr::EmittersMade() { return Global<ObjectStack<EmitterCtrl>>().MadeCount(); }
int EmitterMgr::LinkChainsMade() { return Global<ObjectStack<EmitterCtrl::LinkChain>>().MadeCount(); }

// The emitter remembers which of its lives has its step here, so that a second start in one life adds nothing. The
// step of a life that has ended is swept out at the next pass.
void EmitterMgr::AddUpdateFunc(EmitterCtrl& emitter) {
  if (emitter._steppedLife == emitter.UseNumber()) return;
  emitter._steppedLife = emitter.UseNumber();
  _running.emplace_back(&emitter);
}

void EmitterMgr::OnFrame() {
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance(); arena && arena->IsStop) return;
  std::erase_if(_running, [](const OneLife<EmitterCtrl>& emitter) { return !emitter; });
  for (const OneLife<EmitterCtrl>& emitter : Snapshot(_running)) {
    if (emitter && !Guarded([&] { emitter->Update(); }) && emitter) emitter->Destroy();
  }
}

void EmitterMgr::CleanUnUseEmitter() {
  for (const Handle<EmitterCtrl> emitter : _live) {
    if (!emitter->Battler() || emitter->Battler()->IsDead()) CleanEmitter(*emitter);
  }
}

void EmitterMgr::CleanAllEmitter() {
  for (const Handle<EmitterCtrl> emitter : _live) CleanEmitter(*emitter);
}

void EmitterMgr::Reset() {
  for (const Handle<EmitterCtrl> emitter : Snapshot(_live)) emitter->Reset();
  // One that was started meanwhile loses its step with the rest, and a new start gives it back.
  for (const OneLife<EmitterCtrl>& emitter : _running) {
    if (emitter) emitter->_steppedLife = 0;
  }
  _running.clear();
}

void EmitterMgr::OnDestroy() {
  // The visuals go with the scene, and so does their pool.
  for (const Handle<EmitterCtrl> emitter : _live) emitter->gameObject = nullptr;
  Reset();
}

}  // namespace darbi

#pragma once

#include <memory>
#include <vector>

#include "engine/base/reusable.h"
#include "engine/scene/component.h"
#include "projectiles/emitters/emitter_ctrl.h"

namespace darbi {

/// Pools the emitters, and steps the running ones in the order they were started while the fight is not stopped. An
/// emitter started during a pass takes its first step in the next.
class EmitterMgr final : public Component {
 public:
  /// Makes the manager when the scene has none.
  static EmitterMgr& Instance();

  /// An emitter for the caller to start with `SetData`.
  static Handle<EmitterCtrl> CreateEnemyCtrl();
  /// These two are the emitters' own: at their end, and at their start.
  static void DestroyEnemyCtrl(EmitterCtrl& emitter);
  void AddUpdateFunc(EmitterCtrl& emitter);

  /// These raise end flags: of the emitters whose owner is gone or dead, of all, and of one.
  void CleanUnUseEmitter();
  void CleanAllEmitter();
  void CleanEmitter(EmitterCtrl& emitter) { emitter.EndCondition = true; }

  /// Takes every emitter back at once, without telling its subscribers.
  void Reset();

  const std::vector<Handle<EmitterCtrl>>& LiveEmitters() const { return _live; }
  /// How many emitters, and chains of beams' lists, their pools have made so far, in use or idle.
  static int EmittersMade();
  static int LinkChainsMade();

 private:
  void OnFrame() override;
  void OnDestroy() override;
  /// Ahead of the bullets.
  int CallOrder() const override { return -1; }

  std::vector<Handle<EmitterCtrl>> _live;
  std::vector<OneLife<EmitterCtrl>> _running;
};

}  // namespace darbi

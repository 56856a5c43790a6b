#pragma once

#include <vector>

#include "engine/base/reusable.h"
#include "engine/scene/component.h"
#include "projectiles/effects/effect.h"

namespace darbi {

/// Pools the effect wrappers, and after every frame steps those that follow something or have a time.
class EffectMgr final : public Component {
 public:
  /// Makes the manager when the scene has none.
  static EffectMgr& Instance();

  /// A wrapper for the caller to start with `Init`.
  Handle<Effect> CreateEffect();
  /// These are the wrappers' own: at their end, and at their start.
  void DestroyEffect(Effect& effect);
  void AddUpdate(Effect& effect);

  /// Takes every effect back at once, without its `OnDestroy`.
  void Reset();

  const std::vector<Handle<Effect>>& LiveEffects() const { return _live; }

 private:
  void OnAfterFrame() override;
  void OnDestroy() override;

  std::vector<Handle<Effect>> _live;
  std::vector<OneLife<Effect>> _updateFunc;
};

}  // namespace darbi

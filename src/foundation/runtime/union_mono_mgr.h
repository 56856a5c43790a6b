#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace darbi {

/// The per-frame hub: it gives plain objects a call in every frame. They subscribe only while they have work. Its
/// object outlives the scenes, so it also hosts routines and components that must.
class UnionMonoMgr final : public Component {
 public:
  static UnionMonoMgr& Instance();
  /// The hub if it exists. This is what to ask when unsubscribing, so that a shutdown does not make a new one.
  static Handle<UnionMonoMgr> Existing();

  /// An error ends the frame's fan-out: the later subscribers miss that frame.
  Event<> OnUpdate;
  /// Raised when the hub is destroyed, which takes the toast window with it.
  Event<> OnHubDestroyed;

 private:
  void OnFrame() override { OnUpdate.Raise(); }
  void OnDestroy() override { OnHubDestroyed.RaiseGuarded(); }
};

}  // namespace darbi

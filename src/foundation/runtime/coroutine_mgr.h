#pragma once

#include "foundation/runtime/hub_client.h"
#include "foundation/runtime/routine_list.h"

namespace darbi {

/// Runs routines that belong to no scene object: one step a frame, or as their tick waits say.
class CoroutineMgr final : public HubClient {
 public:
  static CoroutineMgr& Instance();

  /// The first step comes with the hub's next call. `cb` is called in the frame in which the routine returns.
  void Run(Routine ie, std::function<void()> cb = nullptr);
  /// Drops every routine without calling its callback.
  void StopAll();

 private:
  void OnUpdate() override;

  RoutineList _coroutines;
};

}  // namespace darbi

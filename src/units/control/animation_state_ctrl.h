#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/handle.h"
#include "units/control/role_state.h"

namespace darbi {

/// Shows a unit's state as an animation, for one life. An `animId` other than 0 names an `ActionConfig` row to play in
/// place of the state's own animation; a state that has neither plays nothing.
class AnimationStateCtrl {
 public:
  explicit AnimationStateCtrl(Battler& battler);

  /// Does nothing for the state that is shown. Soon after the last animation it switches without a fade.
  void CrossFade(RoleStateEnum state, int animId = 0);
  void Play(RoleStateEnum state, int animId = 0);

  /// These pass a name to the unit, and leave the state that counts as shown alone.
  void CrossFade(std::string_view aniName, float normalLizedTime, int layer);
  void Play(std::string_view aniName, int layer, float normalizedTime);

  /// The new name shows at once if the state does.
  void SetAnimationName(RoleStateEnum state, std::string_view animName);
  /// Chooses how `Run` looks by the unit's speed: from the thresholds [run, fast], or [fast].
  void SetRunAnimBySpeed(const std::vector<float>& speedList);

 private:
  void Show(RoleStateEnum state, int animId, bool withFade);

  Handle<Battler> _battler;
  RoleStateEnum _curState = RoleStateEnum::Idle;
  /// In game time.
  float _lastPlayTime = 0;
  OrderedMap<RoleStateEnum, std::string> _names;
};

}  // namespace darbi

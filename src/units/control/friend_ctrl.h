#pragma once

#include "units/control/battler_ctrl.h"

namespace darbi {

class Hero;

/// The controller of a hero, the pet or the vehicle. All but the pet answer the stick.
class FriendCtrl final : public BattlerCtrl {
 public:
  /// Only the scripts use these.
  static bool& IsAttackEnable();
  static float& MovSpd();

  DARBI_RECORD(FriendCtrl);
  /// The share of its step that the leader keeps when it slides along a wall.
  DARBI_FIELD_INIT(float, rSpeed) = 0.9f;

  using BattlerCtrl::Init;
  void Init(Hero& hero);

  void Idle() override;
  /// A hero's death always counts.
  void Die(bool isAddPro) override;

  void OnMasterMoveStar() { _isStickRunning = true; }
  /// One step at full speed, however far the stick is pushed.
  void OnMasterMove(Vec2 stick);
  void OnMasterMoveEnd();
  /// Turns a little towards that direction, unless the hero has a living target.
  void Turn(float horizontal, float vertical);

 private:
  void ListenToStick();
  void IgnoreStick();
  Vec3 StickStep(Vec2 stick) const;
  void Steer(Vec3 step);

  bool _isStickRunning = false;
};

}  // namespace darbi

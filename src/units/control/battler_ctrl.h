#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/trees/tree_value.h"
#include "foundation/config/record.h"
#include "units/control/animation_state_ctrl.h"
#include "units/control/state_mgr.h"

namespace darbi {

class AiController;
class Animator;
class SkillController;
struct CountConfig;

/// The one way in which trees, buffs, hits and the player make a unit act: cast, stand still, fly back or die. It sits
/// on the unit's object, adds the unit's three agents there, and is kept from one life to the next.
class BattlerCtrl : public Component {
 public:
  /// These two are never null. Every life gets a new `animationStateCtrl`.
  std::shared_ptr<StateMgr> roleStateCtrl;
  std::shared_ptr<AnimationStateCtrl> animationStateCtrl;
  Handle<NavMeshAgent> MyNavAgent;
  Handle<SkillController> MySkillCtrl;
  Handle<AiController> MyAiController;
  /// None for a model with baked animations.
  Handle<Animator> MyAnimator;

  /// Shared by the AI, the skills, bullets and buffs.
  Handle<Battler> Target;
  /// Cleared while a skill turns the unit, so that the stick does not.
  bool EnableTurn = true;

  /// The seconds left, by skill id.
  OrderedMap<int, XFloat> SkillCdTime;
  /// The skill whose cooldown was started last.
  ConfigRef<SkillConfig> curSkillConfig;
  /// Only the scripts use these.
  float AttackRange = 2;
  int curSkillIArrayIdx = 0;

  /// The unit's own `Skills`, so that a swap there counts here.
  std::vector<int>& skillArray() const;

  /// Finds the unit and adds the agents, switched off. Creation runs it.
  void SetUp();
  /// Begins a life: no states, every skill at its first cooldown, and all agents on.
  void Init(const std::vector<int>& skills, float movSpd, float stopDistance, int priority, float radius);
  /// Switches itself and the agents. The navigation agent of a unit that takes up no room is left alone.
  void SetCompEnable(bool enable);

  // States

  virtual void Idle() {}
  void Run();
  /// Shows the state's animation, unless the controller is off.
  void ChangeState(RoleStateEnum state, bool isFadeOut);
  bool HasState(RoleStateEnum state) const { return roleStateCtrl->HasState(state); }
  bool IsHideModel() const { return roleStateCtrl->IsHideMode(); }
  void SetForbidMove(bool flag);
  void SetForbidTurn(bool flag) { HoldState(RoleStateEnum::ForbidTurn, flag); }
  void SetForbidOperate(bool flag) { HoldState(RoleStateEnum::ForbidOperate, flag); }
  /// The navigation agent is off during a rush.
  void SetRushState(bool flag);

  // Skills

  /// Casts, if the cast rules allow it; minding the cooldown is the caller's business. `isActive` marks a cast that the
  /// player started by hand.
  virtual TreeStatus DoSkill(int skillId, bool isActive);
  void SetSkillState(const SkillConfig& skillConfig, bool flag);
  void BreakSkill();
  /// Starts the skill's cooldown. A normal attack's is 1 / attack speed, and waits for as long as that speed is 0.
  void SetSkillCd(int skillId);
  /// Takes that much off the cooldowns of the unit's skills.
  void CoolDown(float seconds);

  // Knock-backs and death

  /// Pushes the unit against the heading `angle`, in degrees; along it for a distance of 0 or less. Its animation
  /// halts after `stopTime`. The push lasts `totalTime`, or with `stopByEndPos` until the unit is there.
  void HitBack(float distance, float speed, float angle, float stopTime, float totalTime, Handle<Battler> attacker,
               ConfigRef<CountConfig> countData, bool stopByEndPos);

  /// Casts the unit's death skill, if it has one, and lets it die when that is over. It acts once per life.
  void DoDieSkill();
  /// Whether `DoDieSkill` has acted in this life.
  bool HasRunDieSkill() const { return _hasRunDieSkill; }
  /// With `isAddPro` a monster counts towards the dungeon's kill progress.
  virtual void Die(bool isAddPro);

 protected:
  void OnCreate() override { SetUp(); }

  /// Stops a unit that runs, and shows it.
  void StandStill();

  Handle<Battler> _battler;

 private:
  struct KnockBack;

  void HoldState(RoleStateEnum state, bool flag);
  TreeStatus Cast(int skillId);
  void StartAttackCd(int skillId);
  void CountRelease(const SkillConfig& skill, bool isActive) const;

  Routine RunKnockBack(KnockBack push);
  void DamageEnd();
  void SetPlaybackSpeed(float speed) const;

  /// The normal attacks whose cooldown waits for an attack speed.
  std::vector<int> _stalledAttacks;
  /// A knock-back that sees it change has been replaced.
  unsigned _knockBackSerial = 0;
  bool _hasRunDieSkill = false;
  bool _isDying = false;
};

}  // namespace darbi

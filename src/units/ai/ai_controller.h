#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/trees/tree_agent.h"
#include "engine/tweens/tween.h"

namespace darbi {

class Battler;
class BattlerCtrl;
class NavMeshAgent;
class StateMgr;
class TouchProgress;

/// Runs a unit's AI tree once per AI interval, and its cooldowns every frame. All that follows `UseReserveSkill` is the
/// trees' vocabulary (see docs/fight.md). Skill indexes count from 1, and distances are along the ground. Most actions
/// answer success whatever came of them; the trees are written that way.
class AiController final : public TreeAgent {
 public:
  AiController();
  ~AiController() override;

  /// Offers the vocabulary to the trees, as the agent type "AiController".
  static void Register();

  /// The developers' switches. Halting the enemies is noted in the arena, for the server.
  static bool IsEnemyAIStop();
  static void SetIsEnemyAIStop(bool isStop);
  static bool& IsFriendAIStop();
  /// Whether a pause, the arena's stop or one of those switches holds the unit's AI and its skills.
  static bool IsHeld(const Battler& battler);

  /// Answers whether the tree has loaded. Without a path the unit has none.
  bool Init(Battler& battler, const std::string& treePath);
  /// At the unit's death: resets the tree, and drops the glide and the reserved skill.
  void Abandon();
  void UseReserveSkill();

  // The unit

  float BirthTime() const;
  float CheckSelfHP() const;
  int GetOwnerType() const;
  bool IsCaptain() const;
  bool IsState(int state) const;
  bool IsSuffer() const;
  /// False only while it can neither move nor cast.
  bool HasAIRuning() const;
  bool HaveBuff(int buffId, int count) const;
  int HaveBuffByEffect(int effectType) const;
  int HaveBuffByType(int buffType) const;
  TreeStatus AddBuff(int buffId);
  TreeStatus DoDrop(int type, int dropGroupId);
  TreeStatus KillSelfAI(bool isAddPro, bool isPlayAnimation);
  int ShowChat(int showType, float yPos, int showId, float time);

  /// A number for the tree's own use. It outlasts a life, on purpose.
  bool IsEventCode(int code) const { return _eventCode == code; }
  TreeStatus SetEventCode(int code);
  TreeStatus EndEventCode() { return SetEventCode(0); }

  // The fight around it

  bool CanAtk() const;
  float HowLong() const;
  bool IsClearAllMonster() const;
  bool IsScenceTreeEqual(const std::string& treeName) const;
  int HasMonsterCountById(const std::vector<int>& ids) const;
  int AroundEnemyNum(int ruleId) const;
  bool CheckTeamHP(float percent, int mode, int scope) const;
  float CurrentEnergy() const;
  float GetBattlerShortDis(int group) const;
  /// This one includes the height.
  int HaveDisToCaptain() const;
  bool IsDoRocker() const;
  float CheckDoRockerTimes() const;
  float CheckStopRockerTimes() const;

  // Its target

  bool HasTarget() const;
  bool HasAttackDis() const;
  float GetTarDis() const;
  TreeStatus IsTargetBlockByWall(bool water, bool walls) const;
  TreeStatus FindTargetAi(int ruleId);
  TreeStatus SearchTarget(int rangeMode, int range);

  // Moving and turning

  TreeStatus MoveToCaptain();
  TreeStatus MoveToTarget();
  /// Draws a point of a ring sector, and keeps heading there at every call until the unit has arrived.
  TreeStatus MoveToPos(int moveType, float posX, float posZ, float forwordY, float angle, float minRadiu,
                       float maxRadiu);
  TreeStatus StopMoveToPos();
  float DisMovePos() const;
  TreeStatus Wander(int centerMode, float minD, float maxD, int degree, int range, float speedFactor);
  TreeStatus StopWander();
  TreeStatus LookAtTarget();
  TreeStatus KeepLookAtTarget();
  TreeStatus Trunto(float angle);

  // Skills

  bool IsSkillCD(int skillId) const;
  bool IsSkillCDByIndex(int index) const { return IsSkillCD(SkillAt(index)); }
  TreeStatus IsAutoUseSkill() const;
  TreeStatus UseSkill(int skillId);
  TreeStatus UseSkillByIndex(int index) { return UseSkill(SkillAt(index)); }
  /// Reserves the skill for `time` seconds from now, unless one is reserved already.
  TreeStatus WaitSkill(float time, int skillIndex);
  /// True for the first hero of its group that is ready for its ultimate.
  bool PVPUseSkillByIndex(int skillIndex, float distance, float energy) const;
  /// Each call fills the bar by one frame's time. From when it is full, each casts the skill.
  void ShowTouchPro(int skillId, float time);
  void HideTouchPro();

 private:
  static constexpr int kNoSkill = -1;

  void OnFrame() override;
  void StopIfArrived();

  StateMgr& States() const;
  int SkillAt(int index) const;
  bool IgnoresTerrain() const;
  bool WalksOnMesh() const;
  void WalkTo(Vec3 destination);
  void Glide(Vec3 destination, float seconds);
  /// Glides `step` nearer, in `seconds`: as far as the unit gets by the tree's next tick. A step of 0 starts no glide.
  void GlideTowards(Vec3 goal, float step, float seconds);
  /// Until the tree's next tick.
  float GlideSeconds() const;
  void RunWhile(bool isUnderWay);
  float YawTowards(Vec3 point);

  Handle<Battler> _battler;
  Handle<BattlerCtrl> _ctrl;
  Handle<NavMeshAgent> _agent;
  /// In game time.
  float _lastTickTime = 0;
  /// Whether it has said that its unit's group has no energy to ask about.
  mutable bool _hasSaidNoEnergy = false;

  Vec3 _movePos;
  bool _hasMovePos = false;
  Tween _glide;

  int _reservedSkillIndex = kNoSkill;
  int _eventCode = 0;
  /// Made on first use.
  std::unique_ptr<TouchProgress> _touchProgress;
  float _touchTime = 0;
};

}  // namespace darbi

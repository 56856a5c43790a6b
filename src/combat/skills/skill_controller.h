#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combat/skills/skill_state.h"
#include "engine/base/reusable.h"
#include "engine/loop/waits.h"
#include "engine/math/math.h"
#include "engine/trees/tree_agent.h"
#include "foundation/config/record.h"

namespace darbi {

class AudioSource;
class Battler;
class BattlerCtrl;
class Effect;
class EmitterCtrl;
struct SkillConfig;

/// Runs a unit's casts. The controller selects a skill and ticks its tree once; the tree's actions set a phase up, and
/// the agent carries that through frame by frame. When the phase is over it ticks the tree again if a phase event is
/// pending, and otherwise ends the cast.
///
/// Times are seconds of game time. Those marked "scaled" shrink with the attack speed during a normal attack. A delayed
/// action outlasts its cast, unless that is broken off.
class SkillController final : public TreeAgent {
 public:
  enum class MoveType { None, Stright, Parabola, MomentPos, MomentTarPos };
  enum class PosType { None, Distance, Tarpos, Target };

  /// For the trees' own use.
  float AnimationLength = 0;
  float AnimationLengthBegin = 0;
  float AnimationLengthEnd = 0;
  float AnimationLengthLoop = 0;
  float AttackDelayTime = 0;

  /// What the last `Move` stops at.
  bool TouchWallStop = false;
  bool TouchEntityStop = false;

  /// The skill's row. One that is missing is logged, and null.
  static ConfigRef<SkillConfig> FindSkill(int skillId);
  /// Loads the skills' trees, up to the first that fails.
  bool LoadSkillData(const std::vector<int>& list);
  /// Makes the skill's tree the current one. When that fails it is logged, and the tree must not be ticked.
  bool SetSkillID(int skillID);
  bool CanUseSkill(const SkillConfig& skillConfig) const;

  /// True when no cast has begun, in spite of the name.
  bool IsSkillBegin() const { return !_isSkillBegin; }
  bool IsSkillRunning() const { return _isSkillBegin; }
  /// The present phase's length.
  float StopAnimatorTime() const { return _stopAnimatorTime; }
  /// The emitters that the cast has started under an index.
  const OrderedMap<int, OneLife<EmitterCtrl>>& EmitterDic() const { return _emitterDic; }

  /// Ends the cast. `BreakSkill` also drops its delayed actions.
  void ResetSkillData();
  void BreakSkill();
  /// Ends the skill's movement where the unit is.
  void BreakMoveSkill() { MoveEnd(); }

  // The vocabulary (see docs/fight.md): the clock

  /// Begins the cast; a hero's group pays for it.
  TreeStatus DoSkill();
  /// An action of the tree that raised costs only itself: the line names the skill, the action and the fault, and
  /// the tree goes on as though it were done.
  void ReportActionFault(std::string_view action, const Error& error) const;
  /// `animatorTime`, scaled, is the phase's length, and `isMix` the animation's layer.
  TreeStatus DoAnimation(const std::string& name, float delayTime, float animatorTime, bool isRepeat, int isMix);
  /// An id that is pending already takes the new kind.
  TreeStatus SetStateEvent(EntityStateEnum entityState, bool hasState, int eventId);
  /// Fires that event, which begins a new phase, if it is pending and the present phase is over.
  bool IsEventId(int eventId);
  /// The windows are on the phase's clock, scaled.
  TreeStatus ForbidOperate(float startTime, float endTime) { return SetWindow(_operateWindow, startTime, endTime); }
  TreeStatus ForbidRun(float startTime, float endTime) { return SetWindow(_runWindow, startTime, endTime); }
  TreeStatus ForbidTurn(float startTime, float endTime) { return SetWindow(_turnWindow, startTime, endTime); }

  // Targets and what is done to them. An index counts the found targets from 1.

  /// Finding none breaks the cast off.
  TreeStatus FindTarget(int findTargetId);
  TreeStatus ClearTarget();
  /// Index 0 is the unit itself.
  TreeStatus AddBuff(int buffId, float delayTime, int index);
  bool IsHaveBuff(int buffId, int buffNum) const;
  TreeStatus DoEmitter(int emitterId, int index, float delayTime, int emitterIndex);
  TreeStatus DestroyEmitter(float delayTime, int emitterIndex);
  TreeStatus CreateWindWall(int effectID, float x, float y, float z, bool dieEnd, bool canBreak, float delyTime,
                            int hitEffectID);
  TreeStatus BreakWindWall();
  TreeStatus CallMonster(int monsterId, float xDiff, float zDiff, int reference, float delayTime);
  TreeStatus CallTank(int id, float keepTime);
  TreeStatus KillSelf(float delayTime, bool isPlayAnimator);

  // Looks and sounds

  TreeStatus DoEffect(int effectId, float delayTime, float angle);
  TreeStatus DoSound(int audioId, float delayTime);
  TreeStatus DoShake(int shakeId, float delayTime, float time);
  TreeStatus ShowSkillShake(float time);

  // Moving and turning

  /// These two choose a point that replaces the end of the cast's movements.
  TreeStatus FindFixedPos(float x, float y, float z);
  TreeStatus FindRandomRingPos(int type, float x, float z, float minAngle, float maxAngle, float minRadiu,
                               float maxRadiu);
  /// `stopType` is [at walls, at units], 1 for yes.
  TreeStatus Move(int moveType, int posType, float distance, float speed, float delayTime, bool isDelayFindTarget,
                  int findtargetID, const std::vector<int>& stopType);
  /// The angles are relative to its heading, and `endTime` counts from now.
  TreeStatus TurnAngle(int startAngle, int endAngle, bool isClock, float delayTime, float endTime);
  /// `endTime` counts from the end of the delay, and only while there is a target.
  TreeStatus KeepLookAtTarget(float delayTime, float endTime, float turnSpd);
  TreeStatus LookAtTarget();
  TreeStatus LookAtJoystick();

 private:
  /// A stretch of the phase in which the unit holds a state, through that operation of its controller.
  struct Window {
    void (BattlerCtrl::*hold)(bool);
    float start = 0;
    float end = 0;
    bool isApplied = false;
  };

  struct Movement {
    MoveType type = MoveType::None;
    PosType posType = PosType::None;
    float distance = 0;
    float speed = 0;
    Vec3 end{};
    /// Of a parabola.
    float elapsed = 0;
    float duration = 0;
    float height = 0;
  };

  struct Turn {
    float duration;
    /// Degrees a second, and the heading that it ends on.
    float speed;
    float endAngle;
    float elapsed = 0;
  };

  struct LoopingSound {
    int id;
    OneLife<AudioSource> source;
  };

  void OnCreate() override;
  void OnFrame() override;

  float Scaled(float seconds) const;
  /// Acts in a later frame, also without a delay. The action waits in the routine's own frame, which comes from the
  /// blocks kept for reuse, so a cast allocates nothing.
  template <class Action>
  TreeStatus After(float delay, Action action) {
    StartRoutine(RunAfter(delay, std::move(action)));
    return TreeStatus::Success;
  }
  template <class Action>
  Routine RunAfter(float delay, Action action) {
    co_await WaitSeconds(delay);
    action();
  }

  void RestartClock();
  TreeStatus SetWindow(Window& window, float startTime, float endTime);
  void StepWindow(Window& window);
  void Release(Window& window);
  void StopAnimationLayer();
  void EndWhatWasStarted();

  void GiveBuff(int buffId, int index);
  void PlaySound(int audioId);
  void SpawnMonster(int monsterId, Vec3 spot);

  std::optional<Vec3> RingPoint() const;
  void BeginMovement(Movement movement, std::optional<int> findTargetId);
  void PlanWayToTarget();
  void PlanWayAhead();
  void PlaceAtOnce(const Movement& movement);
  void StepMovement();
  /// Arriving ends the movement.
  void StepTowards(Vec3 goal);
  void StepParabola();
  void StepFollow();
  /// A phase that waits for the movement is over with it.
  void MoveEnd();
  void HoldRush(bool hold);
  void StepTurn();
  void StepLook();

  Handle<BattlerCtrl> _battlerCtrl;
  Handle<Battler> _hero;

  ConfigRef<SkillConfig> _curSkillConfig;
  bool _isAttack = false;
  bool _isSkillBegin = false;
  /// When the phase began, and how long ago that was at the last frame.
  float _starSkillTime = 0;
  float _durSkillTime = 0;
  float _stopAnimatorTime = 0;
  int _layoutIndex = 0;
  bool _isRepeat = false;

  /// The pending phase events by id, and the one that was registered or fired last.
  OrderedMap<int, SkillStateInfo> _entityStates;
  std::optional<SkillStateInfo> _curSkillStateInfo;
  Window _operateWindow{};
  Window _runWindow{};
  Window _turnWindow{};

  /// Empty until a search has run.
  std::vector<Handle<Battler>> _findTarges;
  /// Zero for none.
  Vec3 _randomRingPos;
  Movement _movement;
  /// However many movements follow each other, the agent holds the state `Rush` once at most.
  bool _holdsRush = false;
  std::optional<Turn> _turn;
  bool _isLooking = false;
  float _keepLookTime = 0;
  float _turnSpd = 0;

  OrderedMap<int, OneLife<EmitterCtrl>> _emitterDic;
  std::vector<OneLife<Effect>> _effList;
  std::vector<OneLife<AudioSource>> _audioSourceList;
  std::vector<LoopingSound> _loopAudioSourceList;
};

}  // namespace darbi

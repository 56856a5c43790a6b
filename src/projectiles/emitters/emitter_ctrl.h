#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/blocks.h"
#include "engine/base/event.h"
#include "engine/base/reusable.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/record.h"
#include "foundation/runtime/routine_list.h"

namespace darbi {

class Battler;
class ConnectBullet;
struct EmitterConfig;

/// Fires the bullets of one `EmitterConfig` row. It shows a visual, may move and spin, and runs its shots as routines
/// of its own. Take one from `EmitterMgr::CreateEnemyCtrl`, start it with `SetData`, and keep it as a `OneLife`.
class EmitterCtrl final : public Tracked, public Reusable, public FromBlocks {
 public:
  enum class EmitterType { None, Straight, Link, Ring, FixedPostion, Random, BallBullet, MultiConnect };
  enum class BornType { None, Sender, Target, World };
  enum class ForwardType { None, Sender, World, Target };
  enum class MoveType { None, Straight, Follow, Binding, Connect };
  enum class RandomBulletType { None, Stright, Parabola, FixedPos };
  /// The values of a row's `endCondition`. The skill that made the emitter tests the last.
  enum EndKind : int { EndByTime = 1, EndByAllShots = 2, EndByOwnerDeath = 3, EndBySkillEnd = 4 };

  /// The live tethers of one shot. Each holds the list, and leaves it when it ends.
  using Tethers = std::vector<Handle<ConnectBullet>>;

  EmitterCtrl();
  ~EmitterCtrl() override;

  /// The visual, whose pose is the emitter's; none while the emitter is idle.
  Handle<SceneObject> gameObject;
  /// Raising it ends the emitter at its next step.
  bool EndCondition = false;
  /// Raised once at the end, while the emitter and its visual are still in use.
  Event<> destroyFunc;

  /// Skills and buffs pass `isFirst`, and the vectors are ignored; a bullet passes its position and heading. When the
  /// row cannot be used, the emitter goes back to its pool and the error on to the caller.
  void SetData(int id, Handle<darbi::Battler> battler, Handle<darbi::Battler> target, Vec3 bornPos, Vec3 forword,
               bool isFirst);
  void Update();
  void Destroy();
  /// Ends it without telling the subscribers.
  void Reset();

  /// The owner.
  Handle<darbi::Battler> Battler() const { return _battler; }
  /// Empty before the first start.
  const std::vector<int>& EndConditionList() const;
  /// The row it fires; null before the first start.
  const EmitterConfig* Row() const { return _emitterConfig.get(); }
  /// Where the binding move puts it.
  Vec3 GetBindPos() const;
  /// The game time at which its next bullets leave; none when it will fire no more, as when its shots are used up or
  /// it ends first.
  std::optional<double> NextBulletsAt() const;

  void StartCoroutine(Routine routine) { _routines.Add(std::move(routine)); }
  void StopCoroutine(const Routine& routine) { _routines.Remove(routine); }
  /// Drops the shots that are still to come; the emitter lives on.
  void StopAllCoroutines() { _routines.Clear(); }

  /// Makes tethers up to the row's limit. Does nothing once the emitter is ending.
  void CreateConnectBullet();

 private:
  friend class EmitterMgr;

  using Units = std::vector<Handle<darbi::Battler>>;
  /// The units that one shot of beams has linked so far. Chains are kept for reuse by all emitters, with their memory,
  /// and an emitter gives its own back when its life or its start is over.
  struct LinkChain {
    Units linked;
    LinkChain* next = nullptr;
  };

  /// What a bullet of the straight pattern sets out with.
  struct Launch {
    Vec3 position;
    Quat rotation;
  };

  void ReadMove();
  void Place(Vec3 bornPos, Vec3 forword, bool isFirst);
  Vec3 BornOffset() const;
  bool IsOver() const;
  void Move();
  void FollowTarget();
  void Spin();
  bool LoadSpinPhase(int index);
  /// Lets go of the visual, the routines and the tethers.
  void Release();

  void ScheduleShots();
  void Shoot();
  /// Calls `step` after that much game time; in this walk of the routines when there is no delay.
  template <class Step>
  void After(float delay, Step step);
  void EndIfAllShotsFired();
  void FindTargets(const SceneObject& origin, Units& found) const;
  /// Takes the best unit of the row's rule as the target; false when there is none.
  bool Retarget();
  Quat ShotRotation() const;
  float Param(int index) const;

  void ShootStraight();
  void FireStraight(Launch launch);
  Vec3 BulletBornPos() const;
  void ShootFixed();
  void StartRandom();
  void FireRandom();
  void FireRandomAt(Vec3 aim);
  void StartLinks();
  void FireLink(Units& linked, bool mayRepeat);
  void GiveBackLinkChains();
  void FireRing();
  void FireBall();
  void StartTethers();
  Routine RetryTethers(float delay);

  ConfigRef<EmitterConfig> _emitterConfig;
  MoveType _moveType = MoveType::None;
  Handle<darbi::Battler> _battler;
  Handle<darbi::Battler> _target;
  /// The unit that the binding move follows.
  Handle<darbi::Battler> _bingTarget;
  std::string _hangID;
  /// The game time of the start.
  float _starTime = 0;
  /// Shots begun so far.
  int _shootTime = 0;
  /// The heading chosen at the start; the lanes of a row of bullets lie across it.
  Vec3 _forward;
  /// Where the straight pattern aims.
  Vec3 _bulltTargetPos;

  /// Where the straight move ends.
  Vec3 _targetPos;
  float _speed = 0;
  float _distance = 0;
  bool _isRotate = false;

  /// The spin phase; -1 once there are no more. A duration below 0 is for ever.
  int _rotateIndex = -1;
  float _rotateTime = 0;
  float _maxRotateTime = 0;
  float _rotateSpeed = 0;

  std::shared_ptr<Tethers> _connectBullets;
  /// This start's chains of beams, the latest first.
  LinkChain* _linkChains = nullptr;
  RoutineList _routines;
  /// The use number of the life whose step the manager holds; 0 for none.
  int _steppedLife = 0;
};

}  // namespace darbi

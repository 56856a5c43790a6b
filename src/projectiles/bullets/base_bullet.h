#pragma once

#include <functional>
#include <span>

#include "engine/base/blocks.h"
#include "engine/base/containers.h"
#include "engine/base/error.h"
#include "engine/base/reusable.h"
#include "engine/math/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/record.h"
#include "foundation/config/records/projectiles.h"

namespace darbi {

class Battler;
class BulletMgr;
class Effect;
class EmitterCtrl;
struct EffectConfig;

/// What a bullet's end actions work from. It is a copy, because they run when the bullet is back in its pool.
struct BulletEnd {
  Vec3 position;
  Quat rotation;
  ConfigRef<BulletConfig> config;
  Handle<Battler> sender;
  Handle<Battler> target;
};

/// The carrier of a skill's damage. An emitter takes it from the `BulletMgr` and calls exactly one set-up; from then on
/// the manager moves it and the `CountMgr` decides whom it hits. A set-up that fails puts the bullet back in its pool.
/// It begins a cache line, so that what its step reads lies in its first four.
class alignas(64) BaseBullet : public Tracked, public Reusable, public FromBlocks {
 public:
  enum class FollowType { None, FollowPos, FollowTarget, FixedPos, Bind, Ball, Ring, RingWindWall, Connect };
  enum class FlyType { None, Straight, Parabola, arc, Bezier, Pendulum, Zigzag };
  enum class BackType { None, BackSender, BackPoint, BackForward, BackSenderEndForward };
  /// Every bullet ends with its life and with its hits, whether its row lists `Time` and `MaxNum` or not.
  enum class EndType { None, Time, MaxNum, EndPos, OnceMaxNum, EmitterDone, HitSender };

  BaseBullet();
  ~BaseBullet() override;

  /// A flying bullet. `param` is [3 numbers of the emitter's, `FollowType`, `FlyType`, `BackType`, speed, distance],
  /// then the seconds of homing and two numbers that shape a curve or a swing.
  void InitStraightData(std::span<const float> param, int bulletId, Battler& sender, Handle<Battler> target,
                        EmitterCtrl& emitter, Vec3 starPos, Vec3 targetPos, Quat forward);
  /// A bullet that stands where the emitter is now, or stays on it when `isFollow` is 1.
  void InitFixedPosData(int bulletId, float isFollow, Battler& sender, Handle<Battler> target, EmitterCtrl& emitter,
                        Quat forward);

  /// One frame's step. This and the three ways to end do nothing to a bullet that has ended.
  void Update();
  /// The regular end, with the destroy effect and the end actions.
  void Destroy();
  /// Back to the pool without those. The warning marker stays.
  void DestroyBullet();
  /// The fight's reset: the marker goes too, and nothing else comes of it.
  void DoDestroy();

  /// Counts a hit. A bullet whose hits are used up ends at its next step, not at once.
  void OnHit(Battler& unit);
  /// Makes it vanish at its next step, without end actions.
  void Block();

  bool IsDestroy() const { return !IsInUse(); }
  bool IsAtkEmney() const;
  bool IsAtkGroup() const;
  bool IsAtkAll() const;
  /// The factor on its hit area. It is 1 again once the growth is over, although the visual stays large.
  float Scale() const { return _growth.isOn ? _growth.value : 1; }
  /// Seconds lived.
  float Age() const { return Require(Config, "the bullet's row").timeLen - TimeLen; }

  /// The visual's pose, or the last one when it has no visual any more.
  Vec3 Position() const { return gameObject ? gameObject->Position() : _lastPose.position; }
  Quat Rotation() const { return gameObject ? gameObject->Rotation() : _lastPose.rotation; }
  Vec3 Forward() const { return Rotation() * Math::kForward; }
  /// Degrees about the vertical axis.
  float Heading() const { return Math::ToEuler(Rotation()).y; }
  void SetPosition(Vec3 position);
  /// Where its emitter is, or was last.
  Vec3 EmitterPosition() const;
  /// Puts the visual back in the object pool. The bullet goes on without one.
  void ReleaseVisual();
  /// What its end actions would work from if it ended now.
  BulletEnd DescribeEnd() const;

  // What a step of a flying bullet reads in every frame comes first, so that it shares the first few cache lines
  // with the object's own marks of life; the rest follows. Each field keeps its access.

  /// The visual.
  Handle<SceneObject> gameObject;
  ConfigRef<BulletConfig> Config;
  /// The sender.
  Handle<Battler> battler;
  /// May be none. For a bullet that comes back it is the sender.
  Handle<Battler> Target;
  OneLife<EmitterCtrl> emitterCtrl;
  FollowType LockType = FollowType::None;
  Vec3 TargetPos;
  /// The seconds and the hits that it has left.
  float TimeLen = 0;
  int MaxNum = 0;
  /// It has reached its point or touched its target.
  bool IsTouchTarget = false;
  bool IsBlock = false;
  /// The game time of its last hit test.
  float LastAtkTime = 0;

 protected:
  /// Units a second; a swing reverses its sign at each turn.
  float _speed = 0;

 private:
  struct Growth {
    bool isOn = false;
    float rate = 0, limit = 1, secondsLeft = -1, value = 1;
    Vec3 initScale;
  };
  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  /// The pose last set, written at every move and turn; it stands for the visual's once that is gone.
  Pose _lastPose;

  FlyType _flyType = FlyType::None;
  BackType _backType = BackType::None;
  float _followTime = 0;
  bool _isEnding = false;
  size_t _delayCreateEmitIndex = 0;
  Growth _growth;
  /// Where the last step's wall query ended, so that a homing step from there need not look for the ground again.
  NavMesh::RayMemory _wallMemory;

 public:
  /// The row of the visual, before the sender's replacement.
  ConfigRef<EffectConfig> VisualConfig;
  /// The warning marker.
  OneLife<Effect> effMarker;
  /// The end actions; empty when there are to be none.
  std::function<void(const BulletEnd&)> destroyBulletFunc;

  Vec3 StartPos;
  /// How far it flies, or how far a tether reaches. Some hit-backs push by it.
  float Distance = 0;
  /// Only the scripts may have a use for it.
  float PreFrameDis = 0;

  /// Hits so far, by the unit's `Uid`. Kept from life to life, in the blocks, as the bullet itself is.
  OrderedMap<int, int, BlockAllocator<std::pair<int, int>>> HitBattlers;
  /// How many of its hits have dealt damage; only the first few may show a hit effect.
  int MaxHurtEffectNum = 0;
  /// A hit test has raised an error, so there are no more of them.
  bool IsDisarmed = false;

 protected:
  /// Runs a set-up's own steps once the row, the units and the visual are in place, and then launches it.
  template <class Steps>
  void SetUp(int bulletId, Battler& sender, Handle<Battler> target, EmitterCtrl& emitter, const Steps& steps) {
    try {
      BeginSetUp(bulletId, sender, target, emitter);
      steps();
      BeginFlight();
    } catch (...) {
      DoDestroy();
      throw;
    }
  }
  /// Makes it end with its emitter, if its row says so.
  void TieToEmitter();
  void ArmEndActions();
  void SetRotation(Quat rotation);
  void Face(Vec3 point) { Face(point, Position()); }
  /// The same, for one that stands at `from`.
  void Face(Vec3 point, Vec3 from);
  /// Starts an emitter of the sender's at `position`, pointing as the bullet does. `field` of the row named it.
  void StartEmitter(std::string_view field, int emitterId, Vec3 position) const;
  bool EndsOn(EndType event) const;
  BulletMgr& Manager() const;

  /// Life, growth, motion and delayed emitters. The bullet may have ended when it returns.
  virtual void Step();
  /// An end in the fight runs `BeforeEnd`, `Detach`, the return to the pool and `AfterEnd`. The fight's reset runs
  /// `Detach` alone, which lets go of whatever else knows the bullet.
  virtual void BeforeEnd() {}
  virtual void Detach() {}
  virtual void AfterEnd() {}

 private:
  friend class BulletMgr;
  /// Offers the flight's state to the scripts under the names that they know.
  friend struct BulletStateBinding;

  struct Arc {
    /// The span is kept but not used.
    float span = 0, height = 0, duration = 0, time = 0;
    Vec3 groundPoint;
  };
  struct Curve {
    Vec3 control;
    float duration = 0, time = 0;
  };
  /// A swing is worked out in the launch frame, which has its origin at the sender and its z along the shot.
  struct Swing {
    float forwardSpeed = 0, halfWidth = 0, widening = 1;
    Vec3 point, frameOrigin;
    Quat frameRotation;
  };

  /// Begins a life, in which nothing of the last one shows.
  void Renew();
  void BeginSetUp(int bulletId, Battler& sender, Handle<Battler> target, EmitterCtrl& emitter);
  /// Names the emitter's field when it is the emitter's row that names the bullet.
  [[noreturn]] static void FailMissingRow(int bulletId, const EmitterCtrl& emitter);
  void BeginFlight();
  void ReadFlight(std::span<const float> param, Vec3 starPos, Quat forward);
  void ReadGrowth();
  void ShowMarker(Vec3 position);
  void NoteEmitterPose();

  void Grow();
  void StartDelayedEmitter();

  void ChooseTargetPos(Vec3 givenPos);
  void BeginPath();
  void Move();
  void FlyByType();
  void FlyStraight();
  void Home();
  void FlyParabola();
  void FlyBezier();
  void FlySwinging();
  bool CutNextPointAtWall();
  void CheckArrival(bool rearms);

  bool CanEnd() const { return IsInUse() && !_isEnding; }
  void LeaveDestroyEffect() const;
  BulletEnd Finish();
  void ReturnToPool();
  void ClearLifeMarks();

  /// The manager that owns it, and which of its pools it goes back to.
  BulletMgr* _manager = nullptr;
  size_t _pool = 0;
  /// Its place among the manager's live bullets.
  size_t _livePlace = SIZE_MAX;

  Pose _emitterPose;
  bool _isTiedToEmitter = false;

  /// The first three of the flight's list, which are the emitter's: bullets a shot, their lane gap and their fan angle.
  int _num = 0;
  float _gapH = 0, _gapAngle = 0;
  Arc _arc;
  Curve _curve;
  Swing _swing;
  /// Where a curve or a swing puts it in the next frame.
  Vec3 _cachePos;
};

}  // namespace darbi

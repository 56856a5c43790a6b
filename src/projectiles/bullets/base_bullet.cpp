/*
 * Carries a pooled bullet through one life after another. Renew clears the last life, and
 * InitStraightData or InitFixedPosData fills the next through SetUp. From then on Update notes the
 * emitter's pose and calls Step, which counts the time down, grows and moves the bullet and starts
 * delayed emitters. OnHit uses up MaxNum, and a later Step acts on it. Every end goes through
 * ReturnToPool: Destroy also leaves the effect and runs the end actions, DestroyBullet skips
 * those, and DoDestroy skips BeforeEnd and AfterEnd too.
 */
#include "projectiles/bullets/base_bullet.h"

#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/hits/count_mgr.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/projectiles.h"
#include "projectiles/bullets/bullet_end.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/effects/effect.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "units/battler.h"

namespace darbi {
namespace {

// ReadFlight reads the entries 0 to 7 without a check, so a shorter list must be turned away
// before it is called.
constexpr size_t kShortestFlightList = 8;
constexpr float kHomesForEver = 9999;
/// A flying bullet whose first hit is due no later than this is tested as it is launched.
constexpr float kImmediateHitDelay = 0.01f;
/// The room for hit marks that a bullet's first hit makes.
constexpr size_t kFewestHitMarks = 16;

}  // namespace

BaseBullet::BaseBullet() = default;
BaseBullet::~BaseBullet() = default;

// Set-up

void BaseBullet::InitStraightData(std::span<const float> param, int bulletId, Battler& sender, Handle<Battler> target,
                                  EmitterCtrl& emitter, Vec3 starPos, Vec3 targetPos, Quat forward) {
  if (param.size() < kShortestFlightList) {
    Log::Error("直线弹道参数配置不正确，请检查自己的配表");
    Log::Error("BulletConfig row {}: a straight flight needs {} numbers in its emitter's Param, and has {}", bulletId,
               kShortestFlightList, param.size());
    // Nothing has been set up yet, so the bullet goes back without the hooks and end actions of a
    // normal end.
    DoDestroy();
    return;
  }
  SetUp(bulletId, sender, target, emitter, [&] {
    // Comes first because the later steps use what it reads, and because a returning flight
    // changes Target here.
    ReadFlight(param, starPos, forward);
    ReadGrowth();
    TieToEmitter();
    SetRotation(forward);
    SetPosition(starPos);
    StartPos = starPos;
    ChooseTargetPos(targetPos);
    BeginPath();
    ShowMarker(TargetPos);
    ArmEndActions();
  });
  if (!Config->atkInterval.empty() && Config->atkInterval[0] <= kImmediateHitDelay) {
    CountMgr::Instance().CheckOneBulletHurt(*this);
    LastAtkTime = Time::Now();
  }
}

void BaseBullet::InitFixedPosData(int bulletId, float isFollow, Battler& sender, Handle<Battler> target,
                                  EmitterCtrl& emitter, Quat forward) {
  SetUp(bulletId, sender, target, emitter, [&] {
    // Only exactly 1 binds the bullet to its emitter; any other value leaves it where it starts.
    LockType = isFollow == 1 ? FollowType::Bind : FollowType::FixedPos;
    TieToEmitter();
    SetRotation(forward);
    SetPosition(EmitterPosition());
    ShowMarker(Position());
    // On purpose: without end emitters it has no other end action either.
    if (!Config->associatedBullet_1.empty()) destroyBulletFunc = RunStandingEndActions;
  });
}

void BaseBullet::BeginSetUp(int bulletId, Battler& sender, Handle<Battler> target, EmitterCtrl& emitter) {
  // Renew sets Config to null, so a row that is present here means that this life was set up
  // already.
  if (!IsInUse() || Config) Fail("a bullet is set up once, right after it was taken from its pool");
  Config = ConfigDataMgr::GetConfigData<BulletConfig>(bulletId);
  if (!Config) FailMissingRow(bulletId, emitter);
  VisualConfig = ConfigDataMgr::GetConfigData<EffectConfig>(Config->effectID);
  battler = sender;
  Target = target;
  emitterCtrl = &emitter;
  MaxNum = Config->maxNumber;
  TimeLen = Config->timeLen;

  // Cleared first, so that an emitter without an object cannot leave the pose of an earlier life
  // behind.
  _emitterPose = {};
  NoteEmitterPose();
  gameObject = sender.GetBulletObj(Config->effectID);
  if (!gameObject) Fail("BulletConfig row {}: effectID: there is no effect {}", bulletId, Config->effectID);
}

// Names the table that holds the wrong number. If emitter row 12 asks for bullet 500 and there is
// none, the message points at row 12; if the id came from elsewhere, it names the bullet table
// alone.
void BaseBullet::FailMissingRow(int bulletId, const EmitterCtrl& emitter) {
  const EmitterConfig* row = emitter.Row();
  if (row && row->BulletID == bulletId) {
    Fail("EmitterConfig row {}: BulletID: BulletConfig has no row {}", row->ID, bulletId);
  }
  Fail("BulletConfig has no row {}", bulletId);
}

void BaseBullet::BeginFlight() {
  gameObject->SetActive(true);
  Manager().AddUpdateFunc(*this);
}

// Clears what a set-up may leave untouched, such as the marker, the end actions and the growth.
// Fields like MaxNum and TimeLen are not reset here, because BeginSetUp writes them every time.
void BaseBullet::Renew() {
  BeginLife();
  ClearLifeMarks();
  Config = nullptr;
  effMarker = nullptr;
  destroyBulletFunc = nullptr;
  StartPos = TargetPos = Math::kZero;
  Distance = 0;
  IsTouchTarget = false;
  IsDisarmed = false;
  _growth = {};
}

void BaseBullet::ReadGrowth() {
  const std::vector<float>& params = Config->Params;
  // Growth is optional: with fewer than four numbers it stays off, as Renew left it.
  if (params.size() < 4) return;
  _growth = {.isOn = Truncate(params[0]) != 0,
             .rate = params[1],
             .limit = params[2],
             .secondsLeft = params[3],
             .initScale = gameObject->LocalScale()};
}

// Entries 0 to 7 are common to all flights and 8 is an optional homing time. Entries 9 and 10
// depend on the flight type: a Bezier falls back to 0 for them, while a Pendulum or Zigzag fails
// without them.
void BaseBullet::ReadFlight(std::span<const float> param, Vec3 starPos, Quat forward) {
  const auto optional = [&](size_t index, float fallback) { return index < param.size() ? param[index] : fallback; };
  const auto required = [&](int index) { return At(param, index, "a swinging bullet's parameter list"); };

  _num = Truncate(param[0]);
  _gapH = param[1];
  _gapAngle = param[2];
  LockType = static_cast<FollowType>(Truncate(param[3]));
  _flyType = static_cast<FlyType>(Truncate(param[4]));
  _backType = static_cast<BackType>(Truncate(param[5]));
  _speed = param[6];
  Distance = param[7];
  _followTime = optional(8, kHomesForEver);
  // A returning flight aims at its sender, whatever target the caller gave.
  if (_backType == BackType::BackSender || _backType == BackType::BackPoint) Target = battler;

  // Every flight keeps its launch frame; only a swing uses it.
  _swing.frameOrigin = battler->Position();
  _swing.frameRotation = forward;
  if (_flyType == FlyType::Bezier) {
    // The two offsets are turned with the sender, not with the launch direction, and add no height
    // of their own.
    _curve.control = starPos + battler->Object().Rotation() * Vec3(optional(9, 0), 0, optional(10, 0));
  } else if (_flyType == FlyType::Pendulum || _flyType == FlyType::Zigzag) {
    _swing.forwardSpeed = required(9);
    _swing.halfWidth = required(10);
    // Entry 10 serves a second time, as a full angle in degrees: 60 gives the tangent of 30, about
    // 0.577.
    _swing.widening = std::tan(required(10) * 0.5f * Math::kDegToRad);
  }
}

void BaseBullet::TieToEmitter() {
  // The flag remembers that the callback was added, so ReturnToPool knows whether there is one to
  // remove.
  _isTiedToEmitter = EndsOn(EndType::EmitterDone) && emitterCtrl;
  if (_isTiedToEmitter) emitterCtrl->destroyFunc.Add(*this, &BaseBullet::Destroy);
}

void BaseBullet::ArmEndActions() { destroyBulletFunc = RunEndActions; }

void BaseBullet::ShowMarker(Vec3 position) {
  if (Config->WarnEffect == 0) return;
  effMarker = SpawnMgr::Instance()->SpawnEffect(Config->WarnEffect, nullptr);
  if (effMarker) effMarker->gameObject->SetPosition(position);
}

// What it is and where

bool BaseBullet::IsAtkEmney() const { return Require(Config, "the bullet's row").IsAtkGroup == 0; }
// The row's IsAtkGroup is a three-way code, not a switch: 0, 1 and 2 each answer true in one of
// these three methods.
bool BaseBullet::IsAtkGroup() const { return Require(Config, "the bullet's row").IsAtkGroup == 1; }
bool BaseBullet::IsAtkAll() const { return Require(Config, "the bullet's row").IsAtkGroup == 2; }
bool BaseBullet::EndsOn(EndType event) const { return Contains(Config->endEvent, static_cast<int>(event)); }
BulletMgr& BaseBullet::Manager() const { return Require(_manager, "the bullet's manager"); }

void BaseBullet::SetPosition(Vec3 position) {
  if (gameObject) gameObject->SetPosition(position);
  _lastPose.position = position;
}

void BaseBullet::SetRotation(Quat rotation) {
  if (gameObject) gameObject->SetRotation(rotation);
  _lastPose.rotation = rotation;
}

void BaseBullet::Face(Vec3 point, Vec3 from) {
  // No rotation comes back when the two points coincide, and the bullet then keeps the one it has.
  if (const std::optional<Quat> rotation = Math::TryLookRotation(point - from)) SetRotation(*rotation);
}

void BaseBullet::ReleaseVisual() {
  if (!gameObject) return;
  // The pose is read while the object is still held, so that the bullet can be asked for it after
  // the visual has gone.
  _lastPose = {Position(), Rotation()};
  ObjectPoolMgr::Instance().GiveBack(std::exchange(gameObject, nullptr));
}

Vec3 BaseBullet::EmitterPosition() const {
  // Once the emitter or its object is gone, the last pose noted by NoteEmitterPose stands in.
  return emitterCtrl && emitterCtrl->gameObject ? emitterCtrl->gameObject->Position() : _emitterPose.position;
}

void BaseBullet::NoteEmitterPose() {
  if (!emitterCtrl) {
    // A life that is over does not come back, so the emitter is let go, once: the steps after it need not reach for
    // its memory to find that out again.
    if (emitterCtrl != OneLife<EmitterCtrl>()) emitterCtrl = nullptr;
    return;
  }
  if (const SceneObject* emitter = emitterCtrl->gameObject.Get()) {
    _emitterPose = {emitter->Position(), emitter->Rotation()};
  }
}

// Its life

void BaseBullet::Update() {
  if (!CanEnd() || !Config) return;
  NoteEmitterPose();
  Step();
}

void BaseBullet::Step() {
  // Tested before the time and the hits, so a blocked bullet ends through DestroyBullet even if it
  // ran out in the same frame.
  if (IsBlock) {
    DestroyBullet();
    return;
  }
  TimeLen -= Time::Delta();
  // A bullet whose last hit was spent in OnHit ends here, not inside the hit itself.
  if (TimeLen < 0 || MaxNum <= 0) {
    Destroy();
    return;
  }
  if (_growth.isOn) Grow();
  Move();
  StartDelayedEmitter();
}

void BaseBullet::Grow() {
  _growth.secondsLeft -= Time::Delta();
  // When the time runs out first, the bullet keeps the size it has reached and does not jump to
  // the limit.
  if (_growth.secondsLeft <= 0) {
    _growth.isOn = false;
    return;
  }
  _growth.value += _growth.rate * Time::Delta();
  if (_growth.value >= _growth.limit) {
    _growth.value = _growth.limit;
    _growth.isOn = false;
  }
  // Scales the size noted at launch, not the present one, so the factor does not compound from
  // frame to frame.
  if (gameObject) gameObject->SetLocalScale(_growth.initScale * _growth.value);
}

/// At most one a frame.
void BaseBullet::StartDelayedEmitter() {
  if (_delayCreateEmitIndex >= Config->associatedBullet.size()) return;
  const std::vector<float>& entry = Config->associatedBullet[_delayCreateEmitIndex];
  if (entry.size() < 2) Fail("BulletConfig row {}: associatedBullet: an entry is [emitter, seconds]", Config->ID);
  // The entries are taken in list order. With [[12, 0.5], [13, 0.2]], emitter 13 waits for 12 and
  // starts a frame after it at the earliest.
  if (entry[1] > Age()) return;
  ++_delayCreateEmitIndex;
  StartEmitter("associatedBullet", Truncate(entry[0]), Position());
}

void BaseBullet::StartEmitter(std::string_view field, int emitterId, Vec3 position) const {
  StartBulletEmitter(*Config, field, emitterId, battler, Target, position, Forward());
}

void BaseBullet::OnHit(Battler& unit) {
  if (!IsInUse() || !Config) return;
  MaxNum = WrappingSubtract(MaxNum, 1);
  // With a maxNumber of 3, the first hit leaves 2 and is number 1, which picks entry 0 of
  // HitCreateEmitter.
  const int hitNumber = WrappingSubtract(Config->maxNumber, MaxNum);
  if (hitNumber >= 1 && hitNumber <= CountOf(Config->HitCreateEmitter)) {
    // At the bullet's target, whoever was hit.
    StartEmitter("HitCreateEmitter", Config->HitCreateEmitter[static_cast<size_t>(hitNumber - 1)],
                 Target ? Target->Position() : unit.Position());
  }
  // The marks are kept from life to life; they grow in large steps, so that a warm pool seldom has to.
  if (HitBattlers.size() == HitBattlers.capacity() && !HitBattlers.Contains(unit.Uid)) {
    HitBattlers.reserve(std::max<size_t>(kFewestHitMarks, 2 * HitBattlers.size()));
  }
  ++HitBattlers.GetOrAdd(unit.Uid);
  // Hitting the sender uses up all remaining hits, so the next Step ends the bullet.
  if (battler == &unit && EndsOn(EndType::HitSender)) MaxNum = 0;
}

// Only marks the bullet; the next Step ends it. The end actions are dropped now, so even a Destroy
// that comes first does not run them.
void BaseBullet::Block() {
  IsBlock = true;
  destroyBulletFunc = nullptr;
}

// Its end

void BaseBullet::Destroy() {
  if (!CanEnd()) return;
  // Has to come before Finish, because the choice rests on LockType, which ReturnToPool resets.
  Guarded([this] { LeaveDestroyEffect(); });
  // The bullet may be in its next life before these are used: a tether's replacement is this very object.
  OneLife<Effect> marker = std::exchange(effMarker, nullptr);
  const auto endActions = std::exchange(destroyBulletFunc, nullptr);
  const BulletEnd end = Finish();
  EndEffect(marker);
  // Run last and from the copy in `end`, since by now the bullet is back in its pool and may have
  // been launched again.
  if (endActions) endActions(end);
}

void BaseBullet::DestroyBullet() {
  if (CanEnd()) Finish();
}

void BaseBullet::DoDestroy() {
  if (!CanEnd()) return;
  EndEffect(effMarker);
  ReturnToPool();
}

/// A homing bullet leaves it when it has missed, and any other when it has arrived.
void BaseBullet::LeaveDestroyEffect() const {
  if (!Config || Config->destroyEffect <= 0) return;
  if (LockType == FollowType::FollowTarget ? IsTouchTarget : !Math::SamePosition(Position(), TargetPos)) return;
  SpawnEffectAt(Config->destroyEffect, Position(), Rotation());
}

BulletEnd BaseBullet::Finish() {
  _isEnding = true;
  Guarded([this] { BeforeEnd(); });
  // Taken after BeforeEnd and before ReturnToPool, so it holds the final pose, row, sender and
  // target of this life.
  BulletEnd end = DescribeEnd();
  ReturnToPool();
  Guarded([this] { AfterEnd(); });
  return end;
}

BulletEnd BaseBullet::DescribeEnd() const { return {Position(), Rotation(), Config, battler, Target}; }

void BaseBullet::ReturnToPool() {
  _isEnding = false;
  // Whoever ends the life first does the rest; a second call stops here, so the bullet is not
  // handed to the manager twice.
  if (!EndLife()) return;
  Detach();
  ReleaseVisual();
  if (std::exchange(_isTiedToEmitter, false) && emitterCtrl) {
    // Left in place, the callback would let this emitter destroy the object during a later life.
    emitterCtrl->destroyFunc.Remove(*this, &BaseBullet::Destroy);
  }
  Manager().DestroyBullet(*this);
  ClearLifeMarks();
}

// Runs at the end of a life and again in Renew. Config is left alone here and stays readable until
// Renew clears it.
void BaseBullet::ClearLifeMarks() {
  // Emptying the table writes over every slot of its room, which it keeps from life to life; it is empty already when
  // a new life begins.
  if (!HitBattlers.empty()) HitBattlers.Clear();
  IsBlock = false;
  MaxHurtEffectNum = 0;
  LastAtkTime = 0;
  LockType = FollowType::None;
  _flyType = FlyType::None;
  _backType = BackType::None;
  _delayCreateEmitIndex = 0;
}

}  // namespace darbi

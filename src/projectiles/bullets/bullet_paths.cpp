#include "engine/loop/time.h"
#include "engine/navigation/navigation.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/bullets/base_bullet.h"
#include "units/battler.h"

namespace darbi {
namespace {

constexpr float kHomingHeight = 1;
/// A homing step that a wall shortens by more than this has met the wall.
constexpr float kWallTolerance = 0.001f;
constexpr float kLandingHeight = 0.1f;
/// A parabola's peak, as a share of its span.
constexpr float kArcHeight = 0.8f;
constexpr float kShortestArc = 0.1f;

Vec3 AtHeight(Vec3 point, float height) { return {point.x, height, point.z}; }

/// Where the way leaves the ground and the water, or its end.
Vec3 WallPoint(Vec3 from, Vec3 to) { return ToolKits::FindClosestWallPos(from, to, ToolKits::kWalkableOrWaterMask); }

/// The same ray, which answers none where `WallPoint` answers the end. `memory` is the bullet's, kept from its last
/// step, which usually ended where this one starts.
std::optional<Vec3> WallStop(Vec3 from, Vec3 to, NavMesh::RayMemory& memory) {
  const NavMesh* mesh = Navigation::Mesh().get();
  return mesh ? mesh->Ray(from, to, ToolKits::kWalkableOrWaterMask, memory) : std::nullopt;
}

}  // namespace

void BaseBullet::ChooseTargetPos(Vec3 givenPos) {
  const bool stopsAtWalls = Config->ThroughWall == 0;
  if (LockType == FollowType::FollowPos) {
    TargetPos = AtHeight(stopsAtWalls ? WallPoint(StartPos, givenPos) : givenPos, StartPos.y);
  } else if (LockType == FollowType::None) {
    // These look for walls as they go.
    const bool bends = _flyType == FlyType::Bezier || _flyType == FlyType::Pendulum || _flyType == FlyType::Zigzag;
    const Vec3 ahead = StartPos + Forward() * Distance;
    TargetPos = AtHeight(stopsAtWalls && !bends ? WallPoint(StartPos, ahead) : ahead, StartPos.y);
  }

  switch (_backType) {
    case BackType::BackSender:
    case BackType::BackPoint:
      TargetPos = AtHeight(Target->Position(), StartPos.y);
      break;
    case BackType::BackForward:
      SetRotation(Math::LookRotation(-Forward()));
      TargetPos = AtHeight(StartPos + Forward() * Distance, StartPos.y);
      break;
    case BackType::BackSenderEndForward:
      TargetPos = StartPos + Math::Normalized(AtHeight(battler->Position() - StartPos, 0)) * Distance;
      break;
    default:
      break;
  }
}

void BaseBullet::BeginPath() {
  _cachePos = StartPos;
  switch (_flyType) {
    case FlyType::Parabola: {
      TargetPos.y = kLandingHeight;
      const float distance = Math::Distance(StartPos, TargetPos);
      const float span = distance == 0 ? kShortestArc : distance;
      _arc = {.span = span, .height = kArcHeight * span, .duration = span / _speed, .groundPoint = StartPos};
      break;
    }
    case FlyType::Pendulum:
    case FlyType::Zigzag: {
      const Quat intoFrame = Math::FromEuler(0, -Math::ToEuler(_swing.frameRotation).y, 0);
      _swing.point = intoFrame * (StartPos - _swing.frameOrigin) + _swing.frameOrigin;
      break;
    }
    case FlyType::Bezier:
      _curve.time = 0;
      _curve.duration = Distance / _speed;
      break;
    default:
      break;
  }
}

void BaseBullet::Move() {
  switch (LockType) {
    case FollowType::None:
    case FollowType::FollowPos:
    case FollowType::FixedPos:
      return FlyByType();
    case FollowType::FollowTarget:
      if (_flyType == FlyType::Straight) Home();
      return;
    case FollowType::Bind:
      SetPosition(_emitterPose.position);
      SetRotation(_emitterPose.rotation);
      return;
    default:
      return;
  }
}

void BaseBullet::FlyByType() {
  switch (_flyType) {
    case FlyType::Straight:
      return _backType == BackType::BackSender ? Home() : FlyStraight();
    case FlyType::Parabola:
      return FlyParabola();
    case FlyType::Bezier:
      return FlyBezier();
    case FlyType::Pendulum:
    case FlyType::Zigzag:
      return FlySwinging();
    default:
      return;
  }
}

/// Without `EndPos` a bullet rests at its point until its life or its hits are over. A curved path arms its end
/// actions again on arrival, so that they run even when something took them away on the way.
void BaseBullet::CheckArrival(bool rearms) {
  if (!Math::SamePosition(Position(), TargetPos)) return;
  IsTouchTarget = true;
  if (EndsOn(EndType::EndPos)) MaxNum = 0;
  if (rearms) ArmEndActions();
}

void BaseBullet::FlyStraight() {
  SetPosition(Math::MoveTowards(Position(), TargetPos, _speed * Time::Delta()));
  CheckArrival(false);
}

void BaseBullet::Home() {
  // An emitter may fire just as its owner's target is gone: such a bullet flies straight on, as one that lost its
  // target on the way does.
  if (!Target.WasSet()) TargetPos = Position() + Forward() * (_speed * TimeLen);
  if (Age() > _followTime || !Target) {
    LockType = FollowType::None;
    _backType = BackType::None;
    return;
  }
  // Nothing here can end the target's life, so it is looked up once.
  const Battler& target = *Target;
  // The bullet is read where it stands once: nothing here moves it before it is set to `next`, and setting a position
  // keeps exactly what it was given, so it then stands at `next` to face its aim.
  const Vec3 here = Position();
  const Vec3 aim = AtHeight(target.Position(), kHomingHeight);
  const Vec3 next = Math::MoveTowards(here, aim, _speed * Time::Delta());
  if (Config->ThroughWall == 0) {
    const std::optional<Vec3> wall = WallStop(here, next, _wallMemory);
    if (wall && ToolKits::GetDistanceWithoutY(*wall, next) > kWallTolerance) {
      TimeLen = 0;
      SetPosition(*wall);
      return;
    }
  }
  SetPosition(next);
  Face(aim, next);

  const float reach = target.HitCollider;
  if (ToolKits::GetSqrMagnitudeWithoutY(next, aim) < reach * reach) {
    if (_backType != BackType::None) MaxNum = 0;
    TargetPos = aim;
    IsTouchTarget = true;
  } else {
    // Where it will fly to if it stops homing now.
    TargetPos = AtHeight(next + Forward() * (_speed * TimeLen), kHomingHeight);
  }
}

void BaseBullet::FlyParabola() {
  _arc.groundPoint = Math::MoveTowards(_arc.groundPoint, TargetPos, _speed * Time::Delta());
  float height = TargetPos.y;
  if (_arc.duration > _arc.time) {
    height = std::sin(180 * _arc.time / _arc.duration * Math::kDegToRad) * _arc.height + TargetPos.y;
    _arc.time += Time::Delta();
  }
  const Vec3 next = AtHeight(_arc.groundPoint, height);
  Face(next);
  SetPosition(next);
  CheckArrival(true);
}

void BaseBullet::FlyBezier() {
  if (_curve.duration > 0 && _curve.time <= _curve.duration) {
    SetPosition(_cachePos);
    const float t = _curve.time / _curve.duration;
    const Vec3 early = (1 - t) * StartPos + t * _curve.control;
    const Vec3 late = (1 - t) * _curve.control + t * TargetPos;
    _cachePos = AtHeight((1 - t) * early + t * late, StartPos.y);
    // Whatever `ThroughWall` says, on purpose.
    if (CutNextPointAtWall()) _curve.time = _curve.duration;
    Face(_cachePos);
  } else {
    SetPosition(TargetPos);
  }
  _curve.time += Time::Delta();
  CheckArrival(true);
}

void BaseBullet::FlySwinging() {
  SetPosition(_cachePos);
  if (Math::SamePosition(TargetPos, _cachePos)) {
    if (EndsOn(EndType::EndPos)) MaxNum = 0;
    return;
  }
  float x = _swing.point.x + _speed * Time::Delta();
  const float z = _swing.point.z + _swing.forwardSpeed * Time::Delta();
  // The limits are measured from the start's world coordinates, although x and z are in the launch frame.
  const float limit = _flyType == FlyType::Pendulum ? std::abs(z - StartPos.z) * _swing.widening : _swing.halfWidth;
  if (std::abs(x - StartPos.x) > limit) {
    x = _speed > 0 ? StartPos.x + limit : StartPos.x - limit;
    _speed = -_speed;
  }
  _swing.point = {x, StartPos.y, z};
  _cachePos = _swing.frameRotation * (_swing.point - _swing.frameOrigin) + _swing.frameOrigin;
  if (Config->ThroughWall == 0) CutNextPointAtWall();
  Face(_cachePos);
}

/// Answers whether a wall is in the way, and then makes the flight end there.
bool BaseBullet::CutNextPointAtWall() {
  const Vec3 wall = AtHeight(WallPoint(Position(), _cachePos), StartPos.y);
  if (Math::SamePosition(wall, _cachePos)) return false;
  TargetPos = _cachePos = wall;
  return true;
}

}  // namespace darbi

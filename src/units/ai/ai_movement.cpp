#include "foundation/toolkits/positions.h"
#include "units/ai/ai_controller.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/control/random_positions.h"

// The part of the AI's vocabulary that moves and turns the unit.
namespace darbi {
namespace {

using ToolKits::GetDistanceWithoutY;
using ToolKits::GetSqrMagnitudeWithoutY;

/// How near to its goal a unit has arrived. Some tests take it as a distance and some as a squared one.
constexpr float kArrived = 0.1f;
/// How far from a drawn point walkable ground is looked for.
constexpr float kSnapRadius = 5;
/// A wanderer looks for walls as far ahead as it gets in this time.
constexpr float kLookAheadSeconds = 0.1f;
constexpr float kSmallestSpeedFactor = 0.001f;

/// The first argument of `MoveToPos` that puts the ring at a point of the map, and not round the unit.
constexpr int kRingAtPoint = 1;
/// The first argument of `Wander`. Any other value is the world's origin.
enum WanderCenter : int { AtBornPos = 1, AtSelf = 2, AtTarget = 3 };

float AttributeSpeed(const Battler& battler) { return battler.MoveSpdPct() * battler.MoveSpdVal(); }

}  // namespace

bool AiController::IgnoresTerrain() const { return _battler->MyMoveType() == Battler::MoveType::IgnoreTerrain; }

bool AiController::WalksOnMesh() const { return _battler->MyMoveType() == Battler::MoveType::MeshAgent; }

void AiController::StopIfArrived() {
  const float reach = _agent->StoppingDistance;
  if (GetSqrMagnitudeWithoutY(_agent->Destination(), _battler->Position()) > reach * reach) return;
  _agent->SetStopped(true);
  _ctrl->Idle();
  _agent->ResetPath();
}

void AiController::WalkTo(Vec3 destination) {
  // The last arrival has left the agent stopped.
  _agent->SetStopped(false);
  _agent->SetDestination(destination);
}

void AiController::Glide(Vec3 destination, float seconds) { _glide = Tweens::Position(Object(), destination, seconds); }

void AiController::GlideTowards(Vec3 goal, float step, float seconds) {
  if (step != 0) Glide(Math::MoveTowards(_battler->Position(), goal, step), seconds);
  _battler->LookAt(goal);
}

float AiController::GlideSeconds() const { return Time::Delta() + _battler->AiIntervalTime; }

void AiController::RunWhile(bool isUnderWay) {
  if (isUnderWay) {
    _ctrl->Run();
  } else {
    _ctrl->Idle();
  }
}

// Following

TreeStatus AiController::MoveToCaptain() {
  const Vec3 leader = Leader::Instance()->Position();
  const Vec3 seat = leader + _battler->OffsetPos;
  if (IgnoresTerrain() && States().CanMove()) {
    const float seconds = GlideSeconds();
    GlideTowards(seat, _battler->MoveSpd() * seconds, seconds);
    RunWhile(GetDistanceWithoutY(_battler->Position(), seat) > kArrived);
    return TreeStatus::Success;
  }

  // Also for a unit that ignores the terrain and cannot move now: its agent goes off.
  _agent->SetEnabled(States().CanMove());
  if (!_agent->IsEnabled()) return TreeStatus::Success;
  // Any place that is as far from the leader as the seat will do.
  const float away = GetSqrMagnitudeWithoutY(_battler->Position(), leader);
  const float seatAway = GetSqrMagnitudeWithoutY(seat, leader);
  if (away < seatAway || seatAway + kArrived < away) {
    WalkTo(ToolKits::FindClosestWalkablePos(leader, seat));
  } else {
    _agent->ResetPath();
  }
  RunWhile(_agent->HasPath());
  return TreeStatus::Success;
}

TreeStatus AiController::MoveToTarget() {
  if (!_ctrl->Target || States().IsForbidMove()) return TreeStatus::Success;
  const Vec3 goal = _ctrl->Target->Position();
  if (IgnoresTerrain()) {
    // The attributes as the attribute table gives them, in double precision, and in this order.
    const float seconds = GlideSeconds();
    const double step = seconds * _battler->GetAttribute(AttributeEnum::MOVESPD_PCT) *
                        _battler->GetAttribute(AttributeEnum::MOVESPD_VAL);
    GlideTowards(goal, static_cast<float>(step), seconds);
    _ctrl->Run();
  } else if (_agent->IsEnabled()) {
    _agent->Speed = AttributeSpeed(*_battler);
    WalkTo(goal);
    _ctrl->Run();
  }
  return TreeStatus::Success;
}

// Going to a point

TreeStatus AiController::MoveToPos(int moveType, float posX, float posZ, float forwordY, float angle, float minRadiu,
                                   float maxRadiu) {
  if (!_hasMovePos) {
    Object().SetEulerAngles({0, forwordY, 0});
    const Vec3 center = moveType == kRingAtPoint ? Vec3(posX, 0, posZ) : _battler->Position();
    _movePos = ToolKits::GetRandomRingPos(Object(), center, 0, 0, -angle / 2, angle / 2, minRadiu, maxRadiu);
    if (!IgnoresTerrain()) _movePos = ToolKits::GetRandPos(_movePos, kSnapRadius);
    _hasMovePos = true;
  }

  if (GetSqrMagnitudeWithoutY(_battler->Position(), _movePos) > kArrived && States().CanMove()) {
    if (IgnoresTerrain()) {
      if (_battler->MoveSpd() > 0) Glide(_movePos, DisMovePos() / _battler->MoveSpd());
      _battler->LookAt(_movePos);
    } else {
      _agent->Speed = AttributeSpeed(*_battler);
      WalkTo(_movePos);
    }
    _ctrl->Run();
  } else {
    if (WalksOnMesh()) {
      _agent->ResetPath();
    } else {
      _ctrl->Idle();
    }
    _hasMovePos = false;
  }
  if (WalksOnMesh()) RunWhile(_agent->HasPath());
  return TreeStatus::Success;
}

TreeStatus AiController::StopMoveToPos() {
  _movePos = _battler->Position();
  _hasMovePos = false;
  if (WalksOnMesh()) _agent->ResetPath();
  _ctrl->Idle();
  return TreeStatus::Success;
}

float AiController::DisMovePos() const { return GetDistanceWithoutY(_battler->Position(), _movePos); }

// Wandering

TreeStatus AiController::Wander(int centerMode, float minD, float maxD, int degree, int range, float speedFactor) {
  if (!States().CanMove()) return StopWander();
  const Vec3 position = _battler->Position();
  const Vec3 ahead = position + _battler->Forward() * _agent->Speed * kLookAheadSeconds;
  if (_agent->HasPath() && !ToolKits::IsThroughWall(position, ahead)) return TreeStatus::Success;

  if (speedFactor > kSmallestSpeedFactor) _agent->Speed = _battler->MoveSpd() * speedFactor;
  _agent->AvoidanceLevel = Avoidance::None;
  _agent->StoppingDistance = 0;

  Vec3 center = Math::kZero;
  auto heading = static_cast<float>(degree);
  auto opening = static_cast<float>(range);
  const Handle<Battler> target = _ctrl->Target;
  if (target && (centerMode == AtSelf || centerMode == AtTarget)) {
    center = centerMode == AtTarget ? target->Position() : position;
    heading += YawTowards(target->Position());
  } else if (centerMode >= AtBornPos && centerMode <= AtTarget) {
    center = centerMode == AtBornPos ? _battler->BornPos : position;
    heading = 0;
    opening = 360;
  }
  const Vec3 destination = ToolKits::GetRandPos(center, minD, maxD, heading, opening);
  if (_agent->IsEnabled()) WalkTo(destination);
  _ctrl->Run();
  return TreeStatus::Success;
}

float AiController::YawTowards(Vec3 point) {
  const Quat rotation = Object().LocalRotation();
  _battler->LookAt(point);
  const float yaw = Object().EulerAngles().y;
  Object().SetLocalRotation(rotation);
  return yaw;
}

TreeStatus AiController::StopWander() {
  if (!_battler->IsDead() && Object().IsActiveInHierarchy()) _agent->ResetPath();
  _agent->AvoidanceLevel = Avoidance::Low;
  _agent->Speed = _battler->MoveSpd();
  return TreeStatus::Success;
}

// Turning

TreeStatus AiController::LookAtTarget() {
  if (!_ctrl->Target) return TreeStatus::Failure;
  if (!_battler->IsPet()) _battler->LookAt(_ctrl->Target->Position());
  return TreeStatus::Success;
}

TreeStatus AiController::KeepLookAtTarget() {
  if (_ctrl->Target && !_ctrl->Target->IsDead() && States().CanTurn()) LookAtTarget();
  return TreeStatus::Success;
}

TreeStatus AiController::Trunto(float angle) {
  const float radians = angle * Math::kDegToRad;
  _battler->LookAt(_battler->Position() + Vec3(std::sin(radians), 0, std::cos(radians)));
  return TreeStatus::Success;
}

}  // namespace darbi

/*
 * Plans the unit's movements and turns, and steps them frame by frame. Move captures its
 * parameters, and after the delay BeginMovement either places the unit at once or stores a plan in
 * _movement. StepMovement then follows that plan until arrival, the end of its time or the loss of
 * a followed target leads to MoveEnd, which may also end the phase. A point from FindFixedPos or
 * FindRandomRingPos replaces the planned goal, so it must be chosen before the delay runs out.
 * Turning and looking have their own state and run beside the movement.
 */
#include "combat/skills/skill_controller.h"
#include "foundation/toolkits/positions.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"
#include "units/control/random_positions.h"

// The actions of a skill that move and turn the unit, with their steps.
namespace darbi {
namespace {

using ToolKits::GetDistanceWithoutY;
using ToolKits::GetRandPos;

/// Along the ground.
constexpr float kArrivalDistance = 0.01f;
/// What a chosen point at the origin is stored as, since zero stands for none.
const Vec3 kChosenOrigin{0, 0.1f, 0};

// Makes the stored zero an empty optional, so that callers can name their fallback with value_or.
std::optional<Vec3> UnlessZero(Vec3 point) {
  return Math::SamePosition(point, Math::kZero) ? std::nullopt : std::optional(point);
}

}  // namespace

// The ring point

TreeStatus SkillController::FindFixedPos(float x, float y, float z) {
  _randomRingPos = UnlessZero({x, y, z}).value_or(kChosenOrigin);
  return TreeStatus::Success;
}

TreeStatus SkillController::FindRandomRingPos(int type, float x, float z, float minAngle, float maxAngle,
                                              float minRadiu, float maxRadiu) {
  // Type 0 or less centres the ring on the unit, a higher one on its target. Without a target the
  // action fails and an earlier point stays in force.
  const Handle<Battler> center = type <= 0 ? _hero : _battlerCtrl->Target;
  if (!center) return TreeStatus::Failure;
  _randomRingPos =
      ToolKits::GetRandomRingPos(center->Object(), center->Position(), x, z, minAngle, maxAngle, minRadiu, maxRadiu);
  return TreeStatus::Success;
}

std::optional<Vec3> SkillController::RingPoint() const { return UnlessZero(_randomRingPos); }

// Beginning a movement

TreeStatus SkillController::Move(int moveType, int posType, float distance, float speed, float delayTime,
                                 bool isDelayFindTarget, int findtargetID, const std::vector<int>& stopType) {
  // The windows open from the phase's start, already during the delay. Their ends stay, so one
  // whose end is 0 still holds nothing.
  _operateWindow.start = _runWindow.start = _turnWindow.start = 0;
  // These flags belong to the controller and not to the captured movement: a second Move during
  // the delay changes them for the first as well.
  TouchWallStop = At(stopType, 0, "the stop types of Move") == 1;
  TouchEntityStop = At(stopType, 1, "the stop types of Move") == 1;

  // The end is where the target stands now, before the delay. Without a target it is zero, which
  // PlanWayToTarget takes as no goal.
  const Movement movement{.type = static_cast<MoveType>(moveType),
                          .posType = static_cast<PosType>(posType),
                          .distance = distance,
                          .speed = speed,
                          .end = _battlerCtrl->Target ? _battlerCtrl->Target->Position() : Math::kZero};
  const auto findTargetId = isDelayFindTarget ? std::optional(findtargetID) : std::nullopt;
  return After(delayTime, [this, movement, findTargetId] { BeginMovement(movement, findTargetId); });
}

void SkillController::BeginMovement(Movement movement, std::optional<int> findTargetId) {
  // Once the cast is over, nothing would carry the movement on or give the state back.
  if (_isSkillBegin) HoldRush(true);
  if (findTargetId) {
    if (FindTarget(*findTargetId) != TreeStatus::Success) return;
    // The late search replaces the end that Move captured, so the way leads to where the new
    // target stands after the delay.
    movement.end = _battlerCtrl->Target->Position();
  }
  PlaceAtOnce(movement);
  // A delayed jump still takes place after the cast, but a gradual movement is not stored, because
  // OnFrame steps nothing without a cast. ResetSkillData has already run by then, so targets from
  // a late search are cleared here.
  if (!_isSkillBegin) return _findTarges.clear();

  _movement = movement;
  // A movement with PosType::Target needs no plan, since StepFollow reads the target's position in
  // each step.
  if (movement.type != MoveType::Stright && movement.type != MoveType::Parabola) return;
  if (movement.posType == PosType::Tarpos) PlanWayToTarget();
  if (movement.posType == PosType::Distance) PlanWayAhead();
}

void SkillController::PlanWayToTarget() {
  const Handle<Battler> target = _battlerCtrl->Target;
  const Vec3 goal = RingPoint().value_or(_movement.end);
  if (!target && !UnlessZero(goal)) return MoveEnd();

  // The arc is half as high as the way is long, and the duration comes to the way divided by the
  // speed: 8 units at speed 4 give a height of 4 and 4 / 4 * 2 = 2 seconds.
  _movement.height = GetDistanceWithoutY(_hero->Position(), target ? target->Position() : goal) / 2;
  _movement.end = GetRandPos(goal, _movement.distance);
  _movement.duration = _movement.height / _movement.speed * 2;
}

void SkillController::PlanWayAhead() {
  const Vec3 start = _hero->Position();
  // A negative distance leads backwards from the heading.
  const Vec3 goal = RingPoint().value_or(start + _hero->Forward() * _movement.distance);
  _movement.end = GetRandPos(goal, std::abs(_movement.distance));
  if (TouchWallStop) _movement.end = ToolKits::FindClosestWallPos(start, _movement.end, ToolKits::kWalkableOrWaterMask);
  // Measured after the wall has had its say, while the height keeps to the distance asked for.
  // With distance 6, speed 3 and an end 4.5 away, the movement takes 1.5 seconds and rises to 3.
  _movement.duration = GetDistanceWithoutY(start, _movement.end) / _movement.speed;
  _movement.height = _movement.distance * 0.5f;
}

void SkillController::PlaceAtOnce(const Movement& movement) {
  if (movement.type == MoveType::MomentPos) {
    // With the wall stop it goes nowhere, wall or not; skills are built on that.
    const Vec3 goal = _hero->Position() + (TouchWallStop ? Math::kZero : _hero->Forward() * movement.distance);
    // value_or evaluates its argument first, so GetRandPos runs even when a ring point wins.
    _hero->SetPosition(RingPoint().value_or(GetRandPos(goal, movement.distance)));
  } else if (movement.type == MoveType::MomentTarPos && _battlerCtrl->Target) {
    _hero->SetPosition(RingPoint().value_or(_battlerCtrl->Target->Position()));
  }
}

void SkillController::HoldRush(bool hold) {
  // The controller hears of changes alone, so MoveEnd and ResetSkillData may both let go without
  // checking.
  if (std::exchange(_holdsRush, hold) != hold) _battlerCtrl->SetRushState(hold);
}

// Carrying it on

void SkillController::StepMovement() {
  if (_movement.posType == PosType::Target) return StepFollow();
  if (_movement.posType != PosType::Distance && _movement.posType != PosType::Tarpos) return;
  if (_movement.type == MoveType::Stright) StepTowards(_movement.end);
  if (_movement.type == MoveType::Parabola) StepParabola();
}

void SkillController::StepTowards(Vec3 goal) {
  const Vec3 next = Math::MoveTowards(_hero->Position(), goal, _movement.speed * Time::Delta());
  // Height does not count towards arrival; the unit is then set on the goal itself, height
  // included.
  const bool hasArrived = GetDistanceWithoutY(next, goal) < kArrivalDistance;
  Object().SetPosition(hasArrived ? goal : next);
  if (hasArrived) MoveEnd();
}

void SkillController::StepParabola() {
  // A duration of 0 goes straight to the end point, which also keeps the division below from
  // dividing by zero.
  if (_movement.elapsed < _movement.duration) {
    // The step starts from the raised position, so part of it is spent on height and the unit may
    // lag behind along the ground; the end point is set exactly when the time is up. With duration
    // 2 and height 4, y is about 2.83 at 0.5 seconds and 4 at 1.
    Vec3 next = Math::MoveTowards(_hero->Position(), _movement.end, _movement.speed * Time::Delta());
    // Above the world's level, not the ground's.
    next.y = std::sin(Math::kPi * _movement.elapsed / _movement.duration) * _movement.height;
    _movement.elapsed += Time::Delta();
    Object().SetPosition(next);
  } else {
    Object().SetPosition(_movement.end);
    MoveEnd();
  }
}

void SkillController::StepFollow() {
  if (!_battlerCtrl->Target) return MoveEnd();
  LookAtTarget();
  StepTowards(_battlerCtrl->Target->Position());
}

void SkillController::MoveEnd() {
  // The next frame then finds the phase over, and releases the windows.
  if (_curSkillStateInfo && _curSkillStateInfo->EntityState == EntityStateEnum::Move) {
    // Under a SkillAnimation event the phase keeps its length and just the movement stops.
    _stopAnimatorTime = _operateWindow.end = _runWindow.end = _turnWindow.end = 0;
  }
  _movement = {};
  HoldRush(false);
}

// Turning

TreeStatus SkillController::TurnAngle(int startAngle, int endAngle, bool isClock, float delayTime, float endTime) {
  const auto from = static_cast<float>(startAngle);
  const auto to = static_cast<float>(endAngle);
  // Both times count from the call, so the delay is taken off. Clockwise from 0 to 90 with delay
  // 0.5 and end 1.5 turns for 1 second at 90 degrees a second.
  const float duration = endTime - delayTime;
  // The whole degrees are subtracted before they become a float.
  const float rate = static_cast<float>(WrappingSubtract(endAngle, startAngle)) / duration;
  // Equal times make the rate infinite or NaN. It becomes 0, and StepTurn sets the final heading
  // as soon as any time has passed.
  const float speed = !std::isfinite(rate) ? 0 : isClock ? rate : -rate;
  return After(delayTime, [=, this] {
    // Read after the delay, so the angles are relative to the heading at that moment.
    const float heading = Object().EulerAngles().y;
    Object().SetEulerAngles({0, heading + from, 0});
    _turn = Turn{duration, speed, heading + to};
  });
}

void SkillController::StepTurn() {
  _turn->elapsed += Time::Delta();
  Object().Rotate({0, _turn->speed * Time::Delta(), 0});
  if (!(_turn->elapsed > _turn->duration)) return;
  // Setting the heading outright removes what the last frame turned too far.
  Object().SetEulerAngles({0, _turn->endAngle, 0});
  _turn.reset();
}

TreeStatus SkillController::KeepLookAtTarget(float delayTime, float endTime, float turnSpd) {
  // Stored at once, not after the delay, so a call during a running look replaces its remaining
  // time and speed immediately.
  _keepLookTime = endTime;
  _turnSpd = turnSpd;
  return After(delayTime, [this] { _isLooking = true; });
}

void SkillController::StepLook() {
  // Without a target the countdown stands still and EnableTurn keeps its last value.
  if (!_battlerCtrl->Target) return;
  _keepLookTime -= Time::Delta();
  _isLooking = _keepLookTime > 0;
  // Ordinary turning is off while the look lasts and comes back in the step that uses up the time;
  // ResetSkillData restores it when the cast ends sooner.
  _battlerCtrl->EnableTurn = !_isLooking;
  if (!_isLooking) return;

  Vec3 direction = Math::Normalized(_battlerCtrl->Target->Position() - _hero->Position());
  // Flattened so that the unit stays upright, then normalized again because dropping the height
  // shortens the vector.
  direction.y = 0;
  const Quat desired = Math::LookRotation(Math::Normalized(direction));
  const Quat present = Object().Rotation();
  // A given speed turns at a constant rate; otherwise Lerp covers a fraction of what remains and
  // slows down near the goal.
  Object().SetRotation(_turnSpd > 0 ? Math::RotateTowards(present, desired, Time::Delta() * _turnSpd)
                                    : Math::Lerp(present, desired, _hero->TurnSpeed * Time::Delta()));
}

TreeStatus SkillController::LookAtTarget() {
  if (_battlerCtrl->Target) _hero->LookAt(_battlerCtrl->Target->Position());
  return TreeStatus::Success;
}

TreeStatus SkillController::LookAtJoystick() {
  Object().SetEulerAngles({0, Require(JoyStickCtrl::Instance(), "the stick").Angle(), 0});
  return TreeStatus::Success;
}

}  // namespace darbi

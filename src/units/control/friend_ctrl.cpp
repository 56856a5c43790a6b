#include "units/control/friend_ctrl.h"

#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/records/heroes.h"
#include "services/player/player.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/ai/ai_controller.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

constexpr int kHeroAvoidancePriority = 4;

struct ScriptValues {
  bool isAttackEnable = true;
  float movSpd = 8;
};

}  // namespace

bool& FriendCtrl::IsAttackEnable() { return Global<ScriptValues>().isAttackEnable; }

float& FriendCtrl::MovSpd() { return Global<ScriptValues>().movSpd; }

void FriendCtrl::Init(Hero& hero) {
  const HeroConfig& row = Require(hero.Data, "the hero's row");
  const bool isPvp = SceneMgr::inst().IsPVPChapter();
  MyNavAgent->AvoidanceLevel = isPvp ? Avoidance::High : Avoidance::None;
  Init(row.Skill, hero.InitMoveSpeed, 0, kHeroAvoidancePriority, isPvp ? row.PVPCollision : row.Collision);
  MyAiController->Init(hero, isPvp ? row.PVPAIBtree : row.Btree);
  if (hero.IsPet()) return;
  IgnoreStick();
  ListenToStick();
}

void FriendCtrl::Idle() {
  if (!_isStickRunning) StandStill();
}

void FriendCtrl::Die(bool /*isAddPro*/) {
  BattlerCtrl::Die(true);
  IgnoreStick();
}

void FriendCtrl::ListenToStick() {
  const Handle<JoyStickCtrl> stick = JoyStickCtrl::Instance();
  if (!stick) return;
  stick->onMoveBeginEvent.Add(*this, &FriendCtrl::OnMasterMoveStar);
  stick->onMoveEvent.Add(*this, &FriendCtrl::OnMasterMove);
  stick->onMoveEndEvent.Add(*this, &FriendCtrl::OnMasterMoveEnd);
}

void FriendCtrl::IgnoreStick() {
  // It will not hear of the stick's release, and its next life must be able to stand still.
  _isStickRunning = false;
  const Handle<JoyStickCtrl> stick = JoyStickCtrl::Instance();
  if (!stick) return;
  stick->onMoveBeginEvent.RemoveAll(*this);
  stick->onMoveEvent.RemoveAll(*this);
  stick->onMoveEndEvent.RemoveAll(*this);
}

void FriendCtrl::OnMasterMove(Vec2 stick) {
  _isStickRunning = true;
  if (SceneMgr::inst().IsPVPChapter() || !roleStateCtrl->CanMove() || !MyNavAgent->IsActiveAndEnabled() ||
      _battler->IsDead()) {
    return;
  }

  const Vec3 step = StickStep(stick);
  const Vec3 from = Object().Position();
  const Vec3 stepped = from + step;
  try {
    Steer(step);
  } catch (const Error&) {
    Log::Error("移动报错 {}", Object().Name);
  }

  // A wall has turned the step aside and shortened it; the leader slides along at nearly its full speed.
  if (_battler->IsLeader() && !Math::SamePosition(Object().Position(), stepped)) {
    const Vec3 direction = Math::Normalized(Object().Position() - from);
    Object().SetPosition(from + direction * (Math::Length(stepped - from) * rSpeed));
  }
  Turn(step.x, step.z);
  Run();
}

void FriendCtrl::OnMasterMoveEnd() {
  _isStickRunning = false;
  Idle();
}

Vec3 FriendCtrl::StickStep(Vec2 stick) const {
  const float cameraYaw = Require(CameraCtrl::Instance(), "the fight camera").Object().EulerAngles().y;
  const float angle = (cameraYaw + JoyStickCtrl::Instance()->Angle()) * Math::kDegToRad;
  const Vec2 direction = Math::Normalized(Math::Length(stick) * Vec2(std::sin(angle), std::cos(angle)));
  const Vec2 step = direction * Time::SmoothDelta() * _battler->MoveSpdPct() * _battler->MoveSpdVal();
  return {step.x, 0, step.y};
}

void FriendCtrl::Steer(Vec3 step) {
  if (Player::Inst().Data.SeatPosType == PlayerData::SeatType::Straight && !_battler->IsLeader()) {
    MyNavAgent->SetDestination(Leader::Instance()->flowerPos + _battler->OffsetPos);
  } else {
    // The stick overrules a way that the tree had not finished, such as one after a monster that has died since:
    // the agent would walk it on against the stick, and back to it once the stick is let go.
    MyNavAgent->ResetPath();
    MyNavAgent->Move(step);
  }
}

void FriendCtrl::Turn(float horizontal, float vertical) {
  if ((Target && !Target->IsDead()) || !roleStateCtrl->CanTurn() || !EnableTurn) return;
  const Quat ahead = Math::LookRotation(Math::Normalized(Vec3(horizontal, 0, vertical)));
  Object().SetRotation(Math::Lerp(Object().Rotation(), ahead, _battler->TurnSpeed * Time::Delta()));
}

}  // namespace darbi

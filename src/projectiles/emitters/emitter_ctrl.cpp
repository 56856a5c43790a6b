/*
 * Carries an emitter from its start to its return to the manager. `SetData` drops what an earlier
 * start left, reads the row, places the visual, schedules the shots and registers for stepping.
 * Each `Update` runs the due shots, then tests for the end, and only then moves and spins the
 * visual. `Destroy` tells the subscribers before it resets; `Reset` alone ends the life without
 * telling them.
 */
#include "projectiles/emitters/emitter_ctrl.h"

#include "arena/spawning/object_pool_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/units.h"
#include "projectiles/effects/bind_points.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "units/battler.h"

// An emitter's life: its start, its movement and its end. The shots are in fire_patterns.cpp.
namespace darbi {

EmitterCtrl::EmitterCtrl() = default;
EmitterCtrl::~EmitterCtrl() = default;

const std::vector<int>& EmitterCtrl::EndConditionList() const {
  // A lasting empty list, so that a reference can be returned even when there is no row.
  static const std::vector<int> kNone;
  return _emitterConfig ? _emitterConfig->endCondition : kNone;
}

void EmitterCtrl::SetData(int id, Handle<darbi::Battler> battler, Handle<darbi::Battler> target, Vec3 bornPos,
                          Vec3 forword, bool isFirst) {
  if (!IsInUse()) Fail("EmitterConfig {}: the emitter has ended; take a new one", id);
  // A live emitter may be started again; its former visual, shot routines and link chains go
  // first.
  Release();
  EndCondition = false;
  _battler = battler;
  _target = _bingTarget = target;
  _shootTime = 0;
  _starTime = Time::Now();
  try {
    _emitterConfig = ConfigDataMgr::RequireConfigData<EmitterConfig>(id);
    ReadMove();
    // `born` holds the birth type, the hang point's id and then the x, y and z of an offset, all
    // as floats, hence the truncation.
    const int bindPointId = Truncate(At(_emitterConfig->born, 1, "born"));
    _hangID = ConfigDataMgr::RequireConfigData<BindPointConfig>(bindPointId)->BindPointName;
    // Without an owner there is no visual to be had, and the first step ends it.
    if (_battler) {
      Place(bornPos, forword, isFirst);
      ScheduleShots();
    }
  } catch (const Error& error) {
    // The failed emitter has ended and gone back to the manager, so the caller cannot retry with
    // it.
    Reset();
    Fail("emitter {}: {}", id, error.what());
  }
  EmitterMgr::Instance().AddUpdateFunc(*this);
  LoadSpinPhase(0);
}

// The first entry picks the kind of movement and decides what the rest mean: speed and distance
// for a straight path, an owner flag and speed for following, an owner flag and a turn flag for
// binding.
void EmitterCtrl::ReadMove() {
  const std::vector<int>& move = _emitterConfig->move;
  const auto entry = [&](int index) { return At(move, index, "move"); };
  _moveType = move.empty() ? MoveType::None : static_cast<MoveType>(move[0]);
  if (_moveType == MoveType::Straight) {
    _speed = static_cast<float>(entry(1));
    _distance = static_cast<float>(entry(2));
  } else if (_moveType == MoveType::Follow) {
    // Following goes after the target all the same; only `GetBindPos` sees the owner.
    if (entry(1) == 1) _bingTarget = _battler;
    _speed = static_cast<float>(entry(2));
  } else if (_moveType == MoveType::Binding) {
    if (entry(1) == 1) _bingTarget = _battler;
    _isRotate = entry(2) == 1;
  }
}

Vec3 EmitterCtrl::BornOffset() const {
  const std::vector<float>& born = Require(_emitterConfig, "the emitter's row").born;
  return {At(born, 2, "born"), At(born, 3, "born"), At(born, 4, "born")};
}

void EmitterCtrl::Place(Vec3 bornPos, Vec3 forword, bool isFirst) {
  const EmitterConfig& row = *_emitterConfig;
  // A row may ask for a target that the cast does not have. The owner stands in.
  const darbi::Battler& target = _target ? *_target : *_battler;

  _forward = Math::kZero;
  const auto forwardType = static_cast<ForwardType>(row.direction);
  if (forwardType == ForwardType::Sender) _forward = _battler->Forward();
  if (forwardType == ForwardType::Target) _forward = target.Forward();
  if (forwardType == ForwardType::World && !isFirst) _forward = forword;

  // At a unit, even a bullet's position counts as an offset. Rows that bullets start are born in the world.
  Vec3 position = isFirst ? BornOffset() : bornPos;
  const auto bornType = static_cast<BornType>(Truncate(row.born[0]));
  if (bornType == BornType::Sender) position = OffsetFromHangPoint(_battler->GetHangPoint(_hangID), position);
  if (bornType == BornType::Target) position = OffsetFromHangPoint(target.GetHangPoint(_hangID), position);
  // A first emitter takes the row's offset itself as its world position. A later one adds it to
  // the given point: (5, 0, 3) with an offset of (0, 1, 0) gives (5, 1, 3).
  if (bornType == BornType::World && !isFirst) position += BornOffset();

  gameObject = _battler->GetBulletObj(row.effectID);
  if (!gameObject) Fail("its effectID {} has no row", row.effectID);
  gameObject->SetPosition(position);
  gameObject->SetRotation(Math::LookRotation(_forward));
  gameObject->SetActive(true);
  // Needs the rotation set above. From the origin, facing +z with a distance of 10, the goal is
  // (0, 0, 10); the emitter stops there, but arriving does not end it.
  if (_moveType == MoveType::Straight) _targetPos = position + gameObject->Forward() * _distance;
}

void EmitterCtrl::Update() {
  const OneLife<EmitterCtrl> life(this);
  if (!life) return;
  // Runs ahead of the end test, so shots due in this step still go out when the time has just run
  // out. A shot may end the emitter, hence the second look at the life.
  if (_battler && gameObject) _routines.Walk(RoutineList::Waits::HonourTickWaits);
  if (!life) return;
  if (EndCondition || IsOver()) return Destroy();
  Move();
  Spin();
}

// A missing owner or visual, or an owner switched off, ends it whatever the row lists. Time and
// the owner's death count only when listed: with `timeLen` 3 and a start at 10, it ends at the
// first step from 13 on.
bool EmitterCtrl::IsOver() const {
  if (!_battler || !gameObject || !_battler->Object().IsActiveSelf()) return true;
  if (Contains(EndConditionList(), EndByTime) && _emitterConfig->timeLen <= Time::Now() - _starTime) return true;
  return Contains(EndConditionList(), EndByOwnerDeath) && _battler->IsDead();
}

void EmitterCtrl::Move() {
  if (_moveType == MoveType::Straight) {
    gameObject->SetPosition(Math::MoveTowards(gameObject->Position(), _targetPos, _speed * Time::Delta()));
  } else if (_moveType == MoveType::Follow && _target) {
    FollowTarget();
  } else if (_moveType == MoveType::Binding && _bingTarget) {
    gameObject->SetPosition(GetBindPos());
    // Only the unit's yaw is copied: a yaw of 90 with an `Angle` of 45 gives 135.
    if (_isRotate) gameObject->SetEulerAngles({0, _bingTarget->Object().EulerAngles().y + _emitterConfig->Angle, 0});
  }
}

void EmitterCtrl::FollowTarget() {
  // When `findTarget` is 0, the emitter keeps heading for the dead target's position.
  if (_target->IsDead() && _emitterConfig->findTarget != 0) Retarget();
  const Vec3 goal = _target->Position();
  gameObject->SetPosition(Math::MoveTowards(gameObject->Position(), goal, _speed * Time::Delta()));
  gameObject->LookAt(goal);
}

Vec3 EmitterCtrl::GetBindPos() const {
  return OffsetFromHangPoint(Require(_bingTarget, "the emitter's bound unit").GetHangPoint(_hangID), BornOffset());
}

void EmitterCtrl::Spin() {
  // A constant speed in the row takes precedence, and the phases are then not used.
  if (_emitterConfig->RotateSpeed != 0) {
    return gameObject->Rotate({0, static_cast<float>(_emitterConfig->RotateSpeed) * Time::Delta(), 0});
  }
  if (_rotateIndex < 0) return;
  // With phases {90, 2} and {-45}, it turns 90 degrees a second for 2 seconds, then 45 the other
  // way without limit. The time is tested before turning, so a phase can overrun by part of a
  // step.
  if (_maxRotateTime >= 0 && _rotateTime >= _maxRotateTime && !LoadSpinPhase(_rotateIndex + 1)) return;
  gameObject->Rotate({0, _rotateSpeed * Time::Delta(), 0});
  _rotateTime += Time::Delta();
}

bool EmitterCtrl::LoadSpinPhase(int index) {
  const Rows<float>& phases = _emitterConfig->RotateParams;
  // An index of -1 marks the spin as finished. An empty phase stops it just as the end of the list
  // does, even if more phases follow.
  _rotateIndex = index < CountOf(phases) && !phases[index].empty() ? index : -1;
  if (_rotateIndex < 0) return false;
  const std::vector<float>& phase = phases[index];
  _rotateSpeed = phase[0];
  _maxRotateTime = phase.size() >= 2 ? phase[1] : -1;
  _rotateTime = 0;
  return true;
}

void EmitterCtrl::Destroy() {
  const OneLife<EmitterCtrl> life(this);
  if (!life) return;
  // The subscribers come first: their end actions may start emitters, which must not be given this one.
  EndCondition = true;
  // The event is emptied before it is raised. A subscriber that calls `Destroy` again therefore
  // raises nothing twice, and the life test below skips the second reset.
  std::exchange(destroyFunc, {}).RaiseGuarded();
  if (life) Reset();
}

void EmitterCtrl::Reset() {
  // Lets only the first call through, so the emitter is not handed back twice. The hand-back comes
  // last, once nothing of this use is left on it.
  if (!EndLife()) return;
  destroyFunc.Clear();
  Release();
  EmitterMgr::DestroyEnemyCtrl(*this);
}

// Shared by a restart and the end, so it leaves the life itself untouched.
void EmitterCtrl::Release() {
  // The chains' steps go first, and with them whatever could still read the chains.
  _routines.Clear();
  GiveBackLinkChains();
  _connectBullets = nullptr;
  if (const Handle<SceneObject> visual = std::exchange(gameObject, nullptr)) ObjectPoolMgr::Instance().GiveBack(visual);
}

}  // namespace darbi

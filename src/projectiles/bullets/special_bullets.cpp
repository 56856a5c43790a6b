/*
 * Moves balls, ring members, beams and tethers on top of BaseBullet. Each init method passes SetUp
 * a function that checks the emitter's numbers if it takes some, fills the state and arms the end
 * actions last. After that each Step runs the base step, which may end the bullet, and then places
 * the bullet or its lines. Ring members find each other through a list in the manager, tethers
 * share a list with their emitter, and Detach takes a bullet out of its list.
 */
#include "projectiles/bullets/special_bullets.h"

#include "combat/attributes/attribute_util.h"
#include "combat/hits/count_mgr.h"
#include "engine/loop/time.h"
#include "engine/media/render/lines.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/units.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "units/battler.h"

namespace darbi {
namespace {

// The init methods read `param` by fixed index, so this must come before the first read. A longer
// list passes.
void RequireLength(std::span<const float> param, size_t length, std::string_view kind, int bulletId) {
  if (param.size() >= length) return;
  Fail("the emitter of {} bullet {} needs {} numbers in Param, and has {}", kind, bulletId, length, param.size());
}

// An exponent of 0 gives 1 even for a base of 0, so the first bounce keeps its full height and
// speed whatever the factors.
float Power(float base, int exponent) { return static_cast<float>(std::pow(double{base}, exponent)); }

void Stretch(Handle<LineRenderer> line, Vec3 from, Vec3 to) {
  if (!line || line->Points.size() < 2) return;
  line->SetPoint(0, from);
  line->SetPoint(1, to);
}

}  // namespace

// The ball

void BallBullet::InitBallData(int bulletId, std::span<const float> param, Battler& sender, Handle<Battler> target,
                              Vec3 startPos, EmitterCtrl& emitter) {
  SetUp(bulletId, sender, target, emitter, [&] {
    RequireLength(param, 5, "ball", bulletId);
    if (!target) Fail("ball bullet {} needs a target", bulletId);
    _bounceNum = Truncate(param[0]);
    _speed = param[1];
    _initHeight = param[2];
    _diffX = param[3];
    _diffY = param[4];
    _bounceIndex = 0;

    LockType = FollowType::Ball;
    TimeLen = kSeconds;
    SetPosition(startPos);
    StartPos = startPos;
    // Aim reads StartPos and _speed and sets _time, which BeginBounce needs.
    Aim();
    BeginBounce();
    ArmEndActions();
  });
}

/// The first bounce lands on the target.
void BallBullet::Aim() {
  const Vec3 way = Target->Position() - StartPos;
  const float distance = ToolKits::GetDistanceWithoutY(StartPos, Target->Position());
  // Without distance or speed _time is 0, which LandsAtOnce reads as a landing on each step. It
  // also guards the divisions by _speed and _time.
  const bool flies = !AttributeUtil::IsDoubleZero(distance) && !AttributeUtil::IsDoubleZero(_speed);
  _time = flies ? distance / _speed : 0;
  _initY = StartPos.y;
  _initSpd = flies ? _initY / _time : 0;

  const float lastBounce = _bounceNum > 0 ? distance * Power(_diffX, _bounceNum - 1) : 0;
  // The mean of the first and last bounce lengths times their number: 3 bounces, 10 units to the
  // target and a factor of 0.5 give (10 + 2.5) / 2 * 3 = 18.75.
  const float total = (distance + lastBounce) / 2 * static_cast<float>(_bounceNum);
  TargetPos = StartPos + Math::Normalized(Vec3(way.x, 0, way.z)) * total;
  TargetPos.y = 0;
  Face(TargetPos);
  _groundPoint = {StartPos.x, 0, StartPos.z};
}

// A speed of 8 with a factor of 0.5 becomes 8, 4 and 1 over three bounces. Each still takes _time
// seconds, so they get shorter, not quicker.
void BallBullet::BeginBounce() {
  _curHeight = _initHeight * Power(_diffY, _bounceIndex);
  // Chosen so that the rise peaks at _curHeight halfway through: a height of 3 over 2 seconds
  // gives 6 here and a _speedY of 6, and after 1 second 6 - 3 = 3.
  _accY = LandsAtOnce() ? 0 : _curHeight * 8 / (_time * _time);
  _speedY = _time * _accY * 0.5f;
  // The factor compounds from landing to landing, on purpose.
  _speed *= Power(_diffX, _bounceIndex);
  _curTime = 0;
}

void BallBullet::Step() {
  BaseBullet::Step();
  if (IsDestroy()) return;
  // Checked before the flight, so the ball ends on the step after its last landing, and one
  // without bounces on its first.
  if (_bounceIndex >= _bounceNum) {
    Destroy();
    return;
  }
  float height = 0;
  if (!LandsAtOnce() && _curTime <= _time) {
    height = Fly();
  } else {
    Land();
  }
  // After Land, so a landing step already moves at the next bounce's speed, while the emitter
  // starts where the ball came down.
  _groundPoint = Math::MoveTowards(_groundPoint, TargetPos, _speed * Time::Delta());
  SetPosition({_groundPoint.x, height, _groundPoint.z});
}

/// Answers its height.
float BallBullet::Fly() {
  const float half = _time * 0.5f;
  const float falling = _curTime - half;
  const float height = _curTime < half
                           ? _initY + _curTime * _speedY - 0.5f * _accY * (_curTime * _curTime)
                           : _initY + _curHeight - 0.5f * _accY * (falling * falling) - _initSpd * Time::Delta();
  // Advanced after the height is worked out, so a bounce starts at time 0. Once this exceeds
  // _time, the next step lands.
  _curTime += Time::Delta();
  return height;
}

std::span<const int> BallBullet::LandingEmittersToCome() const {
  const std::span<const int> emitters = Config->dynaAssociatedBullet;
  // The offset is clamped because subspan must not start past the end. With 3 entries, index 1
  // leaves two and index 5 leaves none.
  return emitters.subspan(std::min(static_cast<size_t>(std::max(_bounceIndex, 0)), emitters.size()));
}

// Entry 0 belongs to the first landing, and landings beyond the list start nothing. The index must
// rise before BeginBounce, which takes its powers from it.
void BallBullet::Land() {
  if (_bounceIndex < CountOf(Config->dynaAssociatedBullet)) {
    StartEmitter("dynaAssociatedBullet", At(Config->dynaAssociatedBullet, _bounceIndex),
                 {_groundPoint.x, 0, _groundPoint.z});
  }
  ++_bounceIndex;
  BeginBounce();
}

// The ring

void RingBullet::InitRingData(int bulletId, std::span<const float> param, Battler& sender, EmitterCtrl& emitter) {
  SetUp(bulletId, sender, nullptr, emitter, [&] {
    RequireLength(param, 13, "ring", bulletId);
    const int ringType = Truncate(param[1]);
    // Keyed by sender, bullets from several of its emitters join one ring if their type matches.
    // Otherwise each use of an emitter has its own.
    _ring = param[0] > 0 ? RingKey{sender.Tracking(), 0, ringType}
                         : RingKey{emitter.Tracking(), emitter.UseNumber(), ringType};
    // Whole units on purpose.
    _radiu = static_cast<float>(Truncate(param[2]));
    _speed = param[4];
    _diffAngle = param[10];
    _endRaiu = param[11];
    _radiuSpd = param[12];

    StartPos = Position();
    LockType = Truncate(param[5]) == 1 ? FollowType::Ring : FollowType::RingWindWall;
    if (LockType == FollowType::RingWindWall) {
      _windWall = WindWallMgr::Instance().CreateWindWall(sender, *this, {param[6], param[7], param[8]},
                                                         Truncate(param[9]), false, EndsOn(EndType::EmitterDone));
    }
    // Stored first, so that ResetBullets counts this member too. Radius, wall angle and LockType
    // must be set by now, as MovePos reads them.
    StoreBullet();
    ResetBullets();
    TieToEmitter();
    ArmEndActions();
  });
}

void RingBullet::StoreBullet() { Manager()._ringMembers.push_back(this); }
void RingBullet::DeleteBullet() { RemoveFirst(Manager()._ringMembers, this); }

// Angles are dealt afresh in list order, whatever the members had reached: four stand at 0, 90,
// 180 and 270, and after one leaves, the rest at 0, 120 and 240. An empty ring never reaches the
// division.
void RingBullet::ResetBullets() {
  const std::vector<RingBullet*>& all = Manager()._ringMembers;
  const auto isOfThisRing = [this](const RingBullet* member) { return member->_ring == _ring; };
  const auto count = static_cast<float>(std::ranges::count_if(all, isOfThisRing));
  float place = 0;
  for (RingBullet* member : all) {
    if (!isOfThisRing(member)) continue;
    member->_curStep = 360 / count * place++;
    member->SetPosition(member->MovePos());
  }
}

// It faces the center from where it stands before the caller moves it. Angle 0 lies along x and 90
// along z.
Vec3 RingBullet::MovePos() {
  const Vec3 center = EmitterPosition();
  Face(center);
  if (LockType == FollowType::RingWindWall) SetRotation(Math::FromEuler(0, Heading() + _diffAngle, 0));
  const float angle = std::fmod(_curStep, 360.0f) * Math::kDegToRad;
  return {center.x + std::cos(angle) * _radiu, center.y, center.z + std::sin(angle) * _radiu};
}

void RingBullet::Step() {
  BaseBullet::Step();
  if (IsDestroy()) return;
  _curStep = std::fmod(_curStep + _speed * Time::Delta(), 360.0f);
  // A negative final radius keeps the radius as it is. Otherwise the sign of the change decides
  // whether the final radius is a ceiling or a floor.
  if (_endRaiu >= 0) {
    const float radius = _radiu + _radiuSpd * Time::Delta();
    _radiu = _radiuSpd > 0 ? std::min(radius, _endRaiu) : std::max(radius, _endRaiu);
  }
  SetPosition(MovePos());
}

void RingBullet::Detach() {
  // The list holds plain pointers, so a member must leave it before its object goes away.
  DeleteBullet();
  // Without the visual, the wall has gone already and may be somebody else's by now.
  const Handle<WindWall> wall = std::exchange(_windWall, nullptr);
  if (wall && gameObject) WindWallMgr::Instance().DestroyWindWallFunc(*wall);
}

// The link

void LinkBullet::InitLinkData(int bulletId, Battler& sender, Battler& target, EmitterCtrl& emitter) {
  SetUp(bulletId, sender, target, emitter, [&] {
    TieToEmitter();
    StartPos = sender.Position();
    SetPosition(StartPos);
    LockType = FollowType::FollowTarget;
    IsTouchTarget = true;
    _lineRenderer = gameObject->GetComponentInChildren<LineRenderer>();
    ArmEndActions();
  });
}

void LinkBullet::Step() {
  BaseBullet::Step();
  // If either unit is gone the line keeps its last ends, and after Detach there is no line left to
  // stretch.
  if (battler && Target) Stretch(_lineRenderer, battler->Position(), Target->Position());
}

void LinkBullet::Detach() { Stretch(std::exchange(_lineRenderer, nullptr), Math::kZero, Math::kZero); }

// The tether

void ConnectBullet::InitConnectData(int bulletId, Battler& sender, Battler& target, EmitterCtrl& emitter,
                                    std::span<const float> param, std::shared_ptr<List> connectBullets) {
  _connectBullets = std::move(connectBullets);
  SetUp(bulletId, sender, target, emitter, [&] {
    RequireLength(param, 7, "tether", bulletId);
    Distance = param[0];
    _endCountId = Truncate(param[1]);
    _hangTr = target.GetHangPoint(ConfigDataMgr::RequireConfigData<BindPointConfig>(Truncate(param[4]))->BindPointName);
    _checkTime = param[5];
    // The first distance check thus waits a full _checkTime.
    _lastCheck = Time::Now();

    TieToEmitter();
    LockType = Truncate(param[6]) == 1 ? FollowType::Connect : FollowType::FollowTarget;
    // Read before the bullet is moved to the origin below.
    StartPos = Position();
    IsTouchTarget = true;
    gameObject->CollectComponentsInChildren(_lineRenderers);
    SetPosition(Math::kZero);
    SetRotation({});
    ArmEndActions();
  });
}

// Leaving the reach can go unnoticed for up to _checkTime, while Step looks for a dead target
// every time.
void ConnectBullet::CheckBullet() {
  if (Time::Now() - _lastCheck < _checkTime) return;
  _lastCheck = Time::Now();
  if (!Target || Target->IsDead() || ToolKits::GetDistanceWithoutY(EmitterPosition(), Target->Position()) > Distance) {
    MaxNum = 0;
  }
}

void ConnectBullet::Step() {
  CheckBullet();
  // An end may bring this very object straight back, as the replacement.
  const OneLife<BaseBullet> life(this);
  BaseBullet::Step();
  // Asks about the life this step began with. A replacement in the same object would look alive,
  // and the rest would then act on it.
  if (!life) return;
  if (!Target || Target->IsDead()) {
    MaxNum = 0;
  } else if (_hangTr) {
    for (const auto& line : _lineRenderers) Stretch(line, EmitterPosition(), _hangTr->Position());
  }
}

/// The last blow is dealt to a dead target too, and the end actions run where the target is.
void ConnectBullet::BeforeEnd() {
  if (battler && Target) Guarded([this] { CountMgr::Instance().OnCount(*battler, *Target, _endCountId, this); });
  // Tested again, since the blow runs other code in between.
  if (Target) SetPosition(Target->Position());
}

void ConnectBullet::Detach() {
  // The local pointer keeps the list alive during the removal, and a second call finds none.
  if (const auto tethers = std::exchange(_connectBullets, nullptr)) RemoveFirst(*tethers, Handle(this));
  for (const auto& line : _lineRenderers) Stretch(line, Math::kZero, Math::kZero);
  _lineRenderers.clear();
}

void ConnectBullet::AfterEnd() {
  // Since this may set up the same object anew, nothing of the old tether may be used after it.
  if (emitterCtrl) emitterCtrl->CreateConnectBullet();
}

}  // namespace darbi

/*
 * Turns a config row into timed shots and makes their bullets. `ScheduleShots` queues one routine
 * per shot, `Shoot` counts the shot and picks the pattern by the row's type, and the pattern
 * queues further routines for its start time and for the gaps between its bullets. The patterns
 * share the emitter's owner, target and visual, and read their numbers from `Param` by named
 * places. The routines wait in the emitter's own list, so clearing that list drops what is still
 * to come.
 */
#include "combat/skills/find_target_ctrl.h"
#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "engine/loop/time.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/units.h"
#include "foundation/runtime/tick_waits.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/bullets/special_bullets.h"
#include "projectiles/effects/effect.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/object_stack.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"
#include "units/control/random_positions.h"

// The seven ways in which an emitter fires.
namespace darbi {
namespace {

// What each pattern reads from the row's `Param`.
enum StraightParam { StraightCount, LaneGap, FanAngle };
enum FixedParam { FixedFollows };
// Places 0 to 11 must be there. `RandomOnGround` is place 12 and may be missing, so the row's
// length is tested before it is read.
enum RandomParam {
  RingSource,
  RingShiftX,
  RingShiftZ,
  RingMinAngle,
  RingMaxAngle,
  RingMinRadius,
  RingMaxRadius,
  RandomCount,
  RandomInterval,
  RandomSpeed,
  RandomDistance,
  RandomKind,
  RandomOnGround,
};
enum LinkParam { LinkCount, LinkInterval, LinkRepeats };
// Places 0 to 2 are not read here; they reach the bullets with the whole of `Param`.
enum RingParam { RingCount = 3 };
enum TetherParam { TetherReach, TetherLimit = 3, TetherRetrySeconds, TetherChecksReach = 7 };

// A number outside 1 to 3 gives no centre, and `FireRandom` then fires nothing.
enum RingSourceKind { AroundOwner = 1, AroundTarget, AroundEmitter };
/// The first entry of `bulletBorn`; any other value is the owner.
enum BulletOrigin { AtEmitter, AtTarget };
/// A row's `findTargetType`.
enum SearchTime { SearchPerShot, SearchPerBullet };

/// How many numbers of `Param` each pattern reads, by `EmitterType`; entries that a pattern reads only when present
/// are not counted.
constexpr int kParamNeeded[] = {0, 3, 3, 4, 1, 12, 0, 5};

constexpr float kGroundSearchRadius = 5;

// `step` is taken by value because the coroutine outlives the call that made it; a reference would
// dangle after the wait.
template <class Step>
Routine Delayed(float delay, Step step) {
  if (delay > 0) co_await QVWaitForSeconds(delay);
  step();
}

// Has the layout of a straight row's `Param`, since `InitStraightData` is given either. Places 1
// and 2, zero here, are the lane gap and the fan angle there.
std::array<float, 8> FlightParam(float count, BaseBullet::FollowType follow, BaseBullet::FlyType fly, float speed,
                                 float distance) {
  return {count, 0, 0, static_cast<float>(follow), static_cast<float>(fly), 0, speed, distance};
}

}  // namespace

template <class Step>
void EmitterCtrl::After(float delay, Step step) {
  _routines.Add(Delayed(delay, std::move(step)));
}

// Checks the row's length on each read, and fails with the row's id when the place is missing. A
// straight row with one number that is asked for place 1 reports max(2, 3) = 3 needed. A type
// outside the table reports the place asked for plus one.
float EmitterCtrl::Param(int index) const {
  const std::vector<float>& param = _emitterConfig->Param;
  if (index < CountOf(param)) return param[index];
  // The whole count, so that one mend is enough.
  const int type = _emitterConfig->tpye;
  const int needed = std::max(index + 1, type >= 0 && type < CountOf(kParamNeeded) ? kParamNeeded[type] : 0);
  Fail("EmitterConfig {}: Param needs {} numbers, and has {}", _emitterConfig->ID, needed, param.size());
}

void EmitterCtrl::ScheduleShots() {
  const EmitterConfig& row = *_emitterConfig;
  if (row.BulletID == 0) return;
  // The aim is noted once, at the start, so later straight shots still get the place where the
  // target stood then.
  _bulltTargetPos = _target ? _target->Position() : gameObject->Position();
  // With `shottimes` 3 and `timeInterval` 0.5, the shots begin after 0, 0.5 and 1 seconds.
  for (int i = 0; i < row.shottimes; ++i) After(row.timeInterval * static_cast<float>(i), [this] { Shoot(); });
}

std::optional<double> EmitterCtrl::NextBulletsAt() const {
  if (!IsInUse() || !_emitterConfig || EndCondition || IsOver() || _routines.IsEmpty()) return std::nullopt;
  const EmitterConfig& row = *_emitterConfig;
  if (row.BulletID == 0) return std::nullopt;
  const double now = Time::Now();
  // Every shot begun may still hold its bullets back for the row's start time, when that is longer than the time
  // between shots; the first whose bullets are still to leave comes first.
  int first = 0;
  // With a start at 10, `starttime` 2, `timeInterval` 0.5 and four shots begun, 12.7 gives 1.4 and
  // so `first` 1. Shot 1 was due at 12.5 and is skipped below; shot 2 gives 13. The cap at
  // `_shootTime` keeps a shot that has not begun from being passed over.
  if (row.timeInterval > 0) {
    const double passed = (now - _starTime - row.starttime) / row.timeInterval;
    if (passed > 0) first = static_cast<int>(std::min<double>(passed, _shootTime));
  }
  for (int shot = first; shot < row.shottimes; ++shot) {
    const double at = _starTime + row.timeInterval * static_cast<float>(shot) + row.starttime;
    if (shot < _shootTime && at < now) continue;
    if (Contains(EndConditionList(), EndByTime) && _starTime + row.timeLen < at) return std::nullopt;
    // A shot that is due but has not begun yet gives the present time, never one in the past.
    return std::max(at, now);
  }
  return std::nullopt;
}

// The count goes up first, so a shot that finds no target is used up as well. Straight and fixed
// shots do their own waiting, because they take their pose now and fire after the start time. The
// others wait in `afterStartTime` and read the pose only when they fire.
void EmitterCtrl::Shoot() {
  ++_shootTime;
  const auto afterStartTime = [this](void (EmitterCtrl::*fire)()) {
    After(_emitterConfig->starttime, [this, fire] {
      (this->*fire)();
      EndIfAllShotsFired();
    });
  };
  switch (static_cast<EmitterType>(_emitterConfig->tpye)) {
    case EmitterType::Straight:
      return ShootStraight();
    case EmitterType::FixedPostion:
      return ShootFixed();
    case EmitterType::Random:
      // The target is chosen when the shot begins, before the start time runs.
      if (_emitterConfig->findTarget > 0 && !Retarget()) return;
      return afterStartTime(&EmitterCtrl::StartRandom);
    case EmitterType::Link:
      return afterStartTime(&EmitterCtrl::StartLinks);
    case EmitterType::Ring:
      return afterStartTime(&EmitterCtrl::FireRing);
    case EmitterType::BallBullet:
      return afterStartTime(&EmitterCtrl::FireBall);
    case EmitterType::MultiConnect:
      return afterStartTime(&EmitterCtrl::StartTethers);
    case EmitterType::None:
      return;
  }
}

// A shot counts when it begins, so the end drops the bullets that still wait. Rows are tuned to that.
void EmitterCtrl::EndIfAllShotsFired() {
  // With `shottimes` 3, `timeInterval` 0.5 and `starttime` 2, all three shots have begun when the
  // bullets of the first leave, so that first firing already raises the flag.
  if (_shootTime >= _emitterConfig->shottimes && Contains(EndConditionList(), EndByAllShots)) EndCondition = true;
}

void EmitterCtrl::FindTargets(const SceneObject& origin, Units& found) const {
  FindTargetCtrl::FindTarget(_emitterConfig->findTarget, origin, *_battler, found);
}

bool EmitterCtrl::Retarget() {
  Snapshot<Handle<darbi::Battler>> found;
  FindTargets(*gameObject, found);
  // When no one is found the old target stays, and the caller gives up the shot or bullet.
  if (!found.empty()) _target = found.front();
  return !found.empty();
}

// Only the yaw of the visual is kept, so its pitch and roll do not reach the bullets.
Quat EmitterCtrl::ShotRotation() const {
  return Math::FromYaw(Math::Yaw(gameObject->Rotation()) + _emitterConfig->Angle);
}

// A row or a fan of flying bullets

void EmitterCtrl::ShootStraight() {
  const EmitterConfig& row = *_emitterConfig;
  const int count = Truncate(Param(StraightCount));
  // All three numbers are read even for a single bullet, so a short row fails here and not after
  // the delay.
  const float laneGap = Param(LaneGap), fan = Param(FanAngle);
  if (row.findTarget > 0 && row.findTargetType == SearchPerShot && !Retarget()) return;

  const Launch middle{BulletBornPos(), ShotRotation()};
  // A count of 0 or less also gives one bullet. The early return keeps `gaps` at 1 or more, which
  // the division below needs.
  if (count < 2) return After(row.starttime, [this, middle] { FireStraight(middle); });

  const float gaps = static_cast<float>(count - 1);
  const Vec3 across = ToolKits::GetVerticality(_forward);
  // With 3 bullets and a gap of 2, `gaps` is 2 and the lanes lie at 2, 0 and -2 times `across`
  // from the middle.
  const Vec3 firstLane = middle.position + across * gaps * 0.5f * laneGap;
  // The lanes always run from the +z side, so the fan changes its sense with the half that the emitter faces.
  const float yaw = Math::Yaw(gameObject->Rotation());
  const float sense = yaw < 180 ? -1 : 1;
  for (int i = 0; i < count; ++i) {
    const float lane = static_cast<float>(i);
    Launch launch = middle;
    // With 3 bullets, a fan of 60 and `Angle` 0, a yaw of 90 gives 60, 90 and 120, and a yaw of
    // 270 gives 300, 270 and 240.
    if (fan > 0) launch.rotation = Math::FromYaw(yaw + sense * (fan * 0.5f + row.Angle - fan * lane / gaps));
    if (laneGap > 0) launch.position = firstLane - across * lane * laneGap;
    After(row.starttime, [this, launch] { FireStraight(launch); });
  }
}

void EmitterCtrl::FireStraight(Launch launch) {
  const EmitterConfig& row = *_emitterConfig;
  // The search is made as the bullet leaves, so bullets of one shot may get different targets, and
  // one that finds none is not fired.
  if (row.findTarget > 0 && row.findTargetType == SearchPerBullet) {
    if (!Retarget()) return;
    // It is the hang point's id that asks for this, not the entry that names the unit.
    if (row.bulletBorn.size() >= 2 && row.bulletBorn[1] == 1) launch.position = BulletBornPos();
  }
  BulletMgr::Instance().CreateBullet().InitStraightData(row.Param, row.BulletID, *_battler, _target, *this,
                                                        launch.position, _bulltTargetPos, launch.rotation);
  EndIfAllShotsFired();
}

// `bulletBorn` holds the origin, the id of a bind point, and an offset in x, y and z. Later
// entries may be left out: the bind point counts from two entries on, the offset only with all
// five.
Vec3 EmitterCtrl::BulletBornPos() const {
  const std::vector<float>& born = _emitterConfig->bulletBorn;
  const int origin = born.empty() ? AtEmitter : Truncate(born[0]);
  // A missing target leaves `unit` null, so the bullet then starts at the emitter.
  const Handle<darbi::Battler> unit = origin == AtEmitter ? nullptr : origin == AtTarget ? _target : _battler;

  Vec3 position = unit ? unit->Position() : gameObject->Position();
  if (unit && born.size() >= 2) {
    const int bindPoint = Truncate(born[1]);
    const auto point = ConfigDataMgr::GetConfigData<BindPointConfig>(bindPoint);
    if (!point) Fail("EmitterConfig row {}: bulletBorn: BindPointConfig has no row {}", _emitterConfig->ID, bindPoint);
    position = unit->GetHangPoint(point->BindPointName).Position();
  }
  // The offset is added along the world's axes and is not turned with the unit. It also applies
  // when the origin is the emitter.
  return born.size() >= 5 ? position + Vec3(born[2], born[3], born[4]) : position;
}

// One bullet at the emitter

void EmitterCtrl::ShootFixed() {
  // `follows` and the rotation are captured as the shot begins; the owner and the target are read
  // when the bullet is made.
  After(_emitterConfig->starttime, [this, follows = Param(FixedFollows), rotation = ShotRotation()] {
    BaseBullet& bullet = BulletMgr::Instance().CreateBullet();
    bullet.InitFixedPosData(_emitterConfig->BulletID, follows, *_battler, _target, *this, rotation);
    EndIfAllShotsFired();
  });
}

// Bullets to random points of a ring

void EmitterCtrl::StartRandom() {
  // Rounds up, so 2.5 gives three bullets, where the other patterns cut the fraction off.
  const int count = Math::CeilToInt(Param(RandomCount));
  for (int i = 0; i < count; ++i) {
    After(Param(RandomInterval) * static_cast<float>(i), [this] {
      FireRandom();
      EndIfAllShotsFired();
    });
  }
}

void EmitterCtrl::FireRandom() {
  const int source = Truncate(Param(RingSource));
  // The centre is looked up for each bullet, so the ring goes along with a moving unit. Without a
  // target `AroundTarget` has no centre, and that bullet is left out.
  Handle<SceneObject> centre;
  if (source == AroundOwner) centre = _battler->Object();
  if (source == AroundTarget && _target) centre = _target->Object();
  if (source == AroundEmitter) centre = gameObject;
  if (!centre) return;

  Vec3 aim =
      ToolKits::GetRandomRingPos(*gameObject, centre->Position(), Param(RingShiftX), Param(RingShiftZ),
                                 Param(RingMinAngle), Param(RingMaxAngle), Param(RingMinRadius), Param(RingMaxRadius));
  if (RandomOnGround < CountOf(_emitterConfig->Param) && Param(RandomOnGround) == 1) {
    aim = ToolKits::GetRandPos(aim, kGroundSearchRadius);
  }
  FireRandomAt(aim);
}

void EmitterCtrl::FireRandomAt(Vec3 aim) {
  using FollowType = BaseBullet::FollowType;
  using FlyType = BaseBullet::FlyType;
  // A number that is none of the three kinds fires nothing.
  const auto kind = static_cast<RandomBulletType>(Truncate(Param(RandomKind)));
  const int bulletId = _emitterConfig->BulletID;
  SceneObject& visual = *gameObject;
  const auto fly = [&](FollowType follow, FlyType path, float distance) {
    const auto param = FlightParam(Param(RandomCount), follow, path, Param(RandomSpeed), distance);
    BulletMgr::Instance().CreateBullet().InitStraightData(param, bulletId, *_battler, _target, *this, visual.Position(),
                                                          aim, visual.Rotation());
  };

  if (kind == RandomBulletType::Stright) {
    // The visual is turned only to give the bullet its heading. It must turn back, because its
    // rotation is also the emitter's own.
    const ScopeExit turnBack([&visual, rotation = visual.Rotation()] { visual.SetRotation(rotation); });
    visual.LookAt(aim);
    fly(FollowType::None, FlyType::Straight, Param(RandomDistance));
  } else if (kind == RandomBulletType::Parabola) {
    // The distance is measured on the ground to the aim; `RandomDistance` serves the straight kind
    // alone.
    fly(FollowType::FollowPos, FlyType::Parabola, ToolKits::GetDistanceWithoutY(visual.Position(), aim));
  } else if (kind == RandomBulletType::FixedPos) {
    BaseBullet& bullet = BulletMgr::Instance().CreateBullet();
    bullet.InitFixedPosData(bulletId, 0, *_battler, _target, *this, visual.Rotation());
    bullet.SetPosition(aim);
    // The marker has an object of its own, which is moved to the aim separately.
    if (bullet.effMarker) bullet.effMarker->gameObject->SetPosition(aim);
  }
}

// A chain of beams from unit to unit

void EmitterCtrl::StartLinks() {
  const int count = Truncate(Param(LinkCount));
  LinkChain& chain = Global<ObjectStack<LinkChain>>().Take();
  // A chain from the pool may still hold the units of its last use. Each shot has its own chain,
  // so shots that overlap do not mix their units.
  chain.linked.clear();
  chain.next = std::exchange(_linkChains, &chain);
  for (int i = 0; i < count; ++i) {
    After(Param(LinkInterval) * static_cast<float>(i),
          [this, &chain, mayRepeat = Param(LinkRepeats) == 1] { FireLink(chain.linked, mayRepeat); });
  }
}

// Waiting `FireLink` steps refer to these chains, so their routines must not run after this.
// `next` is read before the chain goes back, since whoever takes it next overwrites that field.
void EmitterCtrl::GiveBackLinkChains() {
  while (LinkChain* chain = _linkChains) {
    _linkChains = chain->next;
    Global<ObjectStack<LinkChain>>().PutBack(*chain);
  }
}

void EmitterCtrl::FireLink(Units& linked, bool mayRepeat) {
  // The first beam starts at the owner, and each later one at the unit linked last. `source` is a
  // copy, so clearing `linked` below does not touch it.
  const Handle<darbi::Battler> source = linked.empty() ? _battler : linked.back();
  if (!source) return;
  Snapshot<Handle<darbi::Battler>> found;
  FindTargets(source->Object(), found);
  std::erase_if(found, [&](Handle<darbi::Battler> unit) { return unit == _battler || Contains(linked, unit); });
  if (found.empty()) return;

  // Clearing after the filter leaves only the newest unit barred, besides the owner: the chain may
  // go A, B, A, but not A, A. Without repeats a unit is linked once per chain.
  if (mayRepeat) linked.clear();
  linked.push_back(found.front());
  BulletMgr::Instance().CreateLinkBullet().InitLinkData(_emitterConfig->BulletID, *source, *found.front(), *this);
}

// Bullets that circle the emitter, and one that bounces

void EmitterCtrl::FireRing() {
  const EmitterConfig& row = *_emitterConfig;
  for (int left = Truncate(Param(RingCount)); left > 0; --left) {
    BulletMgr::Instance().CreateRingBullet().InitRingData(row.BulletID, row.Param, *_battler, *this);
  }
}

void EmitterCtrl::FireBall() {
  const EmitterConfig& row = *_emitterConfig;
  const Vec3 from = gameObject->Position();
  BulletMgr::Instance().CreateBallBullet().InitBallData(row.BulletID, row.Param, *_battler, _target, from, *this);
}

// Tethers to several units, made anew when they break

void EmitterCtrl::StartTethers() {
  // The tethers of earlier shots live on, and no longer count towards the limit.
  _connectBullets = std::make_shared<Tethers>();
  CreateConnectBullet();
}

void EmitterCtrl::CreateConnectBullet() {
  if (!_connectBullets || EndCondition || !_battler) return;
  const EmitterConfig& row = *_emitterConfig;
  // The list is held locally, so the whole pass works on one list even if `_connectBullets` is
  // replaced meanwhile.
  const std::shared_ptr<Tethers> tethers = _connectBullets;
  const int limit = Truncate(Param(TetherLimit));
  if (CountOf(*tethers) >= limit) return;

  Snapshot<Handle<darbi::Battler>> candidates;
  if (row.findTarget > 0) {
    FindTargets(*gameObject, candidates);
  } else if (const Handle<darbi::Battler> target = _battler->MyCtrl->Target) {
    candidates.push_back(target);
  } else {
    return;
  }
  // A unit that already has a tether of this list does not get a second.
  for (const Handle<ConnectBullet> tether : *tethers) std::erase(candidates, tether->Target);
  // With a limit of 3, one live tether and five candidates, two are kept. The return above
  // guarantees at least one free place, so the size cannot turn negative.
  candidates.resize(std::min(CountOf(candidates), limit - CountOf(*tethers)));

  const bool checksReach = TetherChecksReach < CountOf(row.Param) && Param(TetherChecksReach) != 0;
  for (const Handle<darbi::Battler> unit : candidates) {
    const float distance = ToolKits::GetDistanceWithoutY(gameObject->Position(), unit->Position());
    if (checksReach && distance > Param(TetherReach)) continue;
    ConnectBullet& tether = BulletMgr::Instance().CreateConnectBullet();
    // Listed before it is set up, so that a tether which ends during its set-up can already leave
    // the list.
    tethers->push_back(tether);
    tether.InitConnectData(row.BulletID, *_battler, *unit, *this, row.Param, tethers);
  }
  // While places are free, each try queues the next one. Once the limit is reached no retry is
  // queued, and filling a place that falls free takes a new call.
  if (CountOf(*tethers) < limit) _routines.Add(RetryTethers(Param(TetherRetrySeconds)));
}

Routine EmitterCtrl::RetryTethers(float delay) {
  // It waits even without a delay, or it would try for ever within one frame.
  co_await QVWaitForSeconds(delay);
  CreateConnectBullet();
}

}  // namespace darbi

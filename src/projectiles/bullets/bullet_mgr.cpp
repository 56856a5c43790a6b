#include "projectiles/bullets/bullet_mgr.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/containers.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/projectiles.h"
#include "projectiles/bullets/special_bullets.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect.h"
#include "units/battler.h"

namespace darbi {
namespace {

/// The values of a row's `pass`: what becomes of the bullet at the other side's wind wall. With any other value it goes
/// on, but the wall notices it.
enum WallPass : int { kBlocked = 0, kUnnoticed = 1, kEnds = 2 };

/// The room that the pools' lists have at first, in bullets.
constexpr size_t kFewestOwned = 64;

bool IsStoppedBy(const BaseBullet& bullet, const Battler& owner, const Box& wallBox) {
  if (!bullet.Config || !bullet.battler || owner.CheckSampleGroup(*bullet.battler)) return false;
  if (bullet.Config->pass == kUnnoticed || bullet.Config->shapeParam.empty()) return false;
  // A tether's object waits at the world's origin while its lines run from the emitter to the target, so its place
  // says nothing of where it is. Stopped there, it would snap, strike and be made again in every frame.
  if (dynamic_cast<const ConnectBullet*>(&bullet)) return false;
  const Box cube{bullet.Position(), bullet.Rotation(), Vec3(bullet.Config->shapeParam[0] * 0.5f)};
  return WindWall::IntersectBoxBox(wallBox, cube);
}

void MeetWall(BaseBullet& bullet, const WindWall& wall) {
  if (bullet.Config->pass == kBlocked) bullet.Block();
  if (bullet.Config->pass == kEnds) bullet.TimeLen = 0;
  BuffMgr::OnTriggerBuff(wall.battler, bullet.battler, BuffEffectType::BlockBullet);
  if (!ConfigDataMgr::GetConfigData<EffectConfig>(wall.HitEffectId)) return;
  if (const Handle<Effect> spark = SpawnMgr::Instance()->SpawnEffect(wall.HitEffectId, nullptr)) {
    spark->gameObject->SetPosition(bullet.Position());
  }
}

}  // namespace

BulletMgr& BulletMgr::Instance() { return SceneInstance<BulletMgr>("BulletMgr"); }

BulletMgr::BulletMgr() = default;
BulletMgr::~BulletMgr() = default;

template <class Bullet>
Bullet& BulletMgr::Create(Pool pool) {
  std::vector<BaseBullet*>& idle = _pools[pool];
  if (idle.empty()) idle.push_back(&Own(std::make_unique<Bullet>()));
  BaseBullet& bullet = *idle.back();
  idle.pop_back();
  bullet._manager = this;
  bullet._pool = pool;
  bullet.Renew();
  _live.Add(bullet);
  return static_cast<Bullet&>(bullet);
}

// The bullets come from the blocks, which grow by whole slabs. No list of bullets but the steps' can hold more than
// the pools own, so those lists grow with them, in large steps and ahead of need too.
BaseBullet& BulletMgr::Own(std::unique_ptr<BaseBullet> bullet) {
  if (const size_t room = RoomAhead(_owned.size() + 1, _owned.capacity(), kFewestOwned); room > _owned.capacity()) {
    _owned.reserve(room);
    for (std::vector<BaseBullet*>& idle : _pools) idle.reserve(room);
    _live.Reserve(room);
    _stepped.reserve(room);
    _launched.reserve(room);
  }
  return *_owned.emplace_back(std::move(bullet));
}

BaseBullet& BulletMgr::CreateBullet() { return Create<BaseBullet>(kBasePool); }
LinkBullet& BulletMgr::CreateLinkBullet() { return Create<LinkBullet>(kLinkPool); }
BallBullet& BulletMgr::CreateBallBullet() { return Create<BallBullet>(kBallPool); }
RingBullet& BulletMgr::CreateRingBullet() { return Create<RingBullet>(kRingPool); }
ConnectBullet& BulletMgr::CreateConnectBullet() { return Create<ConnectBullet>(kConnectPool); }

void BulletMgr::AddUpdateFunc(BaseBullet& bullet) { _launched.emplace_back(&bullet); }

size_t& BulletMgr::LivePlace::Of(BaseBullet& bullet) { return bullet._livePlace; }

void BulletMgr::DestroyBullet(BaseBullet& bullet) {
  _live.Remove(bullet);
  _pools[bullet._pool].push_back(&bullet);
}

void BulletMgr::OnFrame() {
  if (ArenaMgr::IsFightStopped()) return;
  // By index, because a step may lead to `Clear`. Those that are over drop out as the pass meets them, so that it
  // need not go over all the bullets a second time. One that a later step ends drops out in the next frame's pass,
  // which skips it as this one would have.
  size_t kept = 0;
  for (size_t i = 0; i < _stepped.size(); ++i) {
    const OneLife<BaseBullet> bullet = _stepped[i];
    // One that raises would do so every frame.
    if (bullet && !Guarded([&] { bullet->Update(); }) && bullet) bullet->DoDestroy();
    if (bullet && i < _stepped.size()) _stepped[kept++] = bullet;
  }
  _stepped.resize(std::min(kept, _stepped.size()));
  for (const OneLife<BaseBullet>& bullet : _launched) {
    if (!bullet) continue;
    // Its emitter may have moved since the launch, and may be gone by the bullet's first step.
    bullet->NoteEmitterPose();
    _stepped.push_back(bullet);
  }
  _launched.clear();
}

void BulletMgr::OnPhysicsStep() {
  if (!ArenaMgr::IsFightStopped() && !_stopCheckHurt) checkHurtFunc.Raise(_live.Items());
}

void BulletMgr::CheckWindWall(WindWall& wall) {
  const Box wallBox{wall.Object().Position(), wall.Object().Rotation(), wall.Size * 0.5f};
  for (const OneLife<BaseBullet>& bullet : Snapshot<OneLife<BaseBullet>>(_live.Items())) {
    if (bullet && wall.battler && IsStoppedBy(*bullet, *wall.battler, wallBox)) MeetWall(*bullet, wall);
  }
}

void BulletMgr::CleanBullet(BaseBullet& bullet) { bullet.Block(); }

void BulletMgr::CleanAllBullet() {
  for (const auto& bullet : _live.Items()) bullet->Block();
}

void BulletMgr::CleanUnUseBullet() {
  for (const auto& bullet : _live.Items()) {
    if (!bullet->battler || bullet->battler->IsDead()) bullet->Block();
  }
}

bool BulletMgr::IsCallingMonsters() const {
  return std::ranges::any_of(_live.Items(), [](const Handle<BaseBullet>& bullet) {
    return bullet && bullet->CanEnd() && !bullet->IsBlock && bullet->destroyBulletFunc && bullet->Config &&
           !bullet->Config->CallMonster.empty();
  });
}

void BulletMgr::Clear() {
  for (const auto& bullet : Snapshot(_live.Items())) bullet->DoDestroy();
  _stepped.clear();
  _launched.clear();
  _stopCheckHurt = false;
}

/// The visuals go with the scene. The bullets' memory stays until the frame ends, as this component's does.
void BulletMgr::OnDestroy() {
  for (const auto& bullet : _live.Items()) bullet->EndLife();
  _live.Clear();
  _ringMembers.clear();
}

}  // namespace darbi

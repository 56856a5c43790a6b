/*
 * Shows a short effect on a unit that was hit, then returns the object to its pool. `Init` fills
 * the state and `Place` finds the position and facing once; each frame then tests for the end
 * before it follows the point. The row reference doubles as the mark of being in use: `Destroy`
 * empties it first, and without it a frame does nothing.
 */
#include "projectiles/effects/hit_effect.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "foundation/config/records/effects.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/effects/bind_points.h"
#include "units/battler.h"

namespace darbi {
namespace {

constexpr float kDefaultSeconds = 2;
/// Above the unit's feet, for a row that names no hang point.
constexpr float kDefaultHeight = 0.5f;
constexpr float kLeastPull = 0.00001f;

/// A row's `ForwardType`.
enum Facing { FaceBulletStart = 1, FaceAttacker = 2 };

struct HitEffectSwitches {
  bool isDestroyRequest = false;
};

}  // namespace

bool& HitEffect::IsDestroyRequest() { return Global<HitEffectSwitches>().isDestroyRequest; }

void HitEffect::Init(ConfigRef<EffectConfig> data, Handle<Battler> followEntity, Handle<Battler> attacker,
                     Handle<BaseBullet> bullet) {
  const EffectConfig& row = Require(data, "the hit effect's row");
  _data = std::move(data);
  _lastTime = Time::Now();
  _battler = followEntity;
  _durTime = row.EffectTime > 0 ? row.EffectTime : kDefaultSeconds;
  try {
    Place(attacker, bullet);
  } catch (...) {
    Destroy();
    throw;
  }
}

void HitEffect::Place(Handle<Battler> attacker, Handle<BaseBullet> bullet) {
  const Battler& unit = Require(_battler, "the unit that was hit");
  Vec3 point = Math::kZero;
  if (_data->BindPointID == 0) {
    FollowTr = unit.Object();
    point = unit.Position() + Vec3(0, kDefaultHeight, 0);
  } else {
    FollowTr = FindBindPoint(unit, _data->BindPointID);
    if (FollowTr) point = FollowTr->Position();
  }

  if (const std::vector<float>& offset = _data->BindPointOffset; !offset.empty()) {
    if (offset.size() < 2) Fail("EffectConfig {}: BindPointOffset needs a pull and a height", _data->ID);
    // The first number pulls the point towards the attacker by at most that distance, the second
    // raises it. With {0.5, 1}, a point at (0, 0.5, 0) and an attacker at (2, 0.5, 0) give (0.5,
    // 1.5, 0).
    if (attacker && offset[0] >= kLeastPull) point = Math::MoveTowards(point, attacker->Position(), offset[0]);
    point.y += offset[1];
  }
  // Measured after the pull and the raise, so that following keeps both.
  if (FollowTr) _offset = point - FollowTr->Position();
  Object().SetPosition(point);

  if (_data->ForwardType == FaceAttacker && attacker) {
    // Looking at the attacker at the effect's own height turns it without tilting it.
    Object().LookAt({attacker->Position().x, point.y, attacker->Position().z});
  } else if (_data->ForwardType == FaceBulletStart && bullet) {
    Object().LookAt(bullet->StartPos);
  }
}

void HitEffect::OnFrame() {
  if (!_data) return;
  if (IsDestroyRequest() || _durTime < Time::Now() - _lastTime || HasLeftTheMap(FollowTr)) return Destroy();

  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!FollowTr || (arena && arena->IsStop)) return;
  if (_data->IsFollowPosition) Object().SetPosition(FollowTr->Position() + _offset);
  if (_data->IsRotation) Object().SetRotation(FollowTr->Rotation());
}

void HitEffect::Destroy() {
  if (!std::exchange(_data, nullptr)) return;
  FollowTr = nullptr;
  ObjectPoolMgr::Instance().GiveBack(Object());
  // Without this the unit would keep a link to a component that may next serve another unit.
  if (const Handle<Battler> unit = std::exchange(_battler, nullptr)) unit->hitEffect = nullptr;
}

}  // namespace darbi

/*
 * Runs one use of a pooled effect object, from its start to its release. `Init` opens a life, then
 * `Start` reads the row, scales and places the object, and registers for stepping if the row needs
 * it. Each step either ends the effect or copies the hang point's pose and visibility. A normal
 * end and a failed start both finish in `Release`, which closes the life before it hands anything
 * back.
 */
#include "projectiles/effects/effect.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "engine/media/animation/animator.h"
#include "engine/media/render/particle_system.h"
#include "foundation/config/records/effects.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/effects/bind_points.h"
#include "projectiles/effects/effect_mgr.h"
#include "units/battler.h"

namespace darbi {
namespace {

constexpr int kTakesEntityScale = 1;

// One or two numbers are an error; those past the third are ignored.
Vec3 ReadVector(const EffectConfig& row, const std::vector<float>& list, std::string_view field, Vec3 whenEmpty) {
  if (list.empty()) return whenEmpty;
  if (list.size() < 3) Fail("EffectConfig {}: {} needs three numbers", row.ID, field);
  return {list[0], list[1], list[2]};
}

Vec3 ScaleFor(const EffectConfig& row, Handle<Entity> entity) {
  if (row.FollowModel != kTakesEntityScale || !entity) return ReadVector(row, row.Size, "Size", Math::kOne);
  const Handle<Battler> unit = entity.As<Battler>();
  return Vec3(unit ? unit->HitScale * unit->BuffScale : entity->Object().LocalScale().x);
}

}  // namespace

void Effect::Init(ConfigRef<EffectConfig> data, SceneObject& go, Handle<Entity> followEntity) {
  BeginLife();
  gameObject = go;
  Data = std::move(data);
  try {
    Start(followEntity);
  } catch (...) {
    Release();
    throw;
  }
}

void Effect::Start(Handle<Entity> followEntity) {
  const EffectConfig& row = Require(Data, "the effect's row");
  gameObject->CollectComponentsInChildren(_animators);
  gameObject->CollectComponentsInChildren(_particleSystems);
  SetPlaySpeed(1);
  _lastTime = Time::Now();
  _bindPointOffset = ReadVector(row, row.BindPointOffset, "BindPointOffset", Math::kZero);
  // A row with none of the three is not stepped: it neither times out nor notices that its hang
  // point has gone, and lasts until it is ended from outside.
  if (row.EffectTime > 0 || row.IsRotation || row.IsFollowPosition) EffectMgr::Instance().AddUpdate(*this);
  gameObject->SetLocalScale(ScaleFor(row, followEntity));

  FollowEntity = followEntity;
  if (followEntity && row.BindPointID != 0) FollowTr = FindBindPoint(*followEntity, row.BindPointID);
  if (FollowTr) {
    // Needed even though `SetBindPos` follows, because that moves nothing when the offset is zero.
    gameObject->SetPosition(FollowTr->Position());
    TakeRotation();
    SetBindPos(*FollowTr);
    SetGoActiveByFollowTr();
  }
  AudioMgr::Play(row.Sound, gameObject->Position());
}

void Effect::SetPlaySpeed(float speed) {
  for (const Handle<Animator> animator : _animators) {
    if (animator) animator->SetSpeed(speed);
  }
  for (const Handle<ParticleSystem> particles : _particleSystems) {
    if (particles) particles->SetSimulationSpeed(speed);
  }
}

void Effect::SetScale(float x, float y, float z) { gameObject->SetLocalScale({x, y, z}); }

void Effect::ResetEffect() {
  SetPlaySpeed(1);
  SetScale(1);
}

void Effect::SetBindPos(const SceneObject& hangPoint) {
  if (_bindPointOffset != Math::kZero) gameObject->SetPosition(OffsetFromHangPoint(hangPoint, _bindPointOffset));
}

void Effect::SetGoActiveByFollowTr() {
  if (FollowTr) gameObject->SetActive(FollowTr->IsActiveInHierarchy());
}

void Effect::TakeRotation() { gameObject->SetEulerAngles(FollowTr->EulerAngles() + Vec3(0, Data->OffsetAngle, 0)); }

void Effect::LateUpdate() {
  // A time of 0 or less means no limit. With 2 seconds and a start at 10, the first step after 12
  // ends it.
  const bool isTimeUp = Data->EffectTime > 0 && Time::Now() - _lastTime > Data->EffectTime;
  if (isTimeUp || HasLeftTheMap(FollowTr)) return Destroy();

  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // A stopped fight freezes only the following, unless a mecha stopped it; the end tests above
  // still run.
  if (!FollowTr || (arena && arena->IsStop && !arena->IsStopByMecha)) return;
  if (Data->IsRotation) TakeRotation();
  if (Data->IsFollowPosition) {
    gameObject->SetPosition(FollowTr->Position());
    SetBindPos(*FollowTr);
  }
  SetGoActiveByFollowTr();
}

void Effect::Destroy() {
  // The handler may itself end this effect, and the wrapper may then already serve another use.
  // Testing the same life again keeps that use from being released.
  const OneLife<Effect> life(this);
  if (!life) return;
  Guarded([&] { TakeAndCall(OnDestroy, *this); });
  if (life) Release();
}

void Effect::Release() {
  // Comes first, so that a `Destroy` reached during the release does nothing.
  EndLife();
  // Taken into a local because `DestroyEffect` may return the wrapper to its stack before the
  // object goes to the pool.
  const Handle<SceneObject> object = std::exchange(gameObject, nullptr);
  OnDestroy = nullptr;
  Data = nullptr;
  FollowTr = nullptr;
  FollowEntity = nullptr;
  _animators.clear();
  _particleSystems.clear();
  EffectMgr::Instance().DestroyEffect(*this);
  if (object) ObjectPoolMgr::Instance().GiveBack(object);
}

void EndEffect(OneLife<Effect>& effect) {
  // The caller's handle is emptied before the end, so code run by `OnDestroy` no longer finds the
  // effect there.
  if (const OneLife<Effect> life = std::exchange(effect, nullptr)) life->Destroy();
}

}  // namespace darbi

/*
 * Takes a pooled unit from one life to the next: `Init` wipes what the last life left, `OnDie`
 * runs the steps of a death once, and `ReturnToPool` gives the object back. Two marks tell of
 * death: `_isDead` goes with the hit points, while `_hasDied` says that the death steps have
 * begun. A delayed return is a routine of the unit, so a new life has to stop it first. Attached,
 * hit and bullet effects all have their ids swapped through `GetReplaceEffectId`.
 */
#include "units/battler.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/log.h"
#include "engine/media/animation/animator.h"
#include "engine/media/render/renderer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect.h"
#include "projectiles/effects/hit_effect.h"
#include "startup/lua/data_transfer.h"
#include "ui/world/blood.h"
#include "ui/world/buff_clock.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

struct UnitEvents {
  Event<Battler&> died;
};

}  // namespace

Battler::Battler() = default;
Battler::~Battler() = default;

Event<Battler&>& Battler::OnDieEvent() { return Global<UnitEvents>().died; }

bool Battler::IsFriend() const { return IsHero() || IsSummon(); }

bool Battler::IsEnemy() const {
  using namespace BattlerDefine;
  const int type = BattlerType;
  return type == LittleMonster || type == Boss || type == MidMonster || type == TrapMonster || type == EggMonster;
}

bool Battler::IsLeader() const {
  const Handle<Leader> leader = Leader::Instance();
  return leader && leader->CurHero == this;
}

// Placement

void Battler::SetBornPos(Vec3 position) {
  BornPos = {position.x, ToolKits::GetBornPosY(position), position.z};
  SetPosition(BornPos);
}

void Battler::SetPosition(Vec3 position) {
  NavMeshAgent& agent = *MyCtrl->MyNavAgent;
  const bool wasEnabled = agent.IsEnabled();
  agent.SetEnabled(false);
  Object().SetPosition(position);
  // Restoring the earlier state, rather than switching the agent on, keeps it off for a unit that
  // moves with `IgnoreTerrain`.
  agent.SetEnabled(wasEnabled);
}

// Aiming at its own height keeps it upright: from height 1, a target at (3, 5, 2) becomes (3, 1,
// 2).
void Battler::LookAt(Vec3 position) { Object().LookAt({position.x, Position().y, position.z}); }

void Battler::SetMyMoveType(MoveType type) {
  _moveType = type;
  MyCtrl->MyNavAgent->SetEnabled(type != MoveType::IgnoreTerrain);
}

// Life

void Battler::OnCreate() {
  // Asked before the hang points become children too.
  if (!Object().Children().empty()) _shaker = BattlerShakeMgr(Object().Children().front());
  Entity::OnCreate();
  MySkinnedRenderer = Object().GetComponentInChildren<SkinnedRenderer>();
  if (MySkinnedRenderer) MySkinnedRenderer->BonesPerVertex = 1;
  MyMeshRenderer = Object().GetComponentInChildren<MeshRenderer>();
  // Looked for on the object itself, unlike the renderers; without one, `OnFrame` steps the baked
  // animation instead.
  MyAnimator = Object().GetComponent<Animator>();
  InitBlood();
  ResetData();
}

// The bar's animations end with the unit, whatever kind it is.
void Battler::OnDestroy() {
  if (MyBlood) MyBlood->Destroy();
  Entity::OnDestroy();
}

void Battler::OnFrame() {
  _shaker.Step();
  if (!MyAnimator && !AnimName.empty()) StepAnimationMap();
}

void Battler::Init() {
  // A delayed return left over from the last life would otherwise put the new one into the pool.
  StopAllRoutines();
  BeginLife();
  // It is still off if it died while the vehicle's entry had frozen it.
  SetEnabled(true);
  _bornAt = Time::Now();
  _isDead = _isSuicide = _hasDied = false;
  // Leaves the hit points at 0 while `_isDead` stays false, because `StoreHp` bypasses `SetHp`.
  InitAttribute();
  ClearBuffHoldings();
  countData = nullptr;
  TauntBattler = nullptr;
  if (MyCtrl) MyCtrl->Target = nullptr;
}

float Battler::BirthTime() const { return Time::Now() - _bornAt; }

void Battler::TakeUid(int16_t& counter, std::string_view namePrefix) {
  // The unit gets the counter's old value: a counter of 7 gives `Uid` 7 and moves on to 8.
  Uid = std::exchange(counter, WrappingAdd(counter, 1));
  Object().Name = fmt::format("{}_{}", namePrefix, Uid);
}

void Battler::TellScripts(ScriptKind kind, ScriptState state) const {
  // A faulty handler must not leave the unit half born or half dead.
  Guarded([&] { DataTransfer::OnBatterStateChanged(static_cast<int>(kind), ID, Uid, static_cast<int>(state)); });
}

// The columns are effect, animation, seconds and sound: {501, 2, 1.5, 88} plays sound 88, attaches
// effect 501, plays animation 2 and answers 1.5.
float Battler::PlayBirth(const std::vector<float>& birth, std::string_view table, int id, std::string_view whoWaits) {
  const auto column = [&](int index) { return At(birth, index, "a unit's Birth"); };
  AudioMgr::Play(Truncate(column(3)), Position());
  GetEffect(Truncate(column(0)), true);
  MyCtrl->animationStateCtrl->Play(RoleStateEnum::Born, Truncate(column(1)));
  const float duration = column(2);
  if (duration > kLongestFightSeconds) {
    Log::Error("{} row {}: Birth: the entry lasts {:.0f} seconds, longer than any fight, and {} for all of it", table,
               id, duration, whoWaits);
  }
  return duration;
}

void Battler::AddOwnBuff(int buffId) { BuffMgr::AddBuff(*this, *this, buffId); }

// Death

void Battler::DropGroups(const std::vector<int>& dropGroups, const DropRing& ring, std::string_view table, int id,
                         std::string_view field) {
  for (const int group : dropGroups) {
    // A faulty group costs its own drops, and the death goes on.
    Guarded([&] {
      if (!ConfigDataMgr::GetConfigData<DropRandomConfig>(group))
        Fail("{} row {}: {}: DropRandomConfig has no row {}", table, id, field, group);
      SpawnMgr::Instance()->SpawnProp(group, Position(), ring.minDistance, ring.maxDistance, 0, ring.spread, 0);
    });
  }
}

void Battler::OnDie(bool isAddPro) {
  if (_hasDied || (MyCtrl && MyCtrl->roleStateCtrl->IsDie())) return;
  // Set before the steps run, so that a buff or an event handler that calls `OnDie` again from
  // inside the death finds it already under way.
  _hasDied = true;
  RunDeath(isAddPro);
}

void Battler::RunDeath(bool /*isAddPro*/) {
  BuffMgr::OnClearBuff(*this);
  WindWallMgr::Instance().DieDestroyWindWall(*this);
  EndHitEffect();
  OnDieEvent().RaiseGuarded(*this);
  if (MyBlood) {
    // Clearing the buffs may have given hit points back, so the bar is emptied outright instead of
    // following `Hp`.
    MyBlood->SetPercent(0, 0);
    MyBlood->SetFixedUpdate(false);
  }
  if (MyBuffClock) MyBuffClock->SetActive(false);
}

void Battler::Suicide(bool isPlayAnimation, bool isAddPro) {
  _isSuicide = true;
  SetHp(0);
  MyCtrl->Die(isAddPro);
  if (!isPlayAnimation) {
    StopAllRoutines();
    ReturnToPool();
  }
  // `SetHp` ignores the loss after the fight's end or while this kind is invincible, so the mark
  // is set here whatever the hit points say. The next `Init` clears it.
  _isDead = true;
}

void Battler::KillMySelf(bool isPlayAnimation) {
  _isSuicide = true;
  // The death skill comes while the unit still has its hit points, which `Suicide` then takes.
  MyCtrl->DoDieSkill();
  Suicide(isPlayAnimation, true);
}

void Battler::Destroy(float delayTime) {
  // An inactive object goes back at once, whatever the delay.
  if (Object().IsActiveInHierarchy()) {
    StartRoutine(ReturnToPoolAfter(delayTime));
  } else {
    ReturnToPool();
  }
}

Routine Battler::ReturnToPoolAfter(float delayTime) {
  // Started at 10 with a delay of 3, it ends on the first frame at which the time has reached 13;
  // a delay of 0 waits for no frame.
  const float start = Time::Now();
  while (Time::Now() - start < delayTime) co_await NextFrame();
  ReturnToPool();
}

void Battler::ReturnToPool() {
  if (EndLife()) ObjectPoolMgr::Instance().GiveBack(Object());
}

void Battler::Reset() {
  StopAllRoutines();
  EndHitEffect();
  Uid = 0;
  ID = 0;
  FreeShields();
  countData = nullptr;
  Skills.clear();
  _extraHurts = {};
  _subHurts = {};
  _isDead = _isSuicide = true;
  AttMemory.Clear();
  InitAttMemory.Clear();
  ClearBuffHoldings();
  EndLife();
  // Qualified because the member `Destroy(float)` hides the free function.
  if (HasObject()) darbi::Destroy(Object());
}

void Battler::ClearBuffHoldings() { BuffMgr::DropBuffs(BuffDict, BuffCountDict, BuffTypeDict); }

// Effects

Handle<Effect> Battler::GetEffect(int effectId, bool isBattler) {
  const Handle<Effect> effect =
      SpawnMgr::Instance()->SpawnEffect(GetReplaceEffectId(effectId), isBattler ? this : nullptr);
  if (effect && !isBattler) {
    effect->gameObject->SetPosition(Position());
    effect->gameObject->SetRotation(Object().Rotation());
  }
  return effect;
}

void Battler::GetHitEffect(int effectId, Handle<Battler> attacker, Handle<BaseBullet> bullet) {
  if (Hp() > 0) SpawnMgr::Instance()->SpawnHitEffect(GetReplaceEffectId(effectId), attacker, *this, bullet);
}

Handle<SceneObject> Battler::GetBulletObj(int effectId) {
  const Handle<SceneObject> object = SpawnMgr::Instance()->SpawnBullet(GetReplaceEffectId(effectId), *this);
  if (object) object->SetActive(false);
  return object;
}

// Replacements are looked up once and do not chain: with 12 set to 40 and 40 set to 50, asking for
// 12 spawns 40.
void Battler::SetEffectReplace(int id, int replaceId) {
  if (replaceId == 0) {
    _effectReplace.Remove(id);
  } else {
    _effectReplace.Set(id, replaceId);
  }
}

void Battler::EndHitEffect() {
  // The field is emptied before the effect is destroyed, so a call that comes back here meanwhile
  // finds nothing to end.
  if (const Handle<HitEffect> effect = std::exchange(hitEffect, nullptr)) effect->Destroy();
}

}  // namespace darbi

/*
 * Carries out what a bullet's row asks for at its end, working from a `BulletEnd` and not from the
 * bullet. Two entry points run the same five steps in different orders. Errors are caught around
 * single entries, so one bad id does not keep the later entries or steps from running. The sender
 * may be gone by then, so the steps that need it test its handle.
 */
#include "projectiles/bullets/bullet_end.h"

#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/math/random.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/projectiles.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

template <class Entry, class Action>
void ForEachGuarded(const std::vector<Entry>& entries, const Action& action) {
  // The guard is inside the loop: if the second of three entries raises, the third is still acted
  // on.
  for (const Entry& entry : entries) Guarded([&] { action(entry); });
}

void StartEmitters(const BulletEnd& end) {
  // No `ForEachGuarded` is needed, as `StartBulletEmitter` guards itself.
  for (const int emitterId : end.config->associatedBullet_1) {
    StartBulletEmitter(*end.config, "associatedBullet_1", emitterId, end.sender, end.target, end.position,
                       end.rotation * Math::kForward);
  }
}

void CallMonsters(const BulletEnd& end) {
  ForEachGuarded(end.config->CallMonster, [&](int monsterId) {
    const auto row = RequireNamedRow<MonsterConfig>(*end.config, "CallMonster", monsterId);
    // The offsets are whole units drawn for each monster, so two from one bullet can land on the
    // same place.
    const int dx = Random::Range(-1, 1);
    const int dz = Random::Range(-1, 1);
    const Vec3 place = end.position + Vec3(dx, 0, dz);
    const Handle<Monster> monster = SpawnMgr::Instance()->SpawnEnemy(row, place);
    monster->SetBornPos(place);
    const Handle<Summon> summon = monster.As<Summon>();
    if (summon && (end.sender.As<Hero>() || end.sender.As<Summon>())) summon->SetAttByHero(*end.sender);
  });
}

void DropProps(const BulletEnd& end) {
  ForEachGuarded(end.config->EndCreateProp, [&](int dropGroup) {
    // The row itself is not used. The call is there to raise, with the field's name, on an unknown
    // group.
    RequireNamedRow<DropRandomConfig>(*end.config, "EndCreateProp", dropGroup);
    SpawnMgr::Instance()->SpawnProp(dropGroup, end.position);
  });
}

// The sender is both giver and receiver. With an entry of [30, 8], draws of 0 to 30 add buff 8,
// which is 31 in a hundred.
void AddBuffs(const BulletEnd& end) {
  const BuffAsker asker("BulletConfig", end.config->ID, "EndAddBuff");
  ForEachGuarded(end.config->EndAddBuff, [&](const std::vector<int>& entry) {
    if (entry.size() < 2) Fail("BulletConfig row {}: EndAddBuff: an entry is [chance, buff]", end.config->ID);
    // Inclusive on purpose: a chance of 0 comes up once in a hundred.
    if (Random::Range(0, 100) <= entry[0] && end.sender) BuffMgr::AddBuff(end.sender, *end.sender, entry[1]);
  });
}

void RaiseWall(const BulletEnd& end) {
  const std::vector<float>& wall = end.config->EndCreateWall;
  // A list of fewer than five numbers means no wall and is not reported; indices up to 4 are read
  // below.
  if (wall.size() < 5 || !end.sender) return;
  Guarded([&] {
    const Handle<Effect> effect = SpawnEffectAt(Truncate(wall[0]), end.position, end.rotation);
    // `CreateWindWall` takes the effect by reference, so an empty handle must not get that far.
    if (!effect) Fail("BulletConfig row {}: EndCreateWall: there is no effect {}", end.config->ID, wall[0]);
    WindWallMgr::Instance().CreateWindWall(*end.sender, *effect, {wall[1], wall[2], wall[3]}, Truncate(wall[4]), false,
                                           false);
  });
}

}  // namespace

void RunEndActions(const BulletEnd& end) {
  for (const auto action : {StartEmitters, CallMonsters, DropProps, AddBuffs, RaiseWall}) action(end);
}

void RunStandingEndActions(const BulletEnd& end) {
  for (const auto action : {CallMonsters, StartEmitters, DropProps, AddBuffs, RaiseWall}) action(end);
}

void StartBulletEmitter(const BulletConfig& bullet, std::string_view field, int emitterId, Handle<Battler> sender,
                        Handle<Battler> target, Vec3 position, Vec3 forward) {
  if (!sender) return;
  Guarded([&] {
    // Checked before a controller is created, so an unknown id does not leave one without data.
    RequireNamedRow<EmitterConfig>(bullet, field, emitterId);
    EmitterMgr::CreateEnemyCtrl()->SetData(emitterId, sender, target, position, forward, false);
  });
}

Handle<Effect> SpawnEffectAt(int effectId, Vec3 position, Quat rotation) {
  const Handle<Effect> effect = SpawnMgr::Instance()->SpawnEffect(effectId, nullptr);
  // An empty handle is passed back for the caller to judge; `RaiseWall` raises on it.
  if (effect) {
    effect->gameObject->SetPosition(position);
    effect->gameObject->SetRotation(rotation);
  }
  return effect;
}

}  // namespace darbi

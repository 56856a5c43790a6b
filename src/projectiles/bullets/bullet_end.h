#pragma once

#include "projectiles/bullets/base_bullet.h"

// What bullets leave behind. A faulty entry of a row is reported, and costs only itself.
namespace darbi {

/// Emitters, called monsters, dropped props, buffs on the sender and a wind wall, in that order.
void RunEndActions(const BulletEnd& end);
/// The same with the monsters first.
void RunStandingEndActions(const BulletEnd& end);

/// Does nothing once the sender is gone.
void StartBulletEmitter(int emitterId, Handle<Battler> sender, Handle<Battler> target, Vec3 position, Vec3 forward);
/// An effect that belongs to no unit; none when it has no row.
Handle<Effect> SpawnEffectAt(int effectId, Vec3 position, Quat rotation);

}  // namespace darbi

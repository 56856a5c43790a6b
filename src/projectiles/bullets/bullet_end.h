#pragma once

#include "foundation/config/config_data_mgr.h"
#include "projectiles/bullets/base_bullet.h"

// What bullets leave behind. A faulty entry of a row is reported, and costs only itself.
namespace darbi {

/// Emitters, called monsters, dropped props, buffs on the sender and a wind wall, in that order.
void RunEndActions(const BulletEnd& end);
/// The same with the monsters first.
void RunStandingEndActions(const BulletEnd& end);

/// The row of `T` that `field` of a bullet's row names. When it cannot be had, raises with the bullet's row and field
/// ahead of the reason, so that an author learns which entry to mend.
template <Record T>
ConfigRef<T> RequireNamedRow(const BulletConfig& bullet, std::string_view field, int id) {
  try {
    return ConfigDataMgr::RequireConfigData<T>(id);
  } catch (const Error& error) {
    Fail("BulletConfig row {}: {}: {}", bullet.ID, field, error.what());
  }
}

/// Starts emitter `emitterId`, which `field` of the bullet's row names. Does nothing once the sender is gone; a missing
/// emitter is reported and costs only itself.
void StartBulletEmitter(const BulletConfig& bullet, std::string_view field, int emitterId, Handle<Battler> sender,
                        Handle<Battler> target, Vec3 position, Vec3 forward);
/// An effect that belongs to no unit; none when it has no row.
Handle<Effect> SpawnEffectAt(int effectId, Vec3 position, Quat rotation);

}  // namespace darbi

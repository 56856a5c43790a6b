#pragma once

namespace darbi {

/// Registers the components and script classes of bullets, emitters, effects and props.
void RegisterProjectiles();

// Its steps, one a sub-folder.
void RegisterBullets();
void RegisterEmitters();
void RegisterEffects();
void RegisterProps();

}  // namespace darbi

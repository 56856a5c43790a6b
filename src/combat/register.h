#pragma once

namespace darbi {

/// Registers the combat's components, tree agents and script classes.
void RegisterCombat();

// Its steps, one a sub-folder.
void RegisterAttributes();
void RegisterBuffs();
void RegisterHits();
void RegisterSkills();

}  // namespace darbi

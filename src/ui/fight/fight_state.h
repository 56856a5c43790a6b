#pragma once

#include <string>
#include <string_view>

/// What the pieces of the fight display ask about the player and the fight.
namespace darbi::FightState {

/// False also between a map's loading and its arena's creation.
bool IsRunning();

/// The player's squad's present energy; 0 before the arena has set it up.
float SquadEnergy();

/// A key of the key-value store for this role. Unlike in the player data's keys, the role id comes first.
std::string RoleKey(std::string_view name);

}  // namespace darbi::FightState

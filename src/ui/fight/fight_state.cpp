/*
 * Answers each question afresh from the arena or the player's data, keeping no state of its own,
 * and turns a missing arena or energy entry into false or 0.
 */
#include "ui/fight/fight_state.h"

#include "arena/arena_mgr.h"
#include "services/player/game_data.h"
#include "services/player/player.h"

namespace darbi::FightState {

bool IsRunning() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  return arena && !arena->IsStop;
}

float SquadEnergy() {
  const auto* energy = Player::Inst().Data.GroupEnergyData.Find(GameData::MasterHeroGroupId);
  return energy ? energy->currentEnergy.GetRawValue() : 0;
}

std::string RoleKey(std::string_view name) { return fmt::format("{}{}", Player::Inst().Data.roleId, name); }

}  // namespace darbi::FightState

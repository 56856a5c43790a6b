#include "units/buff_change_body.h"

#include "arena/spawning/spawn_mgr.h"
#include "foundation/config/records/heroes.h"
#include "foundation/toolkits/positions.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "units/control/leader.h"
#include "units/tank.h"

namespace darbi {
namespace {

/// None while another hero is controlled.
Handle<Hero> ControlledVehicle() {
  const Handle<Hero> hero = Leader::Instance()->CurHero;
  return hero && hero->IsTank() ? hero : nullptr;
}

}  // namespace

BuffChangeBody& BuffChangeBody::Instance() { return Global<BuffChangeBody>(); }

void BuffChangeBody::AddBuff(int heroId) {
  if (const Handle<Hero> hero = SpawnMgr::Instance()->SpawnHero(heroId, 1)) InitHero(*hero);
}

void BuffChangeBody::AddBuff(std::shared_ptr<FightHeroData> heroData) {
  if (ControlledVehicle()) return;
  const Handle<Tank> tank = SpawnMgr::Instance()->SpawnTank(std::move(heroData));
  if (!tank) return;
  if (GroupEnergyData* energy = Player::Inst().Data.GroupMechaEnergyData.Find(GameData::MasterHeroGroupId)) {
    energy->currentEnergy -= tank->Row().GundaEnergy;
  }
  InitHero(*tank);
}

void BuffChangeBody::KillHero() {
  if (const Handle<Hero> vehicle = ControlledVehicle()) vehicle->KillMySelf(true);
}

void BuffChangeBody::InitHero(Hero& hero) {
  Leader& leader = *Leader::Instance();
  if (const Handle<Hero> current = leader.CurHero) {
    hero.SetBornPos(ToolKits::FindClosestWalkablePos(current->Position(), current->Position() + hero.OffsetPos));
  }
  leader.CurHero = hero;
  hero.Object().SetRotation(leader.Object().Rotation());
}

}  // namespace darbi

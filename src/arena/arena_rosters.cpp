// Questions about who is in the fight.
#include "arena/arena_mgr.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

/// The pet or the vehicle, if it has that id.
Handle<Hero> Companion(const ArenaMgr& arena, int heroId) {
  // The pet is asked first, and either handle may be null.
  for (const Handle<Hero> hero : {arena.Pet, arena.Mecha}) {
    if (hero && hero->HeroId == heroId) return hero;
  }
  return nullptr;
}

// Leaves the pet and the vehicle out, which lets GetHeroLv tell them from roster heroes.
bool IsInRoster(const ArenaMgr& arena, int heroId, int group, bool includeDeads) {
  return arena.GetHeroById(heroId, group) || (includeDeads && arena.GetDeadHero(heroId, group));
}

}  // namespace

// The unit is filed under the group it has now, so GroupId must be set before the call. Nothing
// stops a second call from listing it twice.
void ArenaMgr::AddFriend(Battler& battler) { Friends.GetOrAdd(battler.GroupId).push_back(battler); }

void ArenaMgr::AddSummon(Summon& summon) { GetSummons(summon.GroupId).push_back(summon); }

// Returns the list itself and not a copy, so a loop over it must not add or remove heroes. The
// shared empty list lets a const call answer for an unknown group.
const std::vector<Handle<Hero>>& ArenaMgr::LivingHeros(int group) const {
  static const std::vector<Handle<Hero>> kNobody;
  const auto* heroes = Heros.Find(group);
  return heroes ? *heroes : kNobody;
}

Handle<Hero> ArenaMgr::GetHeroById(int heroId, int group) const {
  for (const Handle<Hero> hero : LivingHeros(group)) {
    if (hero->HeroId == heroId) return hero;
  }
  return nullptr;
}

// Hands out the shared record itself, which ReviveHero then uses to find and remove the roster's
// entry.
std::shared_ptr<FightHeroData> ArenaMgr::GetDeadHero(int heroId, int group) const {
  const Roster* dead = DeadHeros.Find(group);
  if (!dead) return nullptr;
  const auto found = std::ranges::find_if(*dead, [&](const auto& hero) { return hero && hero->Id == heroId; });
  return found == dead->end() ? nullptr : *found;
}

bool ArenaMgr::HasHero(int heroId, int group, bool includeDeads) const {
  return IsInRoster(*this, heroId, group, includeDeads) || Companion(*this, heroId);
}

bool ArenaMgr::HaveHero(int heroId, int group) const { return HasHero(heroId, group, false); }

int ArenaMgr::GetHeroLv(int heroId, int group, bool includeDeads) const {
  // Roster heroes come before companions, and their level is the player's even when another group
  // is asked about. A dead hero with includeDeads off falls through to the companions and normally
  // ends at -1.
  if (IsInRoster(*this, heroId, group, includeDeads)) return Player::Inst().Data.GetHeroBreakLv(heroId);
  const Handle<Hero> companion = Companion(*this, heroId);
  return companion ? static_cast<int>(companion->Level) : -1;
}

int ArenaMgr::GetHeroCount(int group, bool includePet) const {
  // With four living heroes, a pet and an owned vehicle this is 6, or 5 without the pet. The
  // vehicle is counted by ownership, whether or not Mecha is set.
  return CountOf(LivingHeros(group)) + (includePet && Pet ? 1 : 0) + (Player::Inst().Data.HaveMecha() ? 1 : 0);
}

int ArenaMgr::GetHeroGenderCount(int group, int gender) const {
  return static_cast<int>(
      std::ranges::count_if(LivingHeros(group), [&](Handle<Hero> hero) { return hero->Gender == gender; }));
}

// Dead heroes do not count, and a star level above the limit passes too.
bool ArenaMgr::IsHeroMaxStar(int heroId, int group) const {
  return std::ranges::any_of(LivingHeros(group),
                             [&](Handle<Hero> hero) { return hero->HeroId == heroId && hero->StarLv >= MaxStarLv(); });
}

double ArenaMgr::GetAllHerosBloodValue(int group) const {
  double sum = 0;
  for (const Handle<Hero> hero : LivingHeros(group)) sum += hero->Hp();
  return sum;
}

// Gives 0 for a group without living heroes, so test it before dividing by it.
double ArenaMgr::GetAllHerosMaxBloodValue(int group) const {
  double sum = 0;
  for (const Handle<Hero> hero : LivingHeros(group)) sum += hero->MaxHp();
  return sum;
}

void ArenaMgr::SetHeroOffsetPos(float scale) {
  const Handle<Hero> controlled = Leader::Instance()->CurHero;
  // While the player controls a vehicle, the formation keeps its scale. With no controlled hero,
  // the loop below scales the whole squad.
  if (controlled && controlled->IsTank()) return;
  for (const Handle<Hero> hero : LivingHeros(GameData::MasterHeroGroupId)) {
    if (hero != controlled) hero->SetOffsetPos(scale);
  }
}

}  // namespace darbi

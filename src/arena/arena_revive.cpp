// The groups' energy capacities, and bringing dead heroes back.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/attributes/attribute_enum.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/settings.h"
#include "foundation/toolkits/lookups.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

constexpr int kReviveEffectRow = 5;
constexpr int kReviveBuffsRow = 11;
// The revive functions below act on this group alone, while energy capacities are kept for every
// group.
constexpr int kSquad = GameData::MasterHeroGroupId;

/// The ids in a row of `Commondefine`. A mistake there is logged, and costs a revive only that effect or buff.
std::vector<int> DefinedIds(int row) {
  // Bad pieces are skipped one by one and empty ones are dropped without a message: "12;x;15;"
  // gives 12 and 15 and logs one error, for "x".
  std::vector<int> ids;
  const auto define = ConfigDataMgr::GetConfigData<Commondefine>(row);
  if (!define) {
    Log::Error("Commondefine has no row {}", row);
    return ids;
  }
  for (const std::string& piece : Text::Split(define->value, ";", Text::EmptyPieces::Drop)) {
    if (const auto id = Text::ParseInt(piece)) {
      ids.push_back(*id);
    } else {
      Log::Error("Commondefine {}: value: \"{}\" is not an id", row, piece);
    }
  }
  return ids;
}

// What one hero adds to its group's capacity. A hero that the player has not unlocked counts as
// level 1; a level without a row ends the call through Fail.
int EnergyShare(int heroId) {
  const HeroInfo* unlocked = Player::Inst().Data.UnLockHeros.Find(heroId);
  const int level = unlocked ? unlocked->level : 1;
  const auto row = ToolKits::GetHeroLevelDataByKeys(heroId, level);
  if (!row) Fail("HeroLevelConfig has no level {} of hero {}", level, heroId);
  return row->MaxEnergy;
}

// Refers straight into the player data, so writing through it changes the stored amount. A group
// without an entry gets one here.
XFloat& CurrentEnergy(int group) { return Player::Inst().Data.GroupEnergyData.GetOrAdd(group).currentEnergy; }

Vec3 LeaderPosition() { return Require(Leader::Instance()->CurHero, "the leader's hero").Position(); }

}  // namespace

void ArenaMgr::SetReviveBuffConfig() {
  const std::vector<int> effects = DefinedIds(kReviveEffectRow);
  // Only the row's first id is used, and 0 stands for no effect when the row gives none.
  _reviveEffId = effects.empty() ? 0 : effects.front();
  _reviveBuffs = DefinedIds(kReviveBuffsRow);
}

void ArenaMgr::InitAllGroupEnergy() {
  for (const auto& [group, roster] : Player::Inst().Data.CurrentSceneHeros()) {
    for (const auto& hero : roster) {
      if (!(hero->Hp > 0)) continue;
      // A hero whose config row is missing loses only its own share; the loop goes on with the
      // others. The extra ENERGY below raises the present amount and leaves the capacity alone.
      Guarded([&] { AddHeroEnergy(*hero); });
      if (const float* extra = hero->ExtraAttrData.Find(static_cast<int>(AttributeEnum::ENERGY))) {
        CurrentEnergy(hero->GroupId) += *extra;
      }
    }
  }
}

// Adds one hero's share and then cuts the sum to the first entry of the chapter's limits: with a
// capacity of 90, a share of 20 and a limit of 100, the result is 100.
void ArenaMgr::AddHeroEnergy(const FightHeroData& heroData) {
  XFloat& capacity = AllGroupEnergy.GetOrAdd(heroData.GroupId);
  float sum = static_cast<float>(capacity) + static_cast<float>(EnergyShare(heroData.Id));
  // A chapter that names no limit has none.
  if (const auto& limits = SceneMgr::inst().Chapter().Energy; !limits.empty()) {
    sum = std::min(sum, static_cast<float>(limits.front()));
  }
  capacity = sum;
  // The limit above does not apply to this second capacity.
  if (const auto row = ToolKits::RequireHeroConfig(heroData.Id); row->Type == BattlerDefine::Tank) {
    AllMechaGroupEnergy.GetOrAdd(heroData.GroupId) += static_cast<float>(row->GundaEnergy);
  }
}

Hero& ArenaMgr::SpawnBesideLeader(const FightHeroData& heroData) {
  AddHeroEnergy(heroData);
  // Taken before the spawn, which may reuse the object that the leader points at. The offset can
  // only be added afterwards, because it belongs to the spawned hero.
  const Vec3 centre = LeaderPosition();
  Hero& hero = *SpawnMgr::Instance()->SpawnHero(heroData.Id, heroData.StarLv);
  hero.SetBornPos(centre + hero.OffsetPos);
  return hero;
}

void ArenaMgr::ReviveHero(int heroId) {
  const auto dead = GetDeadHero(heroId, kSquad);
  if (!dead) return;
  Hero& hero = SpawnBesideLeader(*dead);
  // The record leaves the roster only after the spawn has succeeded, so a failed spawn keeps the
  // hero available for another revive.
  RemoveFirst(GetDeadHeros(kSquad), dead);
  hero.GetEffect(_reviveEffId, true);
}

void ArenaMgr::RandomReviveHero(int count) {
  // Tested first because GetDeadHeros would create the missing entry.
  if (!DeadHeros.Contains(kSquad)) return;
  for (int i = 0; i < count; ++i) {
    // Fetched anew each round, since every revive shortens the roster: with three dead and a count
    // of five, three come back and the last two rounds do nothing.
    const Roster& candidates = GetDeadHeros(kSquad);
    const int index = Random::Range(0, CountOf(candidates));
    if (candidates.empty()) continue;
    const auto dead = candidates[index];
    Hero& hero = SpawnBesideLeader(Require(dead, "a dead hero's record"));
    RemoveFirst(GetDeadHeros(kSquad), dead);
    hero.GetEffect(_reviveEffId, true);
  }
}

// Rebuilds the squad from the carried roster without asking who is dead or alive, so it suits a
// squad that is down as a whole. Capacity and present energy both restart at zero and grow by the
// same shares: heroes with 30 and 40 come back with 70 of 70.
void ArenaMgr::ReiviveAllHero() {
  PlayerData& data = Player::Inst().Data;
  SpawnMgr& spawner = *SpawnMgr::Instance();
  CurrentEnergy(kSquad) = 0.0f;
  AllGroupEnergy.Set(kSquad, 0.0f);
  std::ranges::stable_sort(data.SelectedHeros, {}, &HeroData::Order);

  const bool hasRevivePoint = SceneMgr::inst().Dungeon().RelivePos == 1;
  for (const auto& carried : data.CurrentSceneHeros().GetOr(kSquad)) {
    const int type = ToolKits::RequireHeroConfig(carried->Id)->Type;
    if (type == BattlerDefine::Pet || type == BattlerDefine::Tank) continue;
    // Read first: the new hero may come out of the pool as the very object that the leader still points at.
    const Vec3 position = hasRevivePoint ? spawner.RelivePos : LeaderPosition();
    Hero& hero = *spawner.SpawnHero(carried->Id, carried->StarLv);
    hero.SetBornPos(position);
    hero.GetEffect(_reviveEffId, true);
    // Beyond the chapter's limit, on purpose: it is part of what a full revive buys.
    const auto share = static_cast<float>(Require(hero.LevelData, "the hero's level row").MaxEnergy);
    AllGroupEnergy.GetOrAdd(hero.GroupId) += share;
    CurrentEnergy(kSquad) += share;
  }

  Leader& leader = *Leader::Instance();
  // The leader needs a new hero before the buffs are given, because they are put on CurHero, which
  // is also passed as their source.
  leader.BindNextHero();
  // This drops the records of all groups, not just the squad's.
  DeadHeros.Clear();
  for (const int buffId : _reviveBuffs) BuffMgr::AddBuff(leader.CurHero, *leader.CurHero, buffId);
}

}  // namespace darbi

// Three teams in a row on one map: the result of each, and emptying the map for the next.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/known_hero.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/scope_exit.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/bullets/wind_wall.h"
#include "projectiles/effects/effect_mgr.h"
#include "projectiles/effects/hit_effect.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "projectiles/props/prop.h"
#include "services/net/messages/requests.h"
#include "services/player/player.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

constexpr int kTeamCount = 3;

// The loop binds by reference, so the stored energies themselves drop to 0 while their groups stay
// listed.
void DrainEnergies(GroupEnergies& energies) {
  for (auto& [group, energy] : energies) energy.currentEnergy = 0.0f;
}

}  // namespace

bool ArenaMgr::IsMultiTeamFight() { return SceneMgr::inst().ChapterType() == PlayerData::DungeonType::CSPVP; }

// TeamIndex moves on only while a team is left: from 1, two calls give 2 and 3, and the third
// returns false and leaves it at 3.
bool ArenaMgr::NextTeamFight() {
  if (TeamIndex >= kTeamCount) return false;
  ++TeamIndex;
  return true;
}

// Has to run before NextTeamFight, since the entry is filed under the current TeamIndex, and
// before Reset, since ClearUnits empties the hero lists that are read here.
void ArenaMgr::RecordFightResult(bool isWin) {
  FightInfo info;
  info.TeamIndex = TeamIndex;
  info.Result = isWin ? ResultWon : ResultLost;
  // The fraction is cut off and not rounded: 42.9 is recorded as 42.
  info.FightTime = Truncate(Time::Now() - TeamStartTime);
  HeroTotals& hitPoints = info.HeroHp.emplace();
  // AllHeroDic is walked instead of Heros, so a hero whose unit can no longer be found still gets
  // an entry, with 0 hit points.
  for (const auto& [group, heroes] : AllHeroDic) {
    auto& ofGroup = hitPoints.GetOrAdd(group);
    for (const auto& [heroId, listed] : heroes) {
      const Handle<Hero> hero = KnownHero(*this, heroId, group);
      ofGroup.Set(heroId, hero ? hero->Hp() : 0);
    }
  }
  TeamFightInfo.push_back(std::move(info));
  Player::Inst().Data.SaveLastSceneHeros();
}

void ArenaMgr::GoToReStrart() { StartRoutine(ReStart()); }

// Runs over several frames. TeamIndex must already name the next team, because the roster to spawn
// is chosen by it; EndTeamFight moves it on through NextTeamFight.
Routine ArenaMgr::ReStart() {
  IsStop = true;
  JoyStickCtrl::Instance()->SetEnable(false);
  FightViewCtrl::Instance()->Reset();
  // Spawning waits until the whole of Reset is done. Units created any earlier would be wiped by
  // its later steps.
  const Routine reset = Reset();
  co_await reset;

  Player::Inst().Data.SetCurrentSceneHero(TeamIndex);
  // Reset has emptied the arena's group energies, so they are set up again before the new heroes
  // appear.
  InitAllGroupEnergy();
  if (!SpawnMgr::Instance()->SpawnSceneHero()) co_return;
  Leader::Instance()->FirstBindHero();
  SpawnMgr::Instance()->ShowBulletLayer(true);
  // In a PVP chapter the joystick stays off, as it was set at the start of the restart.
  if (!SceneMgr::inst().IsPVPChapter()) JoyStickCtrl::Instance()->SetEnable(true);
  FightViewCtrl::Instance()->Init();
  HandleContinueFight();
  FightViewCtrl::Instance()->CallAwaitedFightLuaFN("ShowOpening");
}

// Empties the map in stages with a frame between them: props, then units, then buffs with their
// counters, and at last the managers. Whoever needs the map empty must await this routine, because
// a plain call returns long before the end.
Routine ArenaMgr::Reset() {
  Leader::Instance()->Reset();
  ClearProps();
  co_await NextFrame();

  ClearUnits();
  co_await NextFrame();

  ClearBuffsAndCounters();
  {
    // Each hit effect ends itself in the frame in between. The request must not outlive a map that is left just then.
    HitEffect::IsDestroyRequest() = true;
    // The guard lives in the coroutine's frame, so it withdraws the request both when the wait is
    // over and when the routine is destroyed during it.
    const ScopeExit withdraw([] { HitEffect::IsDestroyRequest() = false; });
    co_await NextFrame();
  }

  WindWallMgr::Instance().Reset();
  StatsMgr::Instance()->Clear();
  BuffMgr::Instance().Clear();
  EmitterMgr::Instance().Reset();
  BulletMgr::Instance().Clear();
  EffectMgr::Instance().Reset();
  // These energies belong to the player data and are separate from the arena's own tables. Left
  // alone, they would carry one team's charge into the next team's fight.
  DrainEnergies(Player::Inst().Data.GroupEnergyData);
  DrainEnergies(Player::Inst().Data.GroupMechaEnergyData);
}

void ArenaMgr::ClearProps() {
  // A copy of the list is walked, so DoDestroy may change Props meanwhile. A prop that has gone by
  // its turn gives a false handle and is passed over.
  for (const Handle<Prop> prop : Snapshot(Props)) {
    if (prop) prop->DoDestroy();
  }
  Props.clear();
  HeroProps.clear();
  ThreeChooseOneProps.clear();
  LastPickedProp = nullptr;
}

void ArenaMgr::ClearUnits() {
  // Units are reset while the lists still hold them, and the lists are emptied afterwards. One
  // unit's Reset may end another, hence the copy and the check of each handle.
  for (const Handle<Battler> unit : Snapshot(Battlers)) {
    if (unit) unit->Reset();
  }
  Battlers.clear();
  Monsters.clear();
  ArrowMonsters.clear();
  Friends.Clear();
  Heros.Clear();
  Summons.Clear();
  Boss.clear();
  SpawnIdMonsters.Clear();
  AllHeroDic.Clear();
  Pet = nullptr;
  Mecha = nullptr;
  DeadHeros.Clear();
}

// DropBuffs needs a group's counts and types beside its buffs, so the three dictionaries may be
// cleared only after the loop.
void ArenaMgr::ClearBuffsAndCounters() {
  for (auto& [group, buffs] : HeroBuffDict) {
    BuffMgr::DropBuffs(buffs, GetHeroBuffCountByGroup(group), GetHeroBuffTypeByGroup(group));
  }
  BuffMgr::DropBuffs(MonsterBuffDict, MonsterBuffCountDict, MonsterBuffTypeDict);
  HeroBuffDict.Clear();
  HeroBuffCountDict.Clear();
  HeroBuffTypeDict.Clear();
  _reviveBuffs.clear();

  CurBossShieldHp = MaxBossHp = CurBossHp = 0;
  FirstBossGroupType = 0;
  bossHp = 0;
  ClearLogData();
  touchItems.Clear();
  chooseItemsIndex.Clear();
  HasSaveChooseData.Clear();
  AllGroupEnergy.Clear();
  AllMechaGroupEnergy.Clear();
}

}  // namespace darbi

/*
 * Runs a summon's life on the heroes' side. SetUp first enters it in the master hero's group
 * without an owner; SetAttByHero then moves it to its owner's group and adds a share of the
 * owner's or the group's strength. GroupId ties these steps together, since it is the key under
 * which the arena's lists hold the summon. RunDeath takes it off those lists again.
 */
#include "units/summon.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/destination_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "foundation/config/records/monsters.h"
#include "services/player/game_data.h"
#include "units/control/summon_ctrl.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// The values of `summonAttrType`.
enum class StrengthSource { Owner = 1, Group = 2 };

/// The shares of its source's values that a summon gains.
struct Shares {
  explicit Shares(const MonsterConfig& config) {
    // All four columns have to be present, even for a share of 0. A row whose summonAttrType names
    // neither source never gets here.
    const auto column = [&](int index) { return At(config.summonAttrParams, index, "a summon's summonAttrParams"); };
    attack = column(0);
    defence = column(1);
    hp = column(2);
    atkSpeed = column(3);
  }

  float attack, defence, hp, atkSpeed;
};

}  // namespace

Handle<EnemyCtrl> Summon::AddController() { return Object().AddComponent<SummonCtrl>(); }

void Summon::InitBlood() {
  // A summon takes the plain bar, not a monster's.
  Battler::InitBlood();  // NOLINT(bugprone-parent-virtual-call)
  ResetData();
}

void Summon::SetUp() {
  GroupId = GameData::MasterHeroGroupId;
  // Objects are reused through the pool, so an owner from an earlier life must not linger.
  Owner = nullptr;
  TakeUid(SpawnMgr::MonsterIdx(), "Summon");
  ShowBlood();
  InitController();
  SetRimColor(kFriendRim);
  DestinationMgr::Inst().RefreshPos();
  ArenaMgr::Instance()->Battlers.emplace_back(this);
  JoinGroup();
  BuffMgr::OnRefreshTeamBuff(*this);
  TellScripts(ScriptKind::Summon, ScriptState::Arrived);
}

void Summon::JoinGroup() {
  ArenaMgr::Instance()->AddFriend(*this);
  ArenaMgr::Instance()->AddSummon(*this);
}

void Summon::LeaveGroup() {
  ArenaMgr& arena = *ArenaMgr::Instance();
  if (auto* friends = arena.Friends.Find(GroupId)) RemoveFirst(*friends, this);
  if (auto* summons = arena.Summons.Find(GroupId)) RemoveFirst(*summons, this);
}

void Summon::SetAttByHero(Battler& myHero) {
  Owner = myHero;
  BuffMgr::OnClearTeamBuff(*this);
  // This has to come before GroupId changes: LeaveGroup looks the lists up by the current id, and
  // would otherwise leave the summon in its old group's lists.
  LeaveGroup();
  GroupId = myHero.GroupId;
  JoinGroup();
  const auto source = static_cast<StrengthSource>(Row().summonAttrType);
  if (source == StrengthSource::Group) TakeGroupStrength();
  if (source == StrengthSource::Owner) TakeOwnerStrength(myHero);
  BuffMgr::OnRefreshTeamBuff(*this);
}

// GroupId is already the owner's here. Attack and health lose their fraction hero by hero: attacks
// of 10.9 and 20.9 add up to 30, and a share of 0.5 gives 15.
void Summon::TakeGroupStrength() {
  const Shares shares(Row());
  double attack = 0, defence = 0, hp = 0, atkSpeed = 0;
  for (const Handle<Hero> hero : ArenaMgr::Instance()->LivingHeros(GroupId)) {
    attack += std::trunc(hero->Attack);
    defence += static_cast<double>(hero->Def);
    hp += std::trunc(hero->MaxHp());
    atkSpeed += hero->AtkSpeed();
  }
  // Single precision here and double for the owner alone, on purpose.
  Strengthen(shares.attack * static_cast<float>(attack), shares.defence * static_cast<float>(defence),
             shares.hp * static_cast<float>(hp), atkSpeed * shares.atkSpeed);
}

void Summon::TakeOwnerStrength(const Battler& owner) {
  const Shares shares(Row());
  Strengthen(owner.Attack * shares.attack, static_cast<double>(owner.Def) * shares.defence, owner.MaxHp() * shares.hp,
             double{owner.AtkSpeed()} * shares.atkSpeed);
  // These three replace the summon's values instead of adding to them, and only the Owner source
  // hands them on.
  ExtraHurt = owner.ExtraHurt;
  AtkExtraHurt = owner.AtkExtraHurt;
  SkillExtraHurt = owner.SkillExtraHurt;
}

// The gains add to what the summon has, so a second call stacks. An attack gain of 52.5 adds 52,
// while attack speed keeps its fraction. Health is filled after the maximum has grown, so the
// summon starts full.
void Summon::Strengthen(double attack, double defence, double hp, double atkSpeed) {
  Attack += std::trunc(attack);
  Def += Truncate<int64_t>(defence);
  SetMaxHp(MaxHp() + std::trunc(hp));
  SetHp(MaxHp());
  SetAtkSpeed(AtkSpeed() + static_cast<float>(atkSpeed));
}

/// Not the base death, on purpose: its wind walls, its bar and its clock stay as they are.
void Summon::RunDeath(bool /*isAddPro*/) {
  TellScripts(ScriptKind::Summon, ScriptState::Died);
  BuffMgr::OnClearBuff(*this);
  OnDieEvent().RaiseGuarded(*this);
  DropLoot();
  ShowDieAction();
  LeaveGroup();
  RemoveFirst(ArenaMgr::Instance()->Battlers, this);
}

}  // namespace darbi

/*
 * Turns the name of a place where buffs live into the tables that hold them: a unit's own, the
 * arena's for monsters, or those of one hero group. Of, OfGroup and TeamOf only choose the name;
 * Reach and LookTeamCounter go to the unit or the arena at each use, so no table pointer is kept
 * between calls. Find and CollectIds read through Look and so make no tables.
 */
#include "combat/buffs/buff_scope.h"

#include "arena/arena_mgr.h"
#include "combat/buffs/buff.h"
#include "units/battler.h"

namespace darbi {

BuffScope BuffScope::Of(int teamBuffType, const Battler& battler) {
  if (static_cast<TeamBuffType>(teamBuffType) == TeamBuffType::One) return Own(battler);
  return OfGroup(teamBuffType, battler.GroupId);
}

BuffScope BuffScope::OfGroup(int teamBuffType, int group) {
  switch (static_cast<TeamBuffType>(teamBuffType)) {
    case TeamBuffType::One:
      return {};
    case TeamBuffType::AllMonster:
    case TeamBuffType::TypeMonster:
      return Monsters();
    case TeamBuffType::AllHero:
    case TeamBuffType::TypeHero:
    case TeamBuffType::IdHero:
    case TeamBuffType::AllSummon:
    case TeamBuffType::OneIdSummon:
      return HeroGroup(group);
  }
  // Reached by a row value outside the enum; the empty scope then makes CheckTeamBuff answer
  // false.
  return {};
}

BuffScope BuffScope::TeamOf(const Battler& battler) {
  // A pet goes with its hero group even when it is not a friend.
  return battler.IsFriend() || battler.BattlerType == BattlerDefine::Pet ? HeroGroup(battler.GroupId) : Monsters();
}

BuffScope::Tables BuffScope::Reach(bool create) const {
  // Comes before the arena is asked for, so a unit's own buffs work without one.
  if (_place == Place::Unit) return {&_unit->BuffDict, &_unit->BuffCountDict, &_unit->BuffTypeDict};
  ArenaMgr* arena = ArenaMgr::Instance().Get();
  if (!arena || _place == Place::Nowhere) return {};
  if (_place == Place::Monsters) {
    return {&arena->MonsterBuffDict, &arena->MonsterBuffCountDict, &arena->MonsterBuffTypeDict};
  }
  if (create) {
    return {&arena->GetHeroBuffByGroup(_group), &arena->GetHeroBuffCountByGroup(_group),
            &arena->GetHeroBuffTypeByGroup(_group)};
  }
  return {arena->HeroBuffDict.Find(_group), arena->HeroBuffCountDict.Find(_group),
          arena->HeroBuffTypeDict.Find(_group)};
}

// Has to choose the same table as Reach without create, or the counts would not match the buffs
// that are visited.
const BuffMgr::Counter* BuffScope::LookTeamCounter(bool byType) const {
  const ArenaMgr* arena = ArenaMgr::Instance().Get();
  if (!arena || _place == Place::Nowhere) return nullptr;
  if (_place == Place::Monsters) return byType ? &arena->MonsterBuffTypeDict : &arena->MonsterBuffCountDict;
  return byType ? arena->HeroBuffTypeDict.Find(_group) : arena->HeroBuffCountDict.Find(_group);
}

Buff* BuffScope::Find(int buffId) const {
  const BuffMgr::BuffTable* buffs = Look().buffs;
  Buff* buff = buffs ? buffs->GetOr(buffId).Get() : nullptr;
  // A script may have reset or pooled a buff without taking it out of its table.
  return buff && buff->IsInUse() && buff->Id == buffId ? buff : nullptr;
}

void BuffScope::CollectIds(std::vector<int>& ids) const {
  const BuffMgr::BuffTable* buffs = Look().buffs;
  if (!buffs) return;
  for (const auto& entry : *buffs) ids.push_back(entry.first);
}

}  // namespace darbi

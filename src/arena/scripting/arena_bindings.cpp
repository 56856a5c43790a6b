/*
 * Exposes ArenaMgr to the scripts as one class. BindArena creates the class and passes its binder
 * through a row of helpers, each adding the names of one subject. Data members are mostly bound as
 * they are, so a script's assignment changes the state the C++ side works with, and no check
 * stands between them. Where a plain binding would not do, a small adapter steps in: the chapter
 * tables are reached through a member pointer, and the world boss's hurts are copied into an
 * optional.
 */
#include "arena/arena_mgr.h"
#include "arena/scripting/bindings.h"
#include "combat/buffs/buff.h"
#include "engine/media/render/lighting.h"
#include "engine/script/module.h"
#include "projectiles/props/prop.h"
#include "services/net/messages/requests.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

using ArenaClass = script::ClassBinder<ArenaMgr>;

/// Assigning to it re-points the arena alone, and not the player data that may share the old table.
template <class Table>
void BindChapterTable(ArenaClass arena, std::string_view name, std::shared_ptr<Table> ArenaMgr::ChapterTables::*table) {
  // Both lambdas call Tables() at each access and keep only the member pointer, so a script sees
  // the table in use at that moment and not the one from the time of binding. The setter swaps the
  // shared pointer and copies no entries, so other holders of the old table keep it unchanged.
  arena.StaticProperty(
      name, [table] { return ArenaMgr::Tables().*table; },
      [table](std::shared_ptr<Table> value) { ArenaMgr::Tables().*table = std::move(value); });
}

// Turns the pointer into an optional, so a null becomes an empty value for the script. When there
// are hurts the script gets a copy, and changing it does not touch the arena's own record.
std::optional<ArenaMgr::BossHurts> WorldBossHurt() {
  const ArenaMgr::BossHurts* hurts = ArenaMgr::GetWorldBossHurt();
  return hurts ? std::optional(*hurts) : std::nullopt;
}

// What belongs to the class and needs no arena object. TimeScale has a getter and a setter of its
// own, so a script's assignment runs SetTimeScale and does not just store a number.
void BindStatics(ArenaClass arena) {
  arena.StaticProperty("Instance", &ArenaMgr::Instance)
      .StaticProperty("IsLoadFightDataFromDatabase", &ArenaMgr::IsLoadFightDataFromDatabase)
      .StaticProperty("MaxHeroCount", &ArenaMgr::MaxHeroCount)
      .StaticProperty("MaxStarLv", &ArenaMgr::MaxStarLv)
      .StaticProperty("IsUsingNewBloosMode", &ArenaMgr::IsUsingNewBloosMode)
      .StaticProperty("ShowHurtFlag", &ArenaMgr::ShowHurtFlag)
      .StaticProperty("ShowBlood", &ArenaMgr::ShowBlood)
      .StaticProperty("RecodeHurt", &ArenaMgr::RecodeHurt)
      .StaticProperty("ShowEffect", &ArenaMgr::ShowEffect)
      .StaticProperty("InvisibleEffects", &ArenaMgr::InvisibleEffects)
      .StaticProperty("BgMusic", &ArenaMgr::BgMusic)
      .StaticProperty("EnterFightScene", &ArenaMgr::EnterFightScene)
      .StaticProperty("fightNoRes", &ArenaMgr::fightNoRes)
      .StaticProperty("offposScale", &ArenaMgr::offposScale)
      .StaticProperty("TotalExp", &ArenaMgr::TotalExp)
      .StaticProperty("TimeScale", &ArenaMgr::TimeScale, &ArenaMgr::SetTimeScale)
      .Static("AddFightReward", &ArenaMgr::AddFightReward);
  // The script names differ from the members behind them: CurFightRewards is rewards, and
  // HeroDieCounter is heroDeaths. Since the member pointer makes that link, a member can be
  // renamed without touching the scripts, but a changed string breaks them.
  BindChapterTable(arena, "CurFightRewards", &ArenaMgr::ChapterTables::rewards);
  BindChapterTable(arena, "CurEquipRewards", &ArenaMgr::ChapterTables::equipRewards);
  BindChapterTable(arena, "FightSelectItems", &ArenaMgr::ChapterTables::selectItems);
  BindChapterTable(arena, "HeroDieCounter", &ArenaMgr::ChapterTables::heroDeaths);
}

// The state and steps of a fight. A Property can be assigned by scripts and a ReadOnly cannot.
// IsMultiTeamFight and QuitFight are called on the class, while StartFight, ReStart and the other
// methods need the arena object.
void BindCourse(ArenaClass arena) {
  // Setting IsFightEnd from a script reaches the level as well: its calls for new monsters are
  // refused from then on, though random waves already under way go on. The quoted names are what
  // scripts write, so GoToReStrart and TirneTimeScale must keep their spelling here.
  arena.Property("IsStop", &ArenaMgr::IsStop)
      .Property("IsFightEnd", &ArenaMgr::IsFightEnd)
      .Property("aiCanAtk", &ArenaMgr::aiCanAtk)
      .Property("MonsterAIStop", &ArenaMgr::MonsterAIStop)
      .Property("TirneTimeScale", &ArenaMgr::TirneTimeScale)
      .Property("CreateStartTime", &ArenaMgr::CreateStartTime)
      .Property("FightStartTime", &ArenaMgr::FightStartTime)
      .Property("TeamStartTime", &ArenaMgr::TeamStartTime)
      .Property("TeamIndex", &ArenaMgr::TeamIndex)
      .ReadOnly("TeamFightInfo", &ArenaMgr::TeamFightInfo)
      .Static("IsMultiTeamFight", &ArenaMgr::IsMultiTeamFight)
      .Static("QuitFight", &ArenaMgr::QuitFight)
      .Method("StartFight", &ArenaMgr::StartFight)
      .Method("NextTeamFight", &ArenaMgr::NextTeamFight)
      .Method("RecordFightResult", &ArenaMgr::RecordFightResult)
      .Method("GoToReStrart", &ArenaMgr::GoToReStrart)
      .Method("ReStart", &ArenaMgr::ReStart)
      .Method("Reset", &ArenaMgr::Reset);
}

// The scene's light and the OrinalLight values can be read but not replaced from a script. The
// rest are the methods that play entries and exits, all called on the arena object.
void BindEntryAndExit(ArenaClass arena) {
  arena.ReadOnly("SceneLight", &ArenaMgr::SceneLight)
      .ReadOnly("OrinalLightColor", &ArenaMgr::OrinalLightColor)
      .ReadOnly("OrinalLightIntensity", &ArenaMgr::OrinalLightIntensity)
      .ReadOnly("OrinalAmLightColor", &ArenaMgr::OrinalAmLightColor)
      .Method("PlayHeroEnter", &ArenaMgr::PlayHeroEnter)
      .Method("PlayEnterChapterAni", &ArenaMgr::PlayEnterChapterAni)
      .Method("PlayEnterDungeonAni", &ArenaMgr::PlayEnterDungeonAni)
      .Method("StartPlayExitChapterAni", &ArenaMgr::StartPlayExitChapterAni)
      .Method("StartPlayExitDungeonAni", &ArenaMgr::StartPlayExitDungeonAni)
      .Method("PlayEnterAni", &ArenaMgr::PlayEnterAni)
      .Method("PlayExitAni", &ArenaMgr::PlayExitAni);
}

// These are the very lists that the level's words search. A script that replaces Monsters changes
// what killMonster and CheckHpBySpawn find, and an entry taken out of SpawnIdMonsters makes
// IsDeadBySpawn false, since that question first asks whether the spawn id is known.
void BindRosters(ArenaClass arena) {
  // The collections are writable as a whole, so an assignment replaces the list without passing
  // through AddFriend or AddSummon. HasHero and HaveHero are two separate methods, not two names
  // for one; the level's HaveHero question uses the second.
  arena.Property("Battlers", &ArenaMgr::Battlers)
      .Property("Monsters", &ArenaMgr::Monsters)
      .Property("ArrowMonsters", &ArenaMgr::ArrowMonsters)
      .Property("SpawnIdMonsters", &ArenaMgr::SpawnIdMonsters)
      .Property("Friends", &ArenaMgr::Friends)
      .Property("Heros", &ArenaMgr::Heros)
      .Property("Summons", &ArenaMgr::Summons)
      .Property("DeadHeros", &ArenaMgr::DeadHeros)
      .Property("AllHeroDic", &ArenaMgr::AllHeroDic)
      .Property("Pet", &ArenaMgr::Pet)
      .Property("Mecha", &ArenaMgr::Mecha)
      .Method("AddFriend", &ArenaMgr::AddFriend)
      .Method("AddSummon", &ArenaMgr::AddSummon)
      .Method("GetAllHeros", &ArenaMgr::GetAllHeros)
      .Method("GetSummons", &ArenaMgr::GetSummons)
      .Method("GetDeadHeros", &ArenaMgr::GetDeadHeros)
      .Method("GetHeroById", &ArenaMgr::GetHeroById)
      .Method("HasHero", &ArenaMgr::HasHero)
      .Method("HaveHero", &ArenaMgr::HaveHero)
      .Method("GetHeroLv", &ArenaMgr::GetHeroLv)
      .Method("GetHeroCount", &ArenaMgr::GetHeroCount)
      .Method("GetHeroGenderCount", &ArenaMgr::GetHeroGenderCount)
      .Method("IsHeroMaxStar", &ArenaMgr::IsHeroMaxStar)
      .Method("IsHerosFull", &ArenaMgr::IsHerosFull)
      .Method("GetAllHerosBloodValue", &ArenaMgr::GetAllHerosBloodValue)
      .Method("GetAllHerosMaxBloodValue", &ArenaMgr::GetAllHerosMaxBloodValue)
      .Method("SetHeroOffsetPos", &ArenaMgr::SetHeroOffsetPos);
}

// Buffs are kept in three tables for heroes and three for monsters, and scripts may assign all
// six. The lookups by group bound here are for heroes only, so for monsters a script has to read
// the tables themselves.
void BindBuffsAndProps(ArenaClass arena) {
  // Replacing Props also changes which drops the level's DeleDropRandom finds, since it walks that
  // list.
  arena.Property("HeroBuffDict", &ArenaMgr::HeroBuffDict)
      .Property("HeroBuffCountDict", &ArenaMgr::HeroBuffCountDict)
      .Property("HeroBuffTypeDict", &ArenaMgr::HeroBuffTypeDict)
      .Property("MonsterBuffDict", &ArenaMgr::MonsterBuffDict)
      .Property("MonsterBuffCountDict", &ArenaMgr::MonsterBuffCountDict)
      .Property("MonsterBuffTypeDict", &ArenaMgr::MonsterBuffTypeDict)
      .Property("Props", &ArenaMgr::Props)
      .Property("HeroProps", &ArenaMgr::HeroProps)
      .Property("ThreeChooseOneProps", &ArenaMgr::ThreeChooseOneProps)
      .Property("LastPickedProp", &ArenaMgr::LastPickedProp)
      .Property("touchItems", &ArenaMgr::touchItems)
      .Property("chooseItemsIndex", &ArenaMgr::chooseItemsIndex)
      .Property("HasSaveChooseData", &ArenaMgr::HasSaveChooseData)
      .Method("GetHeroBuffByGroup", &ArenaMgr::GetHeroBuffByGroup)
      .Method("GetHeroBuffCountByGroup", &ArenaMgr::GetHeroBuffCountByGroup)
      .Method("GetHeroBuffTypeByGroup", &ArenaMgr::GetHeroBuffTypeByGroup)
      .Method("LastDungeonPickItem", &ArenaMgr::LastDungeonPickItem)
      .Method("PickUpDungeonItem", &ArenaMgr::PickUpDungeonItem);
}

// Scripts can write both energy fields directly, besides calling InitAllGroupEnergy.
// ReiviveAllHero is the name under which scripts know that method.
void BindRevives(ArenaClass arena) {
  arena.Property("AllGroupEnergy", &ArenaMgr::AllGroupEnergy)
      .Property("AllMechaGroupEnergy", &ArenaMgr::AllMechaGroupEnergy)
      .Method("InitAllGroupEnergy", &ArenaMgr::InitAllGroupEnergy)
      .Method("ReviveHero", &ArenaMgr::ReviveHero)
      .Method("RandomReviveHero", &ArenaMgr::RandomReviveHero)
      .Method("ReiviveAllHero", &ArenaMgr::ReiviveAllHero);
}

// The boss itself may be assigned, but its health, greatest health and shield can only be read. An
// assignment to Boss does not run AddBoss or RemoveBoss.
void BindBosses(ArenaClass arena) {
  // GetWorldBossHurtNum is bound as a static property in spite of its name, so scripts read it
  // without a call. GetWorldBossHurt beside it is a function, and goes through the adapter above
  // and not straight to the arena, whose version returns a pointer.
  arena.Property("Boss", &ArenaMgr::Boss)
      .ReadOnly("FirstBossGroupType", &ArenaMgr::FirstBossGroupType)
      .ReadOnly("CurBossHp", &ArenaMgr::CurBossHp)
      .ReadOnly("MaxBossHp", &ArenaMgr::MaxBossHp)
      .ReadOnly("CurBossShieldHp", &ArenaMgr::CurBossShieldHp)
      .StaticProperty("GetWorldBossHurtNum", &ArenaMgr::GetWorldBossHurtNum)
      .Static("GetWorldBossHurt", &WorldBossHurt)
      .Method("AddBoss", &ArenaMgr::AddBoss)
      .Method("RemoveBoss", &ArenaMgr::RemoveBoss)
      .Method("ResetBossHp", &ArenaMgr::ResetBossHp)
      .Method("GetCurKillSpeedCount", &ArenaMgr::GetCurKillSpeedCount);
}

// The counters are open in two ways: through the Record methods, and by direct assignment, which
// skips whatever those methods do besides.
void BindCounters(ArenaClass arena) {
  arena.Property("heroHurtCounter", &ArenaMgr::heroHurtCounter)
      .Property("heroHurtCounterType", &ArenaMgr::heroHurtCounterType)
      .Property("heroHurtDetail", &ArenaMgr::heroHurtDetail)
      .Property("heroBearHurtCounter", &ArenaMgr::heroBearHurtCounter)
      .Property("heroShieldBearHurtCounter", &ArenaMgr::heroShieldBearHurtCounter)
      .Property("heroCureCounter", &ArenaMgr::heroCureCounter)
      .Property("monsterHurtCounter", &ArenaMgr::monsterHurtCounter)
      .Property("heroKillCounter", &ArenaMgr::heroKillCounter)
      .Property("monsterKilledCounter", &ArenaMgr::monsterKilledCounter)
      .Property("bossHurtDic", &ArenaMgr::bossHurtDic)
      .Property("luckMonsterHurt", &ArenaMgr::luckMonsterHurt)
      .Method("RecordHurt", &ArenaMgr::RecordHurt)
      .Method("RecordCure", &ArenaMgr::RecordCure)
      .Method("RecordKillBattler", &ArenaMgr::RecordKillBattler)
      .Method("GetHeroHurtCounterType", &ArenaMgr::GetHeroHurtCounterType)
      .Method("GetHeroHurtDetail", &ArenaMgr::GetHeroHurtDetail)
      .Method("GetHeroShieldBearHurtCounter", &ArenaMgr::GetHeroShieldBearHurtCounter);
}

// The collected figures belong to the arena object, while the functions that build, send and clear
// logs are called on the class.
void BindLogs(ArenaClass arena) {
  // abilityRecommend has a second way in: SetAbilityRecommend of the fight helpers sets single
  // entries, while an assignment here replaces the whole table.
  arena.Property("fpsList", &ArenaMgr::fpsList)
      .Property("secFpsList", &ArenaMgr::secFpsList)
      .Property("abilityChoices", &ArenaMgr::abilityChoices)
      .Property("abilityRecommend", &ArenaMgr::abilityRecommend)
      .Property("dropItems", &ArenaMgr::dropItems)
      .Property("totalSkillRelease", &ArenaMgr::totalSkillRelease)
      .Property("activeSkillRelease", &ArenaMgr::activeSkillRelease)
      .Property("pingList", &ArenaMgr::pingList)
      .Property("pickItems", &ArenaMgr::pickItems)
      .Property("totalMonsterSkillRelease", &ArenaMgr::totalMonsterSkillRelease)
      .Property("heroSkillLogList", &ArenaMgr::heroSkillLogList)
      .Property("monsterSkillLogList", &ArenaMgr::monsterSkillLogList)
      .Property("disconnect", &ArenaMgr::disconnect)
      .Property("bossHp", &ArenaMgr::bossHp)
      .Static("SendChapterStartLog", &ArenaMgr::SendChapterStartLog)
      .Static("SendDungeonStartLog", &ArenaMgr::SendDungeonStartLog)
      .Static("GetChapterStartLog", &ArenaMgr::GetChapterStartLog)
      .Static("GetDungeonStartLog", &ArenaMgr::GetDungeonStartLog)
      .Static("GetDungeonEndLog", &ArenaMgr::GetDungeonEndLog)
      .Static("GetChapterEndLog", &ArenaMgr::GetChapterEndLog)
      .Static("GetHeroSkillLogData", &ArenaMgr::GetHeroSkillLogData)
      .Static("GetMonsterSkillLogData", &ArenaMgr::GetMonsterSkillLogData)
      .Static("ClearLogData", &ArenaMgr::ClearLogData);
}

}  // namespace

// Runs as one of the binders added by RegisterArena. Each helper must get the binder of the class
// made here, since a name added elsewhere would not be part of ArenaMgr.
void BindArena(script::Module& module) {
  // Scripts can make a FightInfo themselves, without arguments. ArenaMgr gets no constructor here,
  // so scripts reach it through Instance.
  module.Class<FightInfo>("FightInfo").Constructor<>();
  // Naming Component as the base ties the class to what scripts know of components. The binder is
  // passed on by value, and each copy adds to the same script class.
  const ArenaClass arena = module.Class<ArenaMgr, Component>("ArenaMgr");
  // The split into helpers is by subject only: none of them reads what another has bound.
  BindStatics(arena);
  BindCourse(arena);
  BindEntryAndExit(arena);
  BindRosters(arena);
  BindBuffsAndProps(arena);
  BindRevives(arena);
  BindBosses(arena);
  BindCounters(arena);
  BindLogs(arena);
}

}  // namespace darbi

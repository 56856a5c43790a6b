// What a level's tree may call: waves, drops and buffs, and its questions about units and counters.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/level/vocabulary.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/maps.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "units/control/leader.h"
#include "units/control/random_positions.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

using GameData::EnemyHeroGroupId;
using GameData::MasterHeroGroupId;
using Level = SceneController;
using Words = LevelVocabulary<SceneController>;
using Ints = const std::vector<int>&;

/// The percentage of a hero who is not there: above whatever a tree may wait for.
constexpr float kNoHeroPercent = 2147483648.0f;

// The numbers go to the trees as plain ints through IsKillSelf, so renumbering them changes what a
// tree's comparison means.
enum HowKilled { NotKilled = -1, ByItsOwnHand = 1, ByAHit = 2 };

// The instance is looked up at each call, so no word keeps a reference to an arena from an earlier
// fight.
ArenaMgr& Arena() { return Require(ArenaMgr::Instance(), "the arena"); }
const StatsMgr& Stats() { return Require(StatsMgr::Instance(), "the fight's statistics"); }
Hero& LeaderHero() { return Require(Leader::Instance()->CurHero, "the leader's hero"); }

// Of several living units with the same id the first in list order is taken. Null means that none
// is there or that all of them are dead, and callers must test for it.
template <class Unit>
Handle<Unit> FirstLiving(const std::vector<Handle<Unit>>& units, int id) {
  const auto found = std::ranges::find_if(units, [&](Handle<Unit> each) { return each->ID == id && !each->IsDead(); });
  return found == units.end() ? nullptr : *found;
}

/// The lives that are in the list now, to walk while it changes.
template <class Thing>
std::vector<OneLife<Thing>> LivesOf(const std::vector<Handle<Thing>>& things) {
  // The list is copied, so births and removals during the walk cannot upset the iteration. An
  // entry's life may end meanwhile, so a caller tests each one just before using it.
  return {things.begin(), things.end()};
}

// The tree gives both distances as one list, least first: {2, 5} becomes minDis 2 and maxDis 5,
// and entries past the second are not read.
Level::Placement PlacementOf(int posType, Ints distances, int angle, int openAngle, float x, float z) {
  return {posType, At(distances, 0, "[minDis, maxDis]"), At(distances, 1, "[minDis, maxDis]"), angle, openAngle, x, z};
}

// Waves and drops

void KillMonster(int monsterId) {
  // Id 0 stands for every monster. For any other id the search starts afresh after each death, so
  // monsters of that id born meanwhile are killed too. The loop ends only because Suicide leaves
  // its monster dead or off the list.
  if (monsterId != 0) {
    while (const Handle<Monster> monster = FirstLiving(Arena().Monsters, monsterId)) monster->Suicide(true, true);
    return;
  }
  // Monsters born while the others die are not in this copy and so stay alive, unlike in the loop
  // for a single id.
  const std::vector<OneLife<Monster>> monsters = LivesOf(Arena().Monsters);
  for (auto each = monsters.rbegin(); each != monsters.rend(); ++each) {
    // One death may bring about another, so an entry that was alive when the copy was made is
    // tested again at its turn.
    if (*each && !(*each)->HasDied()) (*each)->Suicide(true, true);
  }
}

void CallDropSpawn(int id) {
  const auto row = ConfigDataMgr::RequireConfigData<DropSpawnConfig>(id);
  // Tag 0 switches a row off. It is tested before the map, so such a row is skipped without the
  // warning.
  if (row->Tag == 0) return;
  if (const int mapId = SceneMgr::inst().Scene().MapID; row->MapID != mapId) {
    // A row of another map is never placed here, however often the level asks. A level shared by several maps may
    // mean it so, and the fight goes on: a warning.
    Log::Warning("DropSpawnConfig row {}: MapID {} is not scene {}, whose level calls it, so nothing is placed",
                 row->ID, row->MapID, mapId);
    return;
  }
  const Handle<Prop> prop = SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(row->dropID));
  // A drop may yield no prop, and then the call ends quietly with nothing to place.
  if (!prop) return;
  // The row gives only x and z; the height is always 0.
  const Vec3 point(row->Position_x, 0, row->Position_z);
  SpawnMgr::NameOffTheGround(
      point,
      fmt::format("DropSpawnConfig row {}: Position_x {}, Position_z {}", row->ID, row->Position_x, row->Position_z),
      "a pick");
  prop->Object().SetPosition(point);
  prop->Object().SetEulerAngles({0, row->Orientation, 0});
  prop->SpawnId = row->ID;
  // The effect comes last, when the prop already stands at its place and is turned as the row
  // says.
  prop->AddEffect();
}

// Removes every prop that carries this id, and does nothing when there is none. The walk is over a
// copy, since DestroySelf may change the arena's list.
void DeleDropRandom(int dropRandomId) {
  for (const OneLife<Prop>& prop : LivesOf(Arena().Props)) {
    if (prop && prop->DropRandomId == dropRandomId) prop->DestroySelf();
  }
}

// Each lambda's parameters after the level are the arguments a tree passes, in that order, so
// reordering them breaks the trees that use the word. SetRelivePos takes a third number only to
// keep that shape and ignores it.
void AddWaveAndDropWords(Words& words) {
  words
      .Add("CallMonster",
           [](Level& level, int monsterId, int posType, int minDis, int maxDis, int angle, int openAngle, float x,
              float z) {
             // This word takes the two distances as separate numbers, where CallRandom and
             // CallDropRandom take them as a list. The monster that the level returns is dropped
             // here, so the tree does not learn whether one was placed.
             level.CallMonster(monsterId, {posType, minDis, maxDis, angle, openAngle, x, z});
           })
      .Add("CallMonsterSpawn", [](Level& level, int spawnId) { level.CallMonsterSpawn(spawnId); })
      .Add("CallMonsterGroup", [](Level& level, int group) { level.CallMonsterGroup(group); })
      .Add("CallRandom",
           [](Level& level, int randomId, int posType, Ints distances, int randId, int angle, int openAngle, float x,
              float z) { level.CallRandom(randomId, randId, PlacementOf(posType, distances, angle, openAngle, x, z)); })
      .Add("killMonster", [](Level&, int monsterId) { KillMonster(monsterId); })
      .Add("SetRelivePos", [](Level&, float x, float z, float /*f*/,
                              float m) { SpawnMgr::Instance()->RelivePos = ToolKits::GetRandPos(Vec3(x, 0, z), m); })
      .Add("CallDropRandom",
           [](Level& level, int dropRandomId, int posType, Ints distances, int randId, int angle, int openAngle,
              float x, float z) {
             // The tree gives randId after the distances, but the level's method wants it second.
             // Both are ints, so a swap with dropRandomId would still compile.
             level.CallDropRandom(dropRandomId, randId, PlacementOf(posType, distances, angle, openAngle, x, z));
           })
      .Add("CallDropSpawn", [](Level&, int id) { CallDropSpawn(id); })
      .Add("DeleDropRandom", [](Level&, int dropRandomId) { DeleDropRandom(dropRandomId); });
}

// Buffs

void AddOwnBuff(Battler& unit, int buffId) { BuffMgr::AddBuff(unit, unit, buffId); }

// Only the first living hero of the enemy group gets the buff, as both its giver and its receiver.
// With no such hero nothing happens.
void AddBuffToEnemyHero(int buffId) {
  const std::vector<Handle<Hero>>& heroes = Arena().LivingHeros(EnemyHeroGroupId);
  if (!heroes.empty()) AddOwnBuff(*heroes.front(), buffId);
}

// Every living monster with this id gets the buff from itself. A buff may change the arena's list,
// so the walk is over a copy and tests each life again.
void AddBuffToMonsterById(int monsterId, int buffId) {
  for (const OneLife<Monster>& monster : LivesOf(Arena().Monsters)) {
    if (monster && monster->ID == monsterId && !monster->HasDied()) AddOwnBuff(*monster, buffId);
  }
}

/// None when no monster was placed under that id, and from that monster's death on.
Handle<Monster> LivingSpawn(int spawnId) {
  const OneLife<Monster> monster = Arena().SpawnIdMonsters.GetOr(spawnId);
  return monster && !monster->IsDead() ? monster.Get() : nullptr;
}

// Fails only when no monster is known under the spawn id. One that was placed and has since died
// still gives Success, so a tree does not stall on a monster that was killed early.
TreeStatus AddBuffToMonsterSpawn(int spawnId, int buffId) {
  if (!Arena().SpawnIdMonsters.Contains(spawnId)) return TreeStatus::Failure;
  if (const Handle<Monster> monster = LivingSpawn(spawnId)) Guarded([&] { AddOwnBuff(*monster, buffId); });
  return TreeStatus::Success;
}

// AddBuffToMonsterSpawn alone returns a status of its own; the others return nothing. The two
// words for the leader's hero require that hero to exist, while those for enemies and monsters do
// nothing when they find no target.
void AddBuffWords(Words& words) {
  words
      .Add("AddBuffToHero", [](Level&, int buffId) { AddOwnBuff(LeaderHero(), buffId); })
      // The hero and not the monsters, on purpose: trees rely on it.
      .Add("AddBufftoAllMonster", [](Level&, int buffId) { AddOwnBuff(LeaderHero(), buffId); })
      .Add("AddBuffToEnemyHero", [](Level&, int buffId) { AddBuffToEnemyHero(buffId); })
      .Add("AddBuffToMonsterById", [](Level&, int monsterId, int buffId) { AddBuffToMonsterById(monsterId, buffId); })
      .Add("AddBuffToMonsterSpawn",
           [](Level&, int spawnId, int buffId) { return AddBuffToMonsterSpawn(spawnId, buffId); });
}

// Questions about units

float PercentOf(Handle<Battler> unit, float withoutOne) { return unit ? unit->BloodPercent : withoutOne; }

// The sign of the id picks the question: below 0 the leader's current hero, above 0 the hero with
// that id, and 0 the weakest living hero. With heroes at 80 and 35 percent, id 0 gives 35.
float CheckHpByHero(int id) {
  if (id < 0) return PercentOf(Leader::Instance()->CurHero, kNoHeroPercent);
  if (id > 0) return PercentOf(Arena().GetHeroById(id, MasterHeroGroupId), kNoHeroPercent);
  // Starting from kNoHeroPercent makes an empty team answer like a missing hero, so a tree waiting
  // for low health is not set off by it.
  float lowest = kNoHeroPercent;
  for (const Handle<Hero> hero : Arena().LivingHeros(MasterHeroGroupId)) lowest = std::min(lowest, hero->BloodPercent);
  return lowest;
}

// A missing or dead summon counts as 0 percent, the opposite of a missing hero, so a wait for low
// health is also met when the summon is gone. The group may have no list at all, which gives 0
// too.
float CheckHpBySummoner(int monsterId) {
  const std::vector<Handle<Summon>>* summons = Arena().Summons.Find(MasterHeroGroupId);
  return summons ? PercentOf(FirstLiving(*summons, monsterId), 0) : 0;
}

// Every listed hero must be there, so an empty list gives true.
bool HaveHero(Ints heroIds) {
  return std::ranges::all_of(heroIds, [](int id) { return Arena().HaveHero(id, MasterHeroGroupId); });
}

// False for a spawn that was never placed or is already dead, as well as for too few buffs.
bool HaveMonsterSpawnBuff(int spawnId, int buffId, int count) {
  const Handle<Monster> monster = LivingSpawn(spawnId);
  return monster && BuffMgr::HasBuff(*monster, buffId, count);
}

// CheckHpBySpawn compares its argument with the monster's ID, not with a spawn id, and gives 0
// when no such monster lives. IsDeadBySpawn does use the spawn id: it is false before the monster
// is placed, false while it lives and true after its death. That needs SpawnIdMonsters to keep its
// entry after the death.
void AddUnitQuestions(Words& words) {
  words.Add("CheckHpByHero", [](Level&, int id) { return CheckHpByHero(id); })
      .Add("CheckHpBySpawn",
           [](Level&, int monsterId) { return PercentOf(FirstLiving(Arena().Monsters, monsterId), 0); })
      .Add("CheckHpBySummoner", [](Level&, int monsterId) { return CheckHpBySummoner(monsterId); })
      .Add("HaveHero", [](Level&, Ints heroIds) { return HaveHero(heroIds); })
      .Add("HaveBuff", [](Level&, int buffId, int count) { return Level::HaveBuff(buffId, count); })
      .Add("HaveMonsterSpawnBuff",
           [](Level&, int spawnId, int buffId, int count) { return HaveMonsterSpawnBuff(spawnId, buffId, count); })
      .Add("IsDeadBySpawn",
           [](Level&, int spawnId) { return Arena().SpawnIdMonsters.Contains(spawnId) && !LivingSpawn(spawnId); });
}

// Questions about counters. Type 0 stands for all types.

int ByType(int type, int ofAllTypes, const NumDic& counts) { return type == 0 ? ofAllTypes : counts.Get(type); }

// The counts cover all monsters of the id, and one suicide outweighs any number of kills: 1
// suicide and 3 kills give 1, no suicide and 3 kills give 2, neither gives -1.
int IsKillSelf(int monsterId) {
  if (Stats().SuicideMonsterIdCount.Get(monsterId) > 0) return ByItsOwnHand;
  return Stats().KillMonsterIdCount.Get(monsterId) > 0 ? ByAHit : NotKilled;
}

// The second argument matters only when the type is Hero, where it picks the hero type and 0 takes
// them all. For other props it is ignored and the type itself picks the count.
int HaveItemNm(int type, int heroType) {
  if (static_cast<PropType>(type) == PropType::Hero) {
    return ByType(heroType, Stats().PickedHeroCount, Stats().PickedHeroTypeCount);
  }
  return ByType(type, Stats().PickedAllPropCount, Stats().PickedPropTypeCount);
}

// IsDeadByGroup and IsDeadByRandom ask only whether the count of the living is 0, which does not
// show that the group ever came; IsDeadBySpawn does check that. IsDeadByMonster is true from the
// first counted kill, even while others of the same id live.
void AddCounterQuestions(Words& words) {
  words.Add("IsDeadByGroup", [](Level&, int group) { return Stats().AliveMonsterGroupCount.Get(group) == 0; })
      .Add("IsDeadByRandom", [](Level&, int randId) { return Stats().AliveMonsterRandGroupCount.Get(randId) == 0; })
      .Add("IsDeadByMonster", [](Level&, int monsterId) { return Stats().KillMonsterIdCount.Get(monsterId) > 0; })
      .Add("IsKillSelf", [](Level&, int monsterId) { return IsKillSelf(monsterId); })
      .Add("MonsterDeathsNumber",
           [](Level&, int type) { return ByType(type, Stats().KillMonsterCount, Stats().KillMonsterTypeCount); })
      .Add("MonsterGroupDeathsNumber", [](Level&, int group) { return Stats().KillMonsterGroupCount.Get(group); })
      .Add("MonsterOnSenceNm",
           [](Level&, int type) { return ByType(type, CountOf(Arena().Monsters), Stats().AliveMonsterTypeCount); })
      .Add("IsGetDropRandom", [](Level&, int randId) { return Stats().PickedRandomDropGroupCount.Get(randId) > 0; })
      .Add("IsGetDropSpawn", [](Level&, int spawnId) { return Stats().PickedDropSpawnCount.Get(spawnId) > 0; })
      .Add("IsHaveDropOnScene", [](Level&, int dropId) { return Stats().AliveDropGroupCount.Get(dropId) > 0; })
      .Add("IsHaveDropRandomOnScene",
           [](Level&, int randId) { return Stats().AliveRandomDropGroupCount.Get(randId) > 0; })
      .Add("HaveItemNm", [](Level&, int type, int n) { return HaveItemNm(type, n); })
      .Add("HavePeople",
           [](Level&, int heroType) { return ByType(heroType, Stats().AllHeroTypeCount, Stats().HeroTypeCount); })
      .Add("HowManyStarPeople", [](Level&, int heroType) {
        return ByType(heroType, Stats().AllHeroTypeStarCount, Stats().HeroTypeStarCount);
      });
}

}  // namespace

// A missing leader or hero gives false here, where LeaderHero would insist on one, so a tree can
// ask this at any time.
bool SceneController::HaveBuff(int buffId, int count) {
  const Handle<Leader> leader = Leader::Instance();
  return leader && leader->CurHero && BuffMgr::HasBuff(*leader->CurHero, buffId, count);
}

// All four groups fill the same table. The names are the trees' own spelling, odd ones such as
// MonsterOnSenceNm included, so renaming a word here cuts off the trees that call it.
void AddUnitWords(Words& words) {
  AddWaveAndDropWords(words);
  AddBuffWords(words);
  AddUnitQuestions(words);
  AddCounterQuestions(words);
}

}  // namespace darbi

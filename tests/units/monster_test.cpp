// Monsters and summons in a running fight: set-up from their rows, the entry, what a pooled object forgets, and a
// summon's strength.
#include "arena/flow/scene_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "engine/math/random.h"
#include "foundation/config/records/skills.h"
#include "tests/arena/arena_test.h"
#include "units/ai/ai_controller.h"
#include "units/summon.h"
#include "units/tank.h"

namespace darbi::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Puts monsters into a running fight and looks at them through the statistics, the arena's lists
// and two switches: whether the unit's AI runs and whether the unit can be picked. The first two
// rows differ only in the type, so that a trap can be compared with an ordinary monster over the
// same entry.
class MonsterTest : public ArenaTest {
 protected:
  static constexpr int kEntering = 20;
  static constexpr int kTrap = 21;
  static constexpr int kSummon = 22;

  MonsterTest() {
    // An entry of one second, without an effect, an animation of its own or a sound.
    SetRows("MonsterConfig", R"([{"MonsterID": 20, "Birth": [0, 0, 1, 0]},
                                 {"MonsterID": 21, "Type": 6, "Birth": [0, 0, 1, 0]},
                                 {"MonsterID": 22, "Type": 5, "summonAttrType": 2,
                                  "summonAttrParams": [0.5, 0.25, 0.7, 1]}])");
  }

  static StatsMgr& Stats() { return *StatsMgr::Instance(); }
  // Reads the switch of the AI controller itself. The unit and its control have switches of their
  // own, which tests about freezing check separately.
  static bool Thinks(const Battler& unit) { return unit.MyCtrl->MyAiController->IsEnabled(); }
  static bool Pickable(const Battler& unit) { return !unit.MyCtrl->HasState(RoleStateEnum::NoPick); }
};

TEST_F(MonsterTest, APooledMonsterForgetsItsGroupsAndItsLastFight) {
  SetRows("CountConfig", R"([{"ID": 1, "Type": 3}])");
  StartFight();
  Monster& first = SpawnMonster(kMonster, {6, 0, 6});
  // The setters also raise the living counts of the groups. The three numbers differ, so a count
  // kept under the wrong one would show.
  first.SetRandId(3);
  first.SetMonsterGroupId(4);
  first.SetSpawnId(5);
  first.countData = ConfigDataMgr::RequireConfigData<CountConfig>(1);
  first.TauntBattler = LeaderHero();
  first.MyCtrl->Target = LeaderHero();
  EXPECT_EQ(Stats().AliveMonsterRandGroupCount.Get(3), 1);
  EXPECT_EQ(Stats().AliveMonsterGroupCount.Get(4), 1);

  // The first monster of a placement keeps it while it lives.
  Monster& other = SpawnMonster(kMonster, {-6, 0, 6});
  // Number 5 already belongs to the first monster, so this call does not take it over. The same
  // call after the first one's death does.
  other.SetSpawnId(5);
  EXPECT_EQ(Arena().SpawnIdMonsters.GetOr(5).Get(), &first);

  // This death counts both as a suicide and as a kill of its id and group, and it lowers the
  // living counts that the setters raised.
  first.Suicide(false, true);
  EXPECT_EQ(Stats().AliveMonsterGroupCount.Get(4), 0);
  EXPECT_EQ(Stats().AliveMonsterRandGroupCount.Get(3), 0);
  EXPECT_EQ(Stats().KillMonsterGroupCount.Get(4), 1);
  EXPECT_EQ(Stats().SuicideMonsterIdCount.Get(kMonster), 1);
  EXPECT_EQ(Stats().KillMonsterIdCount.Get(kMonster), 1);
  other.SetSpawnId(5);
  EXPECT_EQ(Arena().SpawnIdMonsters.GetOr(5).Get(), &other);

  Monster& again = SpawnMonster(kMonster, {6, 0, 6});
  ASSERT_EQ(&again, &first) << "the pool gave another object";
  EXPECT_EQ(again.RandId(), 0);
  EXPECT_EQ(again.MonsterGroupId(), 0);
  EXPECT_EQ(again.SpawnId(), 0);
  EXPECT_FALSE(again.countData);
  EXPECT_FALSE(again.TauntBattler);
  EXPECT_FALSE(again.MyCtrl->Target);
  // Zeroing them counted nothing, and its death lowers no group of the last life.
  EXPECT_EQ(Stats().AliveMonsterGroupCount.Get(0), -1);
  // The object had group 4 in its last life. If that had survived the pool, this death would raise
  // the group's kills to 2 and push its living count below 0.
  Kill(again);
  EXPECT_EQ(Stats().AliveMonsterGroupCount.Get(4), 0);
  EXPECT_EQ(Stats().AliveMonsterRandGroupCount.Get(3), 0);
  EXPECT_EQ(Stats().KillMonsterGroupCount.Get(4), 1);
  EXPECT_EQ(Arena().SpawnIdMonsters.GetOr(5).Get(), &other);
}

TEST_F(MonsterTest, TheEntryHoldsTheTreeAndATrapOrACorpseKeepsItOff) {
  StartFight();
  Monster& walker = SpawnMonster(kEntering, {6, 0, 6});
  Monster& trap = SpawnMonster(kTrap, {-6, 0, 6});
  Monster& victim = SpawnMonster(kEntering, {0, 0, 8});
  // During the entry all three are alike: no AI and no picking. The differences appear when it
  // ends.
  for (const Monster* each : {&walker, &trap, &victim}) EXPECT_FALSE(Thinks(*each) || Pickable(*each));
  RunSeconds(0.5f);
  // The victim dies halfway through its entry of one second. The run then goes on to 1.5 seconds,
  // past the moment when the entry would have switched the AI on, and a corpse must not get it.
  Kill(victim);
  RunSeconds(1);

  EXPECT_TRUE(Thinks(walker) && Pickable(walker));
  EXPECT_FALSE(Thinks(trap));
  // The trap's entry has ended too, as it can be picked now. It is the type that keeps its AI off,
  // not an entry still running.
  EXPECT_TRUE(Pickable(trap));
  EXPECT_FALSE(Thinks(victim));
  EXPECT_TRUE(victim.MyCtrl->roleStateCtrl->IsDie());
}

TEST_F(MonsterTest, AnEntryLongerThanAnyFightIsNamedWithItsRowAndWhatItHolds) {
  SetRows("MonsterConfig", R"([{"MonsterID": 23, "Birth": [0, 0, 7200, 0]}])");
  StartFight();
  const Monster& monster = SpawnMonster(23, {6, 0, 6});
  // The row is reported, but the monster is still created and its entry still runs, which the AI
  // being off a second later confirms.
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("MonsterConfig row 23: Birth: the entry lasts 7200 seconds, longer than any fight, and the "
                          "monster is out of the fight for all of it"));
  RunSeconds(1);
  EXPECT_FALSE(Thinks(monster));
  EXPECT_FALSE(Arena().IsStop) << "only a vehicle's entry holds the fight";
}

TEST_F(MonsterTest, ADropGroupThatTheContentLacksIsNamedWithTheMonstersFieldAndCostsOnlyItsOwnDrops) {
  SetRows("ItemConfig", R"([{"Code": 31, "Type": 2}])");
  SetRows("DropConfig", R"([{"Id": 21, "ItemCode": 31}])");
  SetRows("DropRandomConfig", R"([{"ID": 5, "Random": 1, "DropConfigID": [[21, 1]]}])");
  // In both lists the missing group stands before the valid group 5, so a loop that stopped at the
  // gap would lose the drop. Group 5 leads through drop row 21 to item 31.
  SetRows("MonsterConfig", R"([{"MonsterID": 52, "Drop": [9978, 5], "ConditionDrop": [9977, 5]}])");
  StartFight();
  Monster& monster = SpawnMonster(52, {6, 0, 6});
  // This call works through the conditional list and the death below through the ordinary one. The
  // failures are taken after each, so each check sees just the field that its own step went
  // through.
  monster.DropCondition();
  EXPECT_THAT(TakeFailures(),
              ElementsAre(HasSubstr("MonsterConfig row 52: ConditionDrop: DropRandomConfig has no row 9977")));
  Kill(monster);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("MonsterConfig row 52: Drop: DropRandomConfig has no row 9978")));
  // The group listed after the missing one drops all the same, once for each call.
  EXPECT_EQ(Arena().dropItems.GetOr(31), 2);
}

TEST_F(MonsterTest, AUnitThatDiesFrozenIsNeitherWokenDeadNorLeftFrozen) {
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {6, 0, 6});
  Tank::SavedSpeeds speeds;
  // The stop and the release share one record of speeds, which holds what the release has to
  // restore.
  Tank::SetArenaBattlerStop(true, monster, speeds);
  ASSERT_FALSE(monster.IsEnabled());
  Kill(monster);
  // The vehicle lets a dead unit go without switching its mind back on.
  Tank::SetArenaBattlerStop(false, monster, speeds);
  EXPECT_FALSE(Thinks(monster) || monster.MyCtrl->IsEnabled());

  // Here the unit goes back to the pool while stopped, and no release follows. The next life must
  // still begin with the unit and its AI switched on.
  Tank::SetArenaBattlerStop(true, monster, speeds);
  monster.Suicide(false, false);
  Monster& again = SpawnMonster(kMonster, {6, 0, 6});
  ASSERT_EQ(&again, &monster) << "the pool gave another object";
  EXPECT_TRUE(again.IsEnabled());
  EXPECT_TRUE(Thinks(again));
}

TEST_F(MonsterTest, TheAttributeRowComesFromTypeLevelAndDungeon) {
  SetRows("MonsterConfig", R"([{"MonsterID": 30, "MonsterAbilityId": -1, "AttType": 3, "AttLv": 12},
                               {"MonsterID": 31, "MonsterAbilityId": -1, "AttType": 4, "AttLv": 1}])");
  // The key is the type times 10000 plus the monster's level plus the dungeon's: 3 × 10000 + 12 +
  // 5 = 30017. Monster 31 gives 4 × 10000 + 1 + 5 = 40006, the id in the error below.
  SetRows("MonsterAttConfig", R"([{"NID": 30017, "MaxHp": 777, "Attack": 12.5, "Defense": 9, "CritOdd": 25}])");
  StartFight();
  SceneMgr::inst().DungeonAttLv = 5;
  const Monster& monster = SpawnMonster(30, {6, 0, 6});
  EXPECT_EQ(monster.MaxHp(), 777);
  EXPECT_EQ(monster.Hp(), 777);
  EXPECT_EQ(monster.Attack, 12.5);
  EXPECT_EQ(monster.Def, 9);
  // The row holds a percentage, so 25 becomes a quarter. The expected value repeats the single
  // precision product because the comparison is exact.
  EXPECT_EQ(monster.CritOdd, 25 * 0.01f);
  EXPECT_EQ(monster.BloodPercent, 100);

  const auto before = Arena().Monsters.size();
  // Without its attribute row a monster cannot be created: the call logs the id and throws. The
  // list must be as long as before, with no half-made monster left in it.
  EXPECT_ANY_THROW(SpawnMonster(31));
  EXPECT_THAT(Logged(LogType::Error), Contains("MonsterAttConfigData配表中找不到id = 40006"));
  EXPECT_EQ(Arena().Monsters.size(), before);
}

TEST_F(MonsterTest, ASummonTakesItsShareOfTheGroupAndFightsForIt) {
  StartFight();
  Hero& leader = LeaderHero();
  Hero& second = HeroOf(kSecondHero);
  leader.SetAtkSpeed(1.2f);
  second.SetAtkSpeed(0.9f);
  // The fraction is there to be dropped: the leader adds 100, not 100.75, to the second hero's 100
  // before the share of 0.5 is taken.
  leader.Attack = 100.75;
  auto& summon = dynamic_cast<Summon&>(SpawnMonster(kSummon, {2, 0, 2}));
  EXPECT_EQ(summon.GroupId, 1);
  // It comes through the same call as the monsters but stands in the squad's group, so it does not
  // count among the living monsters.
  EXPECT_EQ(Stats().AliveMonsterCount, 0);

  summon.SetAttByHero(leader);
  EXPECT_EQ(summon.Owner, &leader);
  // Whole values summed, the products in single precision: 0.5 × 200, 0.7 × 2000 (1399.99998 in double, 1400 in
  // single), and 1 × (1.2 + 0.9).
  EXPECT_EQ(summon.Attack, 50 + 100);
  EXPECT_EQ(summon.MaxHp(), 500 + 1400);
  EXPECT_EQ(summon.Hp(), 1900);
  EXPECT_FLOAT_EQ(summon.AtkSpeed(), 1 + 2.1f);
  EXPECT_TRUE(Contains(*Arena().Summons.Find(1), &summon));
}

TEST_F(MonsterTest, TheLastHitMayChooseASpecialDeathAndTheRowSaysWhenTheBodyGoes) {
  // The pair is a chance and a key. The first hit asks for key 2, which monster 50 has with a
  // delay of 0.5 seconds; the second asks for key 5, which it lacks.
  SetRows("CountConfig", R"([{"ID": 1, "Type": 3, "SpeDead": [30, 2]}, {"ID": 2, "Type": 3, "SpeDead": [30, 5]}])");
  // Special rows: key, effect, animation, delay, sound. Normal rows: effect, animation, delay, sound, weight.
  SetRows("MonsterConfig", R"([{"MonsterID": 50, "SpeDeadDisAppear": [[1, 0, 0, 4, 0], [2, 0, 0, 0.5, 0]],
                                 "DeadDisAppear": [[0, 0, 9, 0, 0], [0, 0, 2, 0, 1]]},
                                {"MonsterID": 51}])");
  StartFight();
  struct Case {
    int monster, hit;
    double draw;
    float delay;
  };
  // Inclusive: a chance of 30 comes up on the draw 30, not on 31. A key without a row falls back to the normal death.
  for (const Case& c : {Case{50, 1, 30, 0.5f}, Case{50, 1, 31, 2}, Case{50, 2, 0, 2}, Case{51, 1, 0, 3}}) {
    Monster& monster = SpawnMonster(c.monster, {6, 0, 6});
    monster.countData = ConfigDataMgr::RequireConfigData<CountConfig>(c.hit);
    // The first value is the roll against the chance; the zeros keep the draws after it from
    // varying.
    Random::Script({c.draw, 0, 0});
    Kill(monster);
    // The body is checked 0.1 seconds before and after its delay: for 0.5 that is at 0.4, still
    // there, and at 0.6, gone.
    RunSeconds(c.delay - 0.1f);
    EXPECT_TRUE(monster.Object().IsActiveInHierarchy()) << c.monster << " " << c.draw;
    RunSeconds(0.2f);
    EXPECT_FALSE(monster.Object().IsActiveInHierarchy()) << c.monster << " " << c.draw;
  }
}

TEST_F(MonsterTest, ASummonOfItsOwnerAloneCopiesItsDamageFactorsAndLeavesNoCount) {
  SetRows("MonsterConfig", R"([{"MonsterID": 23, "Type": 5, "summonAttrType": 1,
                               "summonAttrParams": [0.5, 0.5, 0.7, 0.5]}])");
  StartFight();
  Hero& leader = LeaderHero();
  leader.Attack = 100.75;
  leader.ExtraHurt = 1.25f;
  leader.SkillExtraHurt = 0.5f;
  auto& summon = dynamic_cast<Summon&>(SpawnMonster(23, {2, 0, 2}));
  summon.SetAttByHero(leader);
  // In double precision: 100.75 × 0.5, and 1000 × 0.7 is 699.99998, which single precision would round to 700.
  EXPECT_EQ(summon.Attack, 50 + 50);
  EXPECT_EQ(summon.MaxHp(), 500 + 699);
  EXPECT_EQ(summon.Hp(), 1199);
  EXPECT_FLOAT_EQ(summon.AtkSpeed(), 1.5f);
  EXPECT_EQ(summon.ExtraHurt, 1.25f);
  EXPECT_EQ(summon.SkillExtraHurt, 0.5f);

  const int kills = Stats().KillMonsterCount;
  // The same arguments count a kill for an ordinary monster. A summon leaves the total alone but
  // must still leave both lists of its group, or they would keep a dead unit.
  summon.Suicide(false, true);
  EXPECT_EQ(Stats().KillMonsterCount, kills);
  EXPECT_FALSE(testing::Value(*Arena().Summons.Find(1), Contains(&summon)));
  EXPECT_FALSE(testing::Value(*Arena().Friends.Find(1), Contains(&summon)));
}

TEST_F(MonsterTest, TheDungeonsFixedAttributesComeFromTheSquad) {
  StartFight();
  // This changes the current attack, not the base. With the base values the squad has 200, and 1.5
  // × 200 gives the 300 below; counting this 500 would give 900.
  HeroOf(kSecondHero).Attack = 500;
  SpawnMgr& spawner = *SpawnMgr::Instance();
  spawner.IsFixAttr = true;
  // Attack, defence and hit points, by battler type. The squad's base values count, not what buffs made of them.
  spawner.FixAttr.Set(1, {1.5f, 3, 0.25f});
  // Type 2 gets two factors where three are needed, so the boss keeps the attack of 50 that it has
  // without them, and the error names the type.
  spawner.FixAttr.Set(2, {1, 1});
  const Monster& fixed = SpawnMonster(kMonster, {6, 0, 6});
  EXPECT_EQ(fixed.Attack, 300);
  EXPECT_EQ(fixed.Def, 0);
  EXPECT_EQ(fixed.MaxHp(), 500);
  EXPECT_EQ(fixed.Hp(), 500);
  EXPECT_EQ(fixed.BloodPercent, 100);

  SetRows("MonsterConfig", R"([{"MonsterID": 60, "Type": 2}])");
  const Monster& boss = SpawnMonster(60, {-6, 0, 6});
  EXPECT_EQ(boss.Attack, 50);
  EXPECT_THAT(Logged(LogType::Error), Contains("DungeonConfig: FixAttr needs three factors for type 2"));
}

}  // namespace
}  // namespace darbi::test

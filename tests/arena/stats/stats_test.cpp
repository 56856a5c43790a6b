/*
 * Checks the number table NumDic and the fight's counters for damage, healing and kills. The
 * counter tests pass hits, heals and kills straight to the arena's Record methods and compare the
 * resulting tables as JSON. What a summon does is filed under a hero, taken from its Owner or from
 * its row's OwnerId depending on the counter.
 */
#include "arena/arena_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "tests/game_support/fight_test.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi::test {
namespace {

TEST(NumDicTest, TellsUntouchedFromZeroAndSharesItsTable) {
  NumDic counts;
  counts.Plus(1, 2);
  // Subtraction stops at 0: 2 - 5 gives 0, and so does taking 1 from a new key.
  counts.Sub(1, 5);
  counts.Sub(2, 1);
  EXPECT_EQ(ToJsonText(*counts.GetData()), R"({"1":0,"2":0})");
  EXPECT_EQ(counts.Get(3), -1);

  const auto saved = std::make_shared<NumDic::Table>();
  counts.SetData(saved);
  counts.Plus(4, 1);
  EXPECT_EQ(saved->GetOr(4), 1);
}

class CountersTest : public FightTest {
 protected:
  CountersTest() {
    SetRows("CountConfig", R"([{"ID":8,"Type":2}])");
    // Row 5 names hero 102 while the tests make 101 the Owner, so the tables show which of the two
    // was used.
    SetRows("MonsterConfig", R"([{"MonsterID":5,"Type":5,"OwnerId":102},{"MonsterID":6,"Type":5}])");
    StartFight();
  }

  static Summon& SpawnSummon(int id, Handle<Battler> owner) {
    Summon& summon = dynamic_cast<Summon&>(SpawnMonster(id));
    summon.Owner = owner;
    return summon;
  }
};

TEST_F(CountersTest, DamageIsFiledUnderTheRightHeroOrMonster) {
  ArenaMgr& arena = Arena();
  Hero& hero = HeroOf(kHero);
  Monster& monster = SpawnMonster();
  Summon& owned = SpawnSummon(5, hero);

  // Hero 101 deals 70 + 30 and its summon 5, together 105. Hits on the summon go to 102, as 1 + 2
  // = 3. A monster's own total leaves shields out: 70 + 1 = 71.
  arena.RecordHurt(hero, monster, 70, 8, 30, 0);
  arena.RecordHurt(owned, monster, 5, 8, 0, 0);
  arena.RecordHurt(monster, hero, 70, 8, 30, 2);
  arena.RecordHurt(monster, owned, 1, 8, 2, 1);
  // A summon whose row names no hero counts as a monster; one that stands for no known hero records nothing at all.
  arena.RecordHurt(SpawnSummon(6, hero), monster, 9, 8, 1, 0);
  arena.RecordHurt(SpawnSummon(5, nullptr), hero, 1000, 8, 0, 0);

  EXPECT_EQ(ToJsonText(arena.heroHurtCounter), R"({"1":{"101":105.0}})");
  EXPECT_EQ(ToJsonText(arena.heroHurtCounterType), R"({"1":{"101":{"2":105.0}}})");
  EXPECT_EQ(ToJsonText(arena.heroHurtDetail), R"({"1":{"101":{"8":105.0}}})");
  EXPECT_EQ(ToJsonText(arena.monsterHurtCounter), R"({"1":71.0,"6":9.0})");
  EXPECT_EQ(ToJsonText(arena.heroBearHurtCounter), R"({"1":{"101":100.0,"102":3.0}})");
  EXPECT_EQ(ToJsonText(arena.heroShieldBearHurtCounter), R"({"1":{"101":{"2":30.0},"102":{"1":2.0}}})");
  EXPECT_TRUE(arena.bossHurtDic.empty());
}

TEST_F(CountersTest, HealingAndKillsCountForHeroesAndTheirSummons) {
  ArenaMgr& arena = Arena();
  Hero& hero = HeroOf(kHero);
  Monster& monster = SpawnMonster();
  Summon& owned = SpawnSummon(5, hero);

  arena.RecordCure(hero, owned, 10);
  arena.RecordCure(owned, hero, 20);
  arena.RecordCure(hero, monster, 1000);
  arena.RecordCure(nullptr, hero, 1000);
  EXPECT_EQ(ToJsonText(arena.heroCureCounter), R"({"1":{"101":10.0,"102":20.0}})");

  // The summon's kill goes to its Owner 101, whereas its healing went to 102.
  arena.RecordKillBattler(owned, monster);
  arena.RecordKillBattler(monster, monster);
  arena.RecordKillBattler(monster, hero);
  EXPECT_EQ(ToJsonText(arena.monsterKilledCounter), R"({"1":2})");
  EXPECT_EQ(ToJsonText(arena.heroKillCounter), R"({"101":1})");
}

}  // namespace
}  // namespace darbi::test

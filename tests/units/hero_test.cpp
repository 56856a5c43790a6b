// Heroes in a running fight: set-up from carried data and from the tables, their place in the hero list, the star
// statistics, and what a death leaves behind.
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff.h"
#include "foundation/config/records/heroes.h"
#include "services/player/hero_records.h"
#include "tests/arena/arena_test.h"

namespace darbi::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Heroes enter a fight either from the squad's carried records or straight from the config tables,
// and the two ways fill in their values and star counts differently. The tests edit the carried
// records or the table rows first, since `StartFight` builds the squad from them, and then read
// the heroes, the arena and the statistics. Deaths and `AddHero` calls afterwards show what is
// taken off, recorded or put back in the list. The squad is group 1 throughout.
class HeroTest : public ArenaTest {
 protected:
  static constexpr int kThirdHero = 103;

  static StatsMgr& Stats() { return *StatsMgr::Instance(); }
  // Gives the ids in list order, which the selection test relies on. The group's list must exist
  // already, so call it after `StartFight`.
  static std::vector<int> HeroList() {
    std::vector<int> ids;
    for (const Handle<Hero> hero : *Arena().Heros.Find(1)) ids.push_back(hero->HeroId);
    return ids;
  }
};

TEST_F(HeroTest, AHeroFromCarriedDataTakesItsLevelStarsAndExtras) {
  SetRows("HeroLevelConfig", R"([{"KeyID": 1012, "ID": 101, "HeroLevel": 2, "MaxEnergy": 40}])");
  SetSquad({kHero, kSecondHero});
  // A reference into the player's data, so the edits below reach the hero that `StartFight`
  // creates. Slot 0 is the first hero of the squad.
  FightHeroData& carried = *Data().LastSceneHeros.At(1).at(0);
  carried.Level = 2;
  carried.StarLv = 3;
  carried.Power = 4321;
  carried.ExtraAttrData = {{static_cast<int>(AttributeEnum::SUBHURT), 0.2f}};
  StartFight();

  Hero& hero = HeroOf(kHero);
  EXPECT_EQ(hero.Level, 2);
  EXPECT_EQ(hero.StarLv, 3);
  EXPECT_EQ(hero.BloodPercent, 100);
  // The extra 0.2 is taken off 1, leaving 0.8.
  EXPECT_FLOAT_EQ(hero.SubHurt, 0.8f);
  // The energy comes from the level 2 row, which shows that the carried level chose the row.
  EXPECT_EQ(hero.CurEnergy, 40);
  // Three stars count four, and the other hero has one.
  EXPECT_EQ(Stats().AllHeroTypeStarCount, 5);
  EXPECT_EQ(Stats().AllHeroTypeCount, 2);

  Kill(hero);
  // The death takes off the four that three stars had added, 5 - 4 = 1, so only the other hero's
  // star is left.
  EXPECT_EQ(Stats().AllHeroTypeStarCount, 1);
  EXPECT_EQ(Stats().HeroTypeStarCount.Get(1), 1);
  EXPECT_EQ(Stats().AllHeroTypeCount, 1);
  ASSERT_THAT(Arena().GetDeadHeros(1), SizeIs(1));
  const FightHeroData& record = *Arena().GetDeadHeros(1)[0];
  EXPECT_EQ(record.Id, kHero);
  EXPECT_EQ(record.Level, 2);
  EXPECT_EQ(record.StarLv, 3);
  EXPECT_EQ(record.Hp, 0);
  // The power appears in no table here; the record of the dead hero keeps it from the carried
  // data.
  EXPECT_EQ(record.Power, 4321);
  EXPECT_EQ(ArenaMgr::HeroDieCounter().GetOr(kHero), 1);
}

TEST_F(HeroTest, AHeroFromCarriedDataTakesItsBonusesAndEachStackOfItsBuffs) {
  // The limit of 9 is well above the two stacks carried, so it cannot be what sets the count.
  SetRows("BuffConfig", R"([{"ID": 950, "TeamBuffType": 1, "Time": -1, "OverlayType": 1, "OverlayLimit": 9},
                            {"ID": 951, "TeamBuffType": 1, "Time": -1, "OverlayType": 1, "OverlayLimit": 9}])");
  SetSquad({kHero, kSecondHero});
  FightHeroData& carried = *Data().LastSceneHeros.At(1).at(0);
  carried.Minuscd = 0.25f;
  carried.ExtraGlod = 0.5f;
  carried.Movespd_pct = 1.5f;
  carried.Dodge = 0.1f;
  carried.Extrahurt = 1.2f;
  carried.Crit = 3;
  carried.ExtraHp = 0.3f;
  carried.SubHurt = 0.7f;
  carried.BuffData = {{950, HeroBuffData(950, 2, 0)}, {951, HeroBuffData(951, 0, 0)}};
  StartFight();

  const Hero& hero = HeroOf(kHero);
  EXPECT_EQ(hero.MinusCd, 0.25f);
  EXPECT_EQ(hero.ExtraGold, 0.5f);
  EXPECT_EQ(hero.MoveSpdPct(), 1.5f);
  EXPECT_EQ(hero.Dodge, 0.1f);
  // The carried dodge also becomes the initial value, not just the current one.
  EXPECT_EQ(hero.InitDodge, 0.1f);
  EXPECT_EQ(hero.ExtraHurt, 1.2f);
  EXPECT_EQ(hero.Crit, 3);
  EXPECT_EQ(hero.ExtraHp, 0.3f);
  EXPECT_EQ(hero.SubHurt, 0.7f);
  // A buff is added as often as it was carried, and one carried without stacks not at all.
  ASSERT_TRUE(hero.BuffDict.Find(950));
  EXPECT_EQ(hero.BuffDict.At(950)->Count, 2);
  EXPECT_FALSE(hero.BuffDict.Find(951));
}

TEST_F(HeroTest, AHeroFromTheTablesCountsOneStarAndComputesInSinglePrecision) {
  SetHero(kThirdHero);
  // Star three's factors with star one's ratios: whole(1.1 × (1.3 × 1000 + 10)) is 1441 in single precision, and
  // would be 1440 in double.
  SetRows("HeroStarConfig", R"([{"KeyID": 1033, "HpIndex": 1.3, "StarAddHp": 10}])");
  // The star three ratios of 9 are there to be noticed: using them would give 9 × 1310 = 11790 hit
  // points and a critical chance of 2.7 instead of 0.15.
  SetRows("HeroAttConfig", R"([{"NID": 1031, "MaxHpRadio": 1.1, "CriticalRadio": 0.5},
                               {"NID": 1033, "MaxHpRadio": 9, "CriticalRadio": 9}])");
  SetRows("HeroLevelConfig", R"([{"KeyID": 103, "HeroLvCritical": 30}])");
  Data().UnLockHeros.Set(kThirdHero, HeroInfo{.level = 1, .starLv = 3, .breakLv = 0});
  StartFight();
  // Read after the squad is in, so that the difference below is due to the spawned hero alone.
  const int starsBefore = Stats().AllHeroTypeStarCount;

  Hero& hero = *SpawnMgr::Instance()->SpawnHero(ConfigDataMgr::RequireConfigData<HeroConfig>(kThirdHero));
  EXPECT_FALSE(hero.FightData);
  EXPECT_EQ(hero.StarLv, 3);
  EXPECT_EQ(hero.MaxHp(), 1441);
  EXPECT_EQ(hero.Hp(), 1441);
  EXPECT_EQ(hero.InitMaxHp, 1441);
  EXPECT_EQ(hero.CritOdd, 0.5f * 30 / 100);
  // Adds one although `StarLv` is 3; the same stars in carried data count four.
  EXPECT_EQ(Stats().AllHeroTypeStarCount, starsBefore + 1);

  // Killing itself leaves no record, and takes off what it added.
  hero.Suicide(false, true);
  EXPECT_EQ(Stats().AllHeroTypeStarCount, starsBefore);
  EXPECT_THAT(Arena().GetDeadHeros(1), SizeIs(0));
  EXPECT_FALSE(ArenaMgr::HeroDieCounter().Contains(kThirdHero));
}

TEST_F(HeroTest, TheHeroListFollowsTheSelectionButNeverItsFirstAndEnergyHasAFloor) {
  SetChapter(R"("Energy": [1000, 150])");
  SetSquad({kHero, kSecondHero, kThirdHero});
  StartFight();
  ASSERT_THAT(HeroList(), ElementsAre(kHero, kSecondHero, kThirdHero));
  const float capacity = Arena().AllGroupEnergy.GetOr(1).GetRawValue();
  // Three heroes give 300, so each is worth 100 here, and 150 is the floor.
  ASSERT_EQ(capacity, 300);

  Hero& second = HeroOf(kSecondHero);
  Kill(second);
  EXPECT_EQ(Arena().AllGroupEnergy.GetOr(1).GetRawValue(), 200);
  second.AddHero(kSecondHero);
  // The hero returns to its place in the selection, between the other two, and not to the end.
  EXPECT_THAT(HeroList(), ElementsAre(kHero, kSecondHero, kThirdHero));

  Hero& first = HeroOf(kHero);
  Kill(first);
  // Another 100 off the remaining 200 would leave 100, so the floor of 150 holds. Adding the
  // second hero back had not raised the capacity again.
  EXPECT_EQ(Arena().AllGroupEnergy.GetOr(1).GetRawValue(), 150);
  EXPECT_LE(Data().GroupEnergyData.At(1).currentEnergy, 150);
  first.AddHero(kHero);
  // The first of the selection is the exception: it goes to the end, and the second hero now heads
  // the list.
  EXPECT_THAT(HeroList(), ElementsAre(kSecondHero, kThirdHero, kHero));
}

TEST_F(HeroTest, TheScriptsReadTheOwnerOfTheCarriedDataAndNothingWhereItNamesNone) {
  SetHero(kThirdHero);
  SetSquad({kHero, kSecondHero});
  Data().LastSceneHeros.At(1).at(0)->OwnerName = "Rival";
  StartFight();
  SetGlobal("named", Handle<Hero>(HeroOf(kHero)));
  SetGlobal("unnamed", Handle<Hero>(HeroOf(kSecondHero)));
  EXPECT_EQ(Eval<std::string>("named:GetOwnerName()"), "Rival");
  // A carried record without an owner reads as nil, unlike the empty string of a hero without any
  // record below, so a script has to allow for both.
  EXPECT_TRUE(Eval<bool>("unnamed:GetOwnerName() == nil"));
  // A unit that carries no data of a player has the empty name.
  Hero& fromTables = *SpawnMgr::Instance()->SpawnHero(ConfigDataMgr::RequireConfigData<HeroConfig>(kThirdHero));
  ASSERT_FALSE(fromTables.FightData);
  SetGlobal("fromTables", Handle<Hero>(fromTables));
  EXPECT_EQ(Eval<std::string>("fromTables:GetOwnerName()"), "");
}

TEST_F(HeroTest, AnAbilityWithoutItsDropRowCostsOnlyItself) {
  // The missing row comes first in the pool, so the pick of 501 shows that the failure did not
  // stop the rest. The pool is set before `StartFight` because the abilities are handed out during
  // it.
  RunLua(R"(abilityPools[101] = "[999,501]")");
  StartFight();
  EXPECT_EQ(StatsMgr::PickePropCount().Get(51), 1);
  EXPECT_THAT(TakeFailures(), ElementsAre("DropConfig has no row 999"));
}

}  // namespace
}  // namespace darbi::test

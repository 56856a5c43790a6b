/*
 * Exercises the reading, writing and changing of unit attributes in a small running fight. The
 * fixture lays down its config rows in the constructor and SetUp then starts the fight, so the
 * rows are in place before the fight runs. The tests mostly set a start value, apply a change, and
 * compare both the answer and the stored value. Most comparisons are exact, so rounding to float
 * is part of the rule being checked. Refused calls are seen through the error log, which is read
 * from a remembered length onwards.
 */
#include "combat/attributes/attribute_util.h"

#include "arena/arena_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "tests/game_support/fight_test.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using enum AttributeEnum;
using ::testing::ElementsAre;

class AttributeTest : public FightTest {
 protected:
  static constexpr int kBoss = 2;
  /// Buffs that do nothing but show that the heal event or the hit-point event came.
  static constexpr int kHealed = 900, kChanged = 901;
  static constexpr int kOnHeal = 902, kOnChange = 903;

  AttributeTest() {
    SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
    // The braces are doubled because fmt::format would otherwise take the JSON braces for its own
    // placeholders. The data goes between the square brackets as it stands, so an empty string
    // gives an empty list.
    const auto define = [this](int id, int kind, std::string_view data) {
      SetRows("BuffConfig", fmt::format(R"([{{"ID": {}, "TeamBuffType": 1, "Time": -1, "OverlayLimit": 1,
                                              "EffectType": {}, "EffectData": [{}]}}])",
                                        id, kind, data));
    };
    define(kHealed, 0, "");
    define(kChanged, 0, "");
    define(kOnHeal, static_cast<int>(BuffEffectType::AddBuffWhenAddHP), "100, 900");
    define(kOnChange, static_cast<int>(BuffEffectType::AddOrEndBuffWhenHpChanged), "0, 99999, 901");
  }

  void SetUp() override { StartFight(); }

  size_t ErrorCount() const { return Logged(LogType::Error).size(); }
  // The count must come from an earlier ErrorCount call in the same test. The log is copied into a
  // local first, because both iterators have to belong to one vector.
  std::vector<std::string> ErrorsSince(size_t count) const {
    const std::vector<std::string> errors = Logged(LogType::Error);
    return {errors.begin() + static_cast<std::ptrdiff_t>(count), errors.end()};
  }
};

// Each row pairs a written value with what is read back. CRITODD is capped at 1, SUBHURT and
// EXTRAHP stop at -1, and DEF and ENERGY lose their fraction. ATTACK keeps 0.1 as a double, while
// CRIT goes through a float and comes back as 0.10000000149011612.
TEST_F(AttributeTest, EachIdIsStoredByItsOwnRule) {
  Hero& hero = LeaderHero();
  const std::tuple<AttributeEnum, double, double> cases[] = {
      {CRITODD, 1.5, 1},
      {MINUSCD, 1, 0.9900000095367432},
      {SUBHURT, -3, -1},
      {EXTRAHP, -2, -1},
      {DEF, 99.9, 99},
      {ENERGY, 2.7, 2},
      {ATTACK, 0.1, 0.1},
      {CRIT, 0.1, 0.10000000149011612},
      {DEFCRIT, -0.25, -0.25},
      {DEF_FROM_BOSS, 3, 1},
      {PVP_DEF_HURT, 3, 1},
      {EXTRAHURT_BOSS, 3, 3},
      {static_cast<AttributeEnum>(1005), 0.1, 0.1},
  };
  for (const auto& [id, written, read] : cases) {
    AttributeUtil::SetAttribute(hero, id, written);
    EXPECT_EQ(AttributeUtil::GetAttribute(hero, id), read) << static_cast<int>(id);
  }

  // Five calls follow but only four errors are expected, because reading id 1006 answers 0 without
  // a complaint. The two refused writes of 300 must also leave the hit points at 1000.
  const size_t before = ErrorCount();
  EXPECT_EQ(AttributeUtil::GetAttribute(hero, static_cast<AttributeEnum>(1006)), 0);
  EXPECT_EQ(AttributeUtil::GetAttribute(hero, TANK_ENERGY), 0);
  EXPECT_EQ(AttributeUtil::GetAttribute(hero, static_cast<AttributeEnum>(64)), 0);
  AttributeUtil::SetAttribute(hero, TAKEOFFHP, 300);
  AttributeUtil::SetAttribute(hero, static_cast<AttributeEnum>(0), 300);
  EXPECT_EQ(hero.Hp(), 1000);
  EXPECT_THAT(ErrorsSince(before), ElementsAre("未找到属性 ： TANK_ENERGY", "未找到属性 ： 64",
                                               "未找到属性 ： TAKEOFFHP", "未找到属性 ： 0"));
}

// Added ids answer the difference that was stored: ATTACK 300 changed by -500 stops at 0 and
// answers -300. Scaled ids answer the factor, and a negative change divides: SUBHURT 1 changed by
// -4 becomes 0.25 and answers 0.25.
TEST_F(AttributeTest, ChangesAddOrScaleAndAnswerWhatTookEffect) {
  Monster& monster = SpawnMonster();
  struct Case {
    AttributeEnum id;
    double start, change, after, answer;
  };
  // The floats: 0.1 is 0.10000000149011612, -0.4 is -0.4000000059604645 and 1.2 is 1.2000000476837158.
  const Case cases[] = {
      {ATTACK, 300, -500, 0, -300},
      {DEFCRIT, 0.1, -0.5, -0.4000000059604645, -0.4000000059604645 - 0.10000000149011612},
      {EXTRAHURT, 1, 1.2, 1.2000000476837158, 1.2000000476837158},
      {EXTRAHURT, 1.2, -1.2, 1, 1 / 1.2000000476837158},
      {SUBHURT, 1, -4, 0.25, 0.25},
      {EXTRAHP, 0, -0.5, -0.5, -0.5},
      {DODGE, 0.25, -0.5, 0, -0.25},
      {static_cast<AttributeEnum>(1005), 2, 3, 5, 3},
  };
  for (const Case& each : cases) {
    AttributeUtil::SetAttribute(monster, each.id, each.start);
    // The pointer difference prints the index of the failing row, which works because the loop
    // variable is a reference into the array.
    EXPECT_EQ(AttributeUtil::ChangeAttribute(monster, each.id, each.change), each.answer) << &each - cases;
    EXPECT_EQ(AttributeUtil::GetAttribute(monster, each.id), each.after) << &each - cases;
  }
}

// A factor of 0 must leave 0.5 as it was, since a stored 0 could not be scaled back. Starting from
// 0, the answer cannot be formed as new over old, which would be 0 / 0. The test therefore asks
// only for a finite answer and an unchanged 0.
TEST_F(AttributeTest, AFactorOfZeroOrFromZeroStoresNothingEndless) {
  Monster& monster = SpawnMonster();
  for (const AttributeEnum id : {SUBHURT, MOVESPD_PCT, EXTRAHURT}) {
    AttributeUtil::SetAttribute(monster, id, 0.5);
    EXPECT_TRUE(std::isfinite(AttributeUtil::ChangeAttribute(monster, id, 0))) << static_cast<int>(id);
    EXPECT_EQ(AttributeUtil::GetAttribute(monster, id), 0.5) << static_cast<int>(id);
    AttributeUtil::SetAttribute(monster, id, 0);
    EXPECT_TRUE(std::isfinite(AttributeUtil::ChangeAttribute(monster, id, 2))) << static_cast<int>(id);
    EXPECT_TRUE(std::isfinite(AttributeUtil::ChangeAttribute(monster, id, -2))) << static_cast<int>(id);
    EXPECT_EQ(AttributeUtil::GetAttribute(monster, id), 0) << static_cast<int>(id);
  }
}

// With the mode on, the leader's attack goes from 100 to -200 and the full -300 is answered. The
// monster's attack of 50 still stops at 0, so only -50 takes effect.
TEST_F(AttributeTest, HeroesMayGoNegativeInTheNewBarMode) {
  Monster& monster = SpawnMonster();
  ArenaMgr::IsUsingNewBloosMode() = true;
  EXPECT_EQ(AttributeUtil::ChangeAttribute(LeaderHero(), ATTACK, -300), -300);
  EXPECT_EQ(LeaderHero().GetAttribute(ATTACK), -200);
  EXPECT_EQ(AttributeUtil::ChangeAttribute(monster, ATTACK, -300), -50);
  EXPECT_EQ(monster.GetAttribute(ATTACK), 0);
}

// The maximum goes from 1000 to 1100 and the hit points from 500 to 600. The amount missing stays
// at 500, which is what TAKEOFFHP reads.
TEST_F(AttributeTest, RaisingTheMaximumHealsByTheRise) {
  Hero& hero = LeaderHero();
  hero.SetHp(500);
  EXPECT_EQ(AttributeUtil::ChangeAttribute(hero, MAXHP, 100), 100);
  EXPECT_EQ(hero.MaxHp(), 1100);
  EXPECT_EQ(hero.Hp(), 600);
  EXPECT_EQ(AttributeUtil::GetAttribute(hero, TAKEOFFHP), 500);
}

// The shield of 200 takes its part of the 300 first, so the hit points drop by 100, from 500 to
// 400, and the answer is -100. With the last argument true the shield is passed by: the hit points
// lose the whole 300 and the shield stays at 200.
TEST_F(AttributeTest, ALossGoesToTheShieldsFirstUnlessItBreaksThem) {
  Monster& monster = SpawnMonster();
  monster.ChangeShieldHp(200, SHIELDHP, nullptr);
  EXPECT_EQ(AttributeUtil::ChangeAttribute(monster, HP, -300), -100);
  EXPECT_EQ(monster.Hp(), 400);
  EXPECT_EQ(monster.ShieldHp(), 0);

  monster.ChangeShieldHp(200, SKILLSHIELHP, nullptr);
  EXPECT_EQ(AttributeUtil::ChangeAttribute(monster, HP, -300, true), -300);
  EXPECT_EQ(monster.Hp(), 100);
  EXPECT_EQ(monster.ShieldHp(), 200);
}

// The old total of 50 plus the change of 100 makes 150. That sum is answered and then added to the
// layer, which ends at 50 + 150 = 200.
TEST_F(AttributeTest, AShieldIdAddsItsNewTotalToTheLayerOfNoBuff) {
  Monster &plain = SpawnMonster(), &guarded = SpawnMonster();
  plain.ChangeShieldHp(50, SHIELDHP, nullptr);
  EXPECT_EQ(AttributeUtil::ChangeAttribute(plain, SHIELDHP, 100), 150);
  EXPECT_EQ(plain.ShieldHp(), 200);
  EXPECT_EQ(AttributeUtil::GetAttribute(plain, NORMALSHIELHP), 200);

  // A shield of one type refuses a change under the other type's id: an error is logged and the 50
  // stay.
  guarded.ChangeShieldHp(50, NORMALSHIELHP, nullptr);
  const size_t before = ErrorCount();
  AttributeUtil::ChangeAttribute(guarded, SHIELDHP, 100);
  EXPECT_THAT(ErrorsSince(before), ElementsAre("SetShieldHp,But Already has shieldType:1,NewType:0"));
  EXPECT_EQ(guarded.ShieldHp(), 50);
}

TEST_F(AttributeTest, OnlyAHealBelowTheMaximumOfAHeroOrABigMonsterTellsItsBuffs) {
  Hero& hero = LeaderHero();
  Monster &small = SpawnMonster(), &boss = SpawnMonster(kBoss);
  // The tuples hold references, so the rows act on the units themselves. A full unit (hero at
  // 1000, boss at 500) has nothing to heal, and the small monster is not told even at 400.
  const std::tuple<Battler&, double, bool> cases[] = {
      {hero, 1000, false}, {hero, 900, true}, {small, 400, false}, {boss, 400, true}, {boss, 500, false}};
  for (const auto& [unit, hp, isTold] : cases) {
    for (const int id : {kOnHeal, kOnChange}) BuffMgr::AddBuff(unit, unit, id);
    // The marks are taken off after the listeners are added, so what is held at the end of the row
    // comes from this row's change and not from an earlier one.
    for (const int id : {kHealed, kChanged}) BuffMgr::RemoveBuff(unit, id, true);
    unit.SetHp(hp);
    AttributeUtil::ChangeAttribute(unit, HP, 50);
    EXPECT_EQ(BuffMgr::HasBuff(unit, kHealed), isTold) << unit.ID << " at " << hp;
    EXPECT_TRUE(BuffMgr::HasBuff(unit, kChanged)) << unit.ID << " at " << hp;
    EXPECT_EQ(unit.Hp(), std::min(hp + 50, unit.MaxHp()));
  }
}

// The leader's 150 and the second hero's 100 make 250. The monster's group has no heroes, so its
// sum is 0.
TEST_F(AttributeTest, TheHerosSumCountsTheLivingHeroesOfTheUnitsGroup) {
  LeaderHero().SetAttribute(nullptr, ATTACK, 150);
  EXPECT_EQ(AttributeUtil::GetAttributeByHeros(LeaderHero(), ATTACK), 250);
  EXPECT_EQ(AttributeUtil::GetAttributeByHeros(SpawnMonster(), ATTACK), 0);
}

TEST_F(AttributeTest, ScriptsReachTheSameRules) {
  // Scripts use the plain numbers of the ids: 3 is the attack, which answers -100 because only 100
  // were there to lose, and 10 is an id capped at 1.
  const Handle<Battler> hero = &LeaderHero();
  EXPECT_EQ(Eval<double>("AttributeUtil.ChangeAttribute(..., 3, -500)", hero), -100);
  RunLua("AttributeUtil.SetAttribute(..., 10, 1.5)", hero);
  EXPECT_EQ(Eval<double>("AttributeUtil.GetAttribute(..., 10)", hero), 1);
  EXPECT_EQ(Eval<double>("AttributeUtil.GetHeroInitAttribute(3, 0.5)"), 1.5);
  EXPECT_TRUE(Eval<bool>("AttributeUtil.IsMultAttr(16) and AttributeUtil.IsSubMultAttr(14)"));
}

}  // namespace
}  // namespace darbi::test

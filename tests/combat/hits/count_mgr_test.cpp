/*
 * Checks how a hit is priced and what it then does to the units in a fight. Tests first lay down
 * config rows, then start the fight, spawn monsters and set attributes. The formula tests ask
 * CountMgr for a damage figure through Damage, which leaves hit points alone, while the hit and
 * kill tests go through OnCount and look at hit points, shields, buffs, counters and logs
 * afterwards. Chance is made exact by scripting the random draws, so the number and order of draws
 * are part of what is tested.
 */
#include "combat/hits/count_mgr.h"

#include <bit>
#include <limits>

#include "arena/arena_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "projectiles/effects/hit_effect.h"
#include "tests/game_support/bullet_test.h"
#include "units/control/battler_ctrl.h"
#include "units/control/state_mgr.h"

namespace darbi::test {
namespace {

using enum AttributeEnum;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Supplies both the formula tests and the hit tests: the alias below gives the same fixture a
// second suite name. Expected figures rest on a hero with attack 100 and 1000 hit points, and a
// monster with attack 50, no defence and 500 hit points.
class HitTest : public BulletTest {
 protected:
  /// Plain damage of the attack's worth, by `Type`: a normal attack, a skill and neither.
  static constexpr int kAttack = 1, kSkill = 2, kPlain = 3;

  // Each of the three rows deals attack less defence at 1000 thousandths with no flat part, so a
  // plain hit by the hero is worth 100. A test that later sets a row with the same ID changes just
  // the fields it gives: a row of ID 3 and IsCrit keeps this Damage.
  HitTest() {
    SetRows("CountConfig", R"([{"ID": 1, "Type": 1, "Damage": {"0": [2, 1000, 0]}},
                               {"ID": 2, "Type": 2, "Damage": {"0": [2, 1000, 0]}},
                               {"ID": 3, "Type": 3, "Damage": {"0": [2, 1000, 0]}}])");
    // The effect shown where a hit is dodged; the dodge test looks for it by this number.
    SetRows("EffectConfig", R"([{"ID": 384}])");
  }

  // The text in effectData is pasted between brackets as the body of a JSON list, so it must be
  // comma-separated JSON values. Doubled braces are format's escape for single ones.
  void SetBuff(int id, int effectType, std::string_view effectData = "", int type = 0) {
    SetRows("BuffConfig", fmt::format(R"([{{"ID": {}, "TeamBuffType": 1, "Time": 9, "OverlayType": 1, "OverlayLimit": 9,
                                            "EffectType": {}, "EffectData": [{}], "Type": {}}}])",
                                      id, effectType, effectData, type));
  }

  static void Set(Battler& unit, AttributeEnum attribute, double value) {
    unit.SetAttribute(nullptr, attribute, value);
  }
  static int StacksOf(const Battler& unit, int buffId) {
    // Asks for one stack more each time until the answer is no, so the count is the highest number
    // of stacks the unit can show, and 0 when the buff is absent.
    int count = 0;
    while (BuffMgr::HasBuff(unit, buffId, count + 1)) ++count;
    return count;
  }
  // Runs the whole hit with the leader as attacker: dodge, damage, buffs, push and death. The
  // result is false for a dodged hit and for one whose row is missing or cannot give its damage.
  static bool Hit(Battler& defender, int countId, Handle<BaseBullet> bullet = nullptr) {
    return CountMgr::Instance().OnCount(LeaderHero(), defender, countId, bullet);
  }
  // Prices the hit without dealing it, so a test can call it repeatedly on the same monster. The
  // crit flag is an output nobody here reads; crits show in the figure itself.
  static double Damage(Battler& attacker, Battler& defender, int countId) {
    int isCrit = 0;
    return CountMgr::Instance().GetCountValue(attacker, defender,
                                              *ConfigDataMgr::RequireConfigData<CountConfig>(countId), isCrit);
  }
  static double Damage(Battler& defender, int countId) { return Damage(LeaderHero(), defender, countId); }
};

using DamageFormulaTest = HitTest;

// The base is 1000 - 200 = 800, the bonus makes it 960, and the reduction of 0.5 halves it to 480.
// The tail of digits comes from 0.001 and 0.2 being held in single precision: 800 * 1000 *
// 0.0010000000474974513 * 1.200000003 is 960.000048.
TEST_F(DamageFormulaTest, TheWorkedExampleComesOutToTheBit) {
  StartFight();
  Monster& monster = SpawnMonster();
  Set(LeaderHero(), ATTACK, 1000);
  Set(LeaderHero(), ATKEXTRAHURT, 0.2);
  Set(monster, DEF, 200);
  Set(monster, ATKDEFHURT, 0.5);
  EXPECT_EQ(Damage(monster, kAttack), 480.0000305175781);

  // The reductions one by one, from the value after the bonuses.
  CountMgr& formula = CountMgr::Instance();
  const auto reduced = [&](double value, AttributeEnum reduction) {
    return formula.GetSubHurtValue(LeaderHero(), monster, value, reduction);
  };
  // A reduction of 0 still rounds to a float. Floats near 960 lie about 0.000061 apart, so
  // 960.000048 moves up to 960.000061; from there on each result is already a float and the
  // remaining steps keep it.
  EXPECT_EQ(reduced(960.0000479817392, DEFHURT_R), 960.0000610351562);
  EXPECT_EQ(reduced(960.0000610351562, ATKDEFHURT), 480.0000305175781);
  EXPECT_EQ(reduced(480.0000305175781, ATKDEFHURT_R), 480.0000305175781);
  EXPECT_EQ(reduced(480.0000305175781, DEF_FROM_HERO), 480.0000305175781);
}

TEST_F(DamageFormulaTest, AReductionIsRoundedToAFloatAtEachStepAsInProtectedNumbers) {
  StartFight();
  Battler &hero = LeaderHero(), &monster = SpawnMonster();
  CountMgr& formula = CountMgr::Instance();
  // The reference calculation in XFloat: value * factor / (offset + reduction), with a divisor of
  // zero leaving the value unrounded. The real method must agree with it for ordinary, tiny, huge
  // and non-finite values alike.
  const auto inProtectedNumbers = [](double value, float factor, float offset, double reduction) {
    const XFloat divisor = XFloat(offset) + reduction;
    if (AttributeUtil::IsDoubleZero(divisor)) return value;
    return static_cast<double>((value * XFloat(factor) / divisor).GetRawValue());
  };
  const std::pair<float, float> parameters[] = {{0.5f, 0.5f}, {0.7f, 0.3f}, {1.3f, -0.1f}, {3e-3f, 1e-3f}, {0, 0}};
  const double values[] = {0,
                           -0.0,
                           1,
                           50,
                           123.456789,
                           960.0000479817392,
                           1e7,
                           -3.3,
                           1e30,
                           1e300,
                           1e-40,
                           1e-320,
                           -1e300,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  const float reductions[] = {0,     0.1f,  1.0f / 3, 0.5f,  1,      -0.5f,  -0.50000006f,
                              -0.1f, -0.3f, -2,       -1e9f, 1e-12f, -1e-12f};
  // Parameter 0 is the factor and parameter 1 the offset. With offset 0.5 the list of reductions
  // hits the zero divisor exactly at -0.5 and just misses it at -0.50000006, which covers both
  // sides of the early return.
  for (const auto& [factor, offset] : parameters) {
    CountMgr::SetCountParam(0, factor);
    CountMgr::SetCountParam(1, offset);
    for (const float reduction : reductions) {
      Set(monster, DEFHURT_R, reduction);
      // Read back rather than reused, so that the reference works from exactly the number the
      // formula will see, whatever storing did to it.
      const double stored = monster.GetAttribute(DEFHURT_R);
      for (const double value : values) {
        const double expected = inProtectedNumbers(value, factor, offset, stored);
        const double got = formula.GetSubHurtValue(hero, monster, value, DEFHURT_R);
        // Comparing bits tells -0.0 from 0 and lets a NaN match the same NaN; a plain comparison
        // would do neither.
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected))
            << "factor " << factor << ", offset " << offset << ", reduction " << stored << ", value " << value;
      }
    }
  }
  // A worked case: 50 over 0.5 + 0.1, each in floats.
  CountMgr::SetCountParam(0, 0.5f);
  // The loop ends with both parameters at 0, so both have to be set again before the worked case.
  CountMgr::SetCountParam(1, 0.5f);
  Set(monster, DEFHURT_R, 0.1);
  EXPECT_EQ(formula.GetSubHurtValue(hero, monster, 100, DEFHURT_R), 50.0f / 0.6f);
}

// Row 10 gives (200 - 100) * 1 + 50 = 150 at first. Once defence 150 exceeds attack 100, the base
// is a hundredth of the attack, 1, and the flat 50 is dropped.
TEST_F(DamageFormulaTest, TheBaseFigures) {
  SetRows("CountConfig", R"([{"ID": 10, "Damage": {"0": [2, 1000, 50]}},
                             {"ID": 11, "Damage": {"0": [4, 100, 0, 0, 0]}, "IsCrit": 1}])");
  StartFight();
  Monster& monster = SpawnMonster();
  // With every reduction at 0 the reductions leave the base as it is, rounded to a float.
  Set(LeaderHero(), ATTACK, 200);
  Set(monster, DEF, 100);
  EXPECT_EQ(Damage(monster, 10), static_cast<float>(100 * 1000 * 0.0010000000474974513 + 50));
  Set(LeaderHero(), ATTACK, 100);
  Set(monster, DEF, 150);
  EXPECT_EQ(Damage(monster, 10), static_cast<float>(100 * 0.009999999776482582)) << "no flat part";

  // A tenth of the monster's 500, whatever the crit and the damage taken.
  Set(LeaderHero(), CRIT, 3);
  Set(LeaderHero(), CRITODD, 1);
  Set(monster, SUBHURT, 5);
  EXPECT_EQ(Damage(monster, 11), 50);
}

// The keys under Damage are unit types of the defender: "1" fits a monster and wins over "0",
// which serves any type without an entry. The figures in order are 0, 37, 50, 160, 50, 100, 30,
// 150 and 500. The team case is two heroes' attack less defence, 200 - 40; the 30 is 300
// thousandths of attack 100, in place of the 100 that a tenth of the attacker's hit points would
// give.
TEST_F(DamageFormulaTest, EachDamageTypeHasItsOwnBase) {
  // A hero has attack 100 and 1000 hit points, and there are two. The monster has defence 40, and 300 of its 500.
  const std::pair<const char*, double> cases[] = {
      {R"("Damage": {})", 0},
      {R"("Damage": {"0": [2, 500, 7]})", static_cast<float>(60.0 * 500 * 0.0010000000474974513 + 7)},
      {R"("Damage": {"0": [2, 500, 7], "1": [1, 500, 0]})", static_cast<float>(100.0 * 500 * 0.0010000000474974513)},
      {R"("Damage": {"0": [2, 1000, 0]}, "UseTeamAttack": 1)", static_cast<float>(160e3 * 0.0010000000474974513)},
      {R"("Damage": {"0": [4, 100, 0, 0, 0]})", 50},
      {R"("Damage": {"0": [4, 100, 0, 1, 0]})", 100},
      {R"("Damage": {"0": [4, 100, 0, 1, 300]})", 100.0 * 300 * 0.0010000000474974513},
      {R"("Damage": {"0": [5, 500]})", 150},
      {R"("Damage": {"0": [5, 500, 0, 1]})", 500},
  };
  for (int i = 0; i < CountOf(cases); ++i)
    SetRows("CountConfig", fmt::format("[{{\"ID\": {}, {}}}]", 10 + i, cases[i].first));
  // Row 30 has neither an entry for monsters nor a "0" to fall back on, and row 31 stops after the
  // damage type.
  SetRows("CountConfig", R"([{"ID": 30, "Damage": {"2": [2, 1, 0]}}, {"ID": 31, "Damage": {"0": [2]}}])");
  StartFight();
  Monster& monster = SpawnMonster();
  Set(monster, DEF, 40);
  monster.SetHp(300);
  for (int i = 0; i < CountOf(cases); ++i) EXPECT_EQ(Damage(monster, 10 + i), cases[i].second) << cases[i].first;

  EXPECT_THAT([&] { Damage(monster, 30); }, RaisesError("CountConfig row 30: Damage"));
  EXPECT_THAT([&] { Damage(monster, 31); }, RaisesError("CountConfig row 31: Damage"));
  // Defence now equals attack, which already counts as not getting through. The hundredth of the
  // attack is returned before the missing second number is needed, so the short row raises no
  // error.
  Set(monster, DEF, 100);
  EXPECT_EQ(Damage(monster, 31), 1) << "a scratch, which reads no more of the row";
}

// Boss and elite are picked by the monster's Type, while the buffs of types 9, 4 and 5 and the
// elite's shield switch on the bonuses tied to the defender's condition. Each case lists what must
// respond; everything else tried must leave the damage unchanged.
TEST_F(DamageFormulaTest, EachTermAppliesOnlyToItsKindOfHit) {
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}, {"MonsterID": 3, "Type": 3}])");
  SetBuff(1, 0, "", 9);
  SetBuff(2, 0, "", 4);
  SetBuff(3, 0, "", 5);
  StartFight();
  Battler &hero = LeaderHero(), &small = SpawnMonster(), &boss = SpawnMonster(2), &elite = SpawnMonster(3);
  BuffMgr::AddBuff(small, small, 1);
  BuffMgr::AddBuff(boss, boss, 2);
  BuffMgr::AddBuff(elite, elite, 3);
  elite.ChangeShieldHp(10, SHIELDHP, nullptr);
  struct Case {
    Battler &attacker, &defender;
    int countId;
    /// At 0.5, each of the first multiplies by 1.5 and each of the second halves. No other does anything.
    std::vector<AttributeEnum> bonuses, reductions;
  };
  const Case cases[] = {
      {hero,
       small,
       kAttack,
       {ATKEXTRAHURT, ATKEXTRAHURT_R, EXTRAHURT_SOL, EXTRAHURT_ICE},
       {ATKDEFHURT, ATKDEFHURT_R, DEF_FROM_HERO}},
      {hero,
       boss,
       kSkill,
       {SKILLEXTRAHURT, SKILLEXTRAHURT_R, EXTRAHURT_BOSS, EXTRAHURT_SLOW},
       {SKILLDEFHURT, SKILLDEFHURT_R, DEF_FROM_HERO}},
      {small, elite, kPlain, {EXTRAHURT_ELITE, EXTRAHURT_FIRE, SHIELD_EXTRA_HURT}, {DEF_FROM_SOL}},
      {boss, hero, kPlain, {HERO_EXTRA_HURT}, {DEF_FROM_BOSS}},
      {elite, hero, kPlain, {HERO_EXTRA_HURT}, {DEF_FROM_ELITE}},
  };
  for (const Case& each : cases) {
    // Measured before any attribute is touched, so the ratios below isolate one attribute at a
    // time. That holds only because factorWith puts the attribute back to 0 before returning.
    const double base = Damage(each.attacker, each.defender, each.countId);
    for (const int id : {22, 23, 24, 25, 32, 33, 34, 35, 36, 39, 40, 41, 42, 43, 44,
                         45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 61, 62}) {
      const auto attribute = static_cast<AttributeEnum>(id);
      // A bonus of 0.5 multiplies by 1 + 0.5. A reduction of 0.5 multiplies by 0.5 / (0.5 + 0.5),
      // a half. Each attribute is tried on both sides, so a bonus held by the defender or a
      // reduction held by the attacker is shown to do nothing.
      const auto factorWith = [&](Battler& holder) {
        Set(holder, attribute, 0.5);
        const double factor = Damage(each.attacker, each.defender, each.countId) / base;
        Set(holder, attribute, 0);
        return factor;
      };
      SCOPED_TRACE(fmt::format("case {}, attribute {}", &each - cases, id));
      EXPECT_NEAR(factorWith(each.attacker), attribute == EXTRAHURT_R || Contains(each.bonuses, attribute) ? 1.5 : 1,
                  1e-6);
      EXPECT_NEAR(factorWith(each.defender), attribute == DEFHURT_R || Contains(each.reductions, attribute) ? 0.5 : 1,
                  1e-6);
    }
  }
}

// The general pair gives (1 + 1) * 0.5 / (0.5 + 0.125) = 1.6 for every kind of hit. An attack adds
// (1 + 2) * 0.5 / (0.5 + 0.5), and a skill (1 + 4) * 0.5 / (0.5 + 0.25). All three rows have the
// same base, so the plain figure can serve as the divisor throughout.
TEST_F(DamageFormulaTest, PlayersFightsAddTheirOwnTerms) {
  SetRows("DungeonInfo", R"([{"ID": 1, "Type": 10}])");
  Enlist(kHero, 2);
  StartFight();
  Battler &attacker = HeroOf(kHero), &defender = HeroOf(kHero, 2);
  const double base = Damage(attacker, defender, kPlain);
  Set(attacker, PVP_EXTRA_HURT, 1);
  Set(attacker, PVP_ATK_EXTRA_HURT, 2);
  Set(attacker, PVP_SKILL_EXTRA_HURT, 4);
  Set(defender, PVP_DEF_HURT, 0.125);
  Set(defender, PVP_ATK_DEF_HURT, 0.5);
  Set(defender, PVP_SKILL_DEF_HURT, 0.25);
  EXPECT_NEAR(Damage(attacker, defender, kPlain) / base, 1.6, 1e-5);
  EXPECT_NEAR(Damage(attacker, defender, kAttack) / base, 1.6 * 3 / 2, 1e-5);
  EXPECT_NEAR(Damage(attacker, defender, kSkill) / base, 1.6 * 5 / 1.5, 1e-5);
}

TEST_F(DamageFormulaTest, TheCritIsStrictTheSecondCritAndTheParryInclusive) {
  SetRows("CountConfig", R"([{"ID": 3, "IsCrit": 1}])");
  StartFight();
  Monster& monster = SpawnMonster();
  Random::Script({0});
  EXPECT_NEAR(Damage(monster, kPlain), 100, 1e-3);
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 1) << "no chance, no draw";
  // Uses up the draw that was left over, so the next script starts from nothing.
  Random::Value();

  Set(LeaderHero(), CRIT, 3);
  Set(LeaderHero(), CRITODD, 0.3);
  // The defender's resistance is subtracted from the crit chance: 0.3 - 0.5 is below zero, so no
  // draw is taken even though a draw of 0 would have succeeded.
  Set(monster, DEFCRIT, 0.5);
  Random::Script({0});
  EXPECT_NEAR(Damage(monster, kPlain), 100, 1e-3) << "resisted";
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 1);
  Random::Value();

  // The net crit chance becomes 0.75 - 0.25 = 0.5. A crit then multiplies by 3, a second crit by
  // 1.3 + 0.7 = 2, and a parry by 0.7 / (1 + 1) = 0.35.
  Set(LeaderHero(), CRITODD, 0.75);
  Set(monster, DEFCRIT, 0.25);
  Set(LeaderHero(), CRIT2_ODD, 0.5);
  Set(LeaderHero(), CRIT2_VALUE, 0.7);
  Set(monster, PARRY_ODD, 0.5);
  Set(monster, PARRY_VALUE, 1);
  const auto damageWith = [&](double crit, double secondCrit, double parry) {
    Random::Script({crit, secondCrit, parry});
    return Damage(monster, kPlain);
  };
  EXPECT_NEAR(damageWith(0.5, 0.6, 0.6), 100, 1e-3);
  EXPECT_NEAR(damageWith(0.49, 0.6, 0.6), 300, 1e-3);
  EXPECT_NEAR(damageWith(1, 0.5, 0.6), 200, 1e-3);
  EXPECT_NEAR(damageWith(1, 0.6, 0.5), 35, 1e-3);

  // A parry value of -1 makes 1 + value zero, and a reduction of -0.5 makes 0.5 + reduction zero.
  // Both divisions are skipped, which leaves the bare parry factor of 0.7.
  Set(monster, PARRY_VALUE, -1);
  Set(monster, DEFHURT_R, -0.5);
  EXPECT_NEAR(damageWith(1, 1, 0), 70, 1e-3) << "zero divisors";
}

TEST_F(DamageFormulaTest, ASecondCritOrParryChanceUpToTheFloatTenBillionthIsNone) {
  StartFight();
  Monster& monster = SpawnMonster();
  // The bound is 1e-10 in single precision, a shade above the double 1e-10, and it is inclusive.
  constexpr float kBound = 1e-10f;
  const float justAbove = std::nextafter(kBound, 1.0f);
  struct Case {
    Battler& holder;
    AttributeEnum chance;
    double factor;
  };
  for (const Case& each : {Case{LeaderHero(), CRIT2_ODD, 1.3}, Case{monster, PARRY_ODD, 0.7}}) {
    // The scripted draw of 0 succeeds at any chance that is drawn for, so the damage changes
    // exactly when the draw is consumed. The two chances are neighbouring floats.
    for (const auto& [chance, isDrawn] : {std::pair(kBound, false), {justAbove, true}}) {
      Set(each.holder, each.chance, chance);
      Random::Script({0});
      const double damage = Damage(monster, kPlain);
      EXPECT_EQ(Random::ScriptedDrawsLeft(), isDrawn ? 0 : 1) << static_cast<int>(each.chance) << " at " << chance;
      EXPECT_NEAR(damage, isDrawn ? 100 * each.factor : 100, 1e-3) << static_cast<int>(each.chance);
      if (!isDrawn) Random::Value();
    }
    // Without this the chance just above the bound would stay on the unit and take the scripted
    // draw meant for the other case.
    Set(each.holder, each.chance, 0);
  }
}

// Expression 1 multiplies by 10 and expression 2 adds 7, as the figures 1000 and 1007 show. The
// keys given to SetCountExtraExpression are attribute ids whose usual term the expression
// replaces.
TEST_F(DamageFormulaTest, ScriptsSetParametersAndReplaceTerms) {
  SetRows("ExpressionConfig",
          R"([{"ID": 1, "Type1": 4, "Opr2": 10, "Op": 2}, {"ID": 2, "Type1": 4, "Opr2": 7, "Op": 0}])");
  StartFight();
  Monster& monster = SpawnMonster();
  RunLua("Kit = Assets.NLua.Scripts.LuaUseKit; Kit.SetCountParam('[1]'); Kit.SetCountParam('[9, oops]')");
  // The second call is not valid JSON, so it fails as a whole and its 9 is not taken. Parameter 0
  // stays at 1, and two reductions of 1 / 0.5 turn 100 into 400.
  EXPECT_THAT(TakeFailures(), SizeIs(1));
  EXPECT_NEAR(Damage(monster, kPlain), 400, 1e-3);
  RunLua("Kit.SetCountParam('[1, 1, 1, 1, 1, 1, 1, 1]')");
  // The list of eight numbers is reported once, yet its first two have taken effect: each
  // reduction is now 1 / (1 + 0), and the damage is back at 100.
  EXPECT_THAT(TakeFailures(), SizeIs(1));
  EXPECT_NEAR(Damage(monster, kPlain), 100, 1e-3);

  RunLua(R"(Kit.SetCountExtraExpression('{"35": [1, 1], "57": ["x", 1], "0": [2, 1]}'))");
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("attribute 57")));
  EXPECT_NEAR(Damage(monster, kPlain), 1000, 1e-3) << "only the entry before the faulty one";
  // The entry for 0 now comes before the faulty 57 and adds its 7 after the multiplication: 100 *
  // 10 + 7. Had 50 been reached, there would have been another factor of 10.
  RunLua(R"(Kit.SetCountExtraExpression('{"35": [1, 1], "0": [2, 1], "57": [1], "50": [1, 1]}'))");
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("attribute 57")));
  EXPECT_NEAR(Damage(monster, kPlain), 1007, 1e-3);

  // The second argument multiplies only when it is above 100, so 101 gives 151.5 while 100 and
  // anything lower return the first argument unchanged.
  for (const auto& [call, expected] : {std::pair("Kit.GetCValue(1.5, 200)", 300.0),
                                       {"Kit.GetCValue(1.5, 101)", 151.5},
                                       {"Kit.GetCValue(1.5, 100)", 1.5},
                                       {"Kit.GetCValue(1.5, 1)", 1.5},
                                       {"Kit.GetCValue(-2, -5)", -2.0}}) {
    EXPECT_EQ(Eval<double>(call), expected) << call;
  }
}

// Here the text is valid JSON with one wrong entry, so the entries before it count, unlike a text
// that does not parse at all. The failure names the entry by its zero-based position.
TEST_F(DamageFormulaTest, AParameterThatIsNoNumberStopsTheParametersThereKeepingThoseBefore) {
  StartFight();
  Monster& monster = SpawnMonster();
  // p0 = 1 doubles the value at each of the two reductions of a plain hit by a hero; p1 = 9 would nearly undo that.
  RunLua(R"(Assets.NLua.Scripts.LuaUseKit.SetCountParam('[1, "x", 9]'))");
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("1: expected a number")));
  EXPECT_NEAR(Damage(monster, kPlain), 400, 1e-3);
}

TEST_F(DamageFormulaTest, AKeyThatIsNoAttributeIdStopsTheExpressionsThereKeepingThoseBefore) {
  SetRows("ExpressionConfig", R"([{"ID": 1, "Type1": 4, "Opr2": 10, "Op": 2}])");
  StartFight();
  Monster& monster = SpawnMonster();
  RunLua("Kit = Assets.NLua.Scripts.LuaUseKit");
  // The last key consists of digits alone but is too large for a 32-bit number, so a check for
  // digits would not be enough.
  for (const char* key : {"x", "", "3.5", "99999999999"}) {
    SCOPED_TRACE(key);
    RunLua(fmt::format(R"(Kit.SetCountExtraExpression('{{"35": [1, 1], "{}": [1, 1], "50": [1, 1]}}'))", key));
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr(fmt::format("attribute \"{}\"", key))));
    EXPECT_NEAR(Damage(monster, kPlain), 1000, 1e-3) << "the entry before it, and not the one after";
  }
}

// Row 10 is worth the attack alone, so attack 0 makes it worth nothing. The buff that turned 100
// into 7 must not turn nothing into 7, and the monster stays at 493.
TEST_F(HitTest, AHitOfNoWorthSetsOffNoDamageEvent) {
  SetRows("CountConfig", R"([{"ID": 10, "Damage": {"0": [1, 1000, 0]}}])");
  SetBuff(4, 22, "0, 7");
  StartFight();
  Monster& monster = SpawnMonster();
  BuffMgr::AddBuff(monster, monster, 4);
  Hit(monster, kPlain);
  EXPECT_EQ(monster.Hp(), 493) << "every hit with damage deals 7";
  Set(LeaderHero(), ATTACK, 0);
  Hit(monster, 10);
  EXPECT_EQ(monster.Hp(), 493);
}

/// A damage-taken factor of 0 spares a monster every hit that the factor scales, but not a blow of a share of its hit
/// points: the row is named once, for what it spares, and never by a blow that hurts.
TEST_F(HitTest, AMonsterThatTheFactorSparesIsNamedForTheHitsItSparesOnly) {
  SetRows("MonsterAttConfig", R"([{"NID": 1, "SubHurt": 0}])");
  SetRows("CountConfig", R"([{"ID": 12, "Type": 3, "Damage": {"0": [4, 100, 0, 0, 0]}}])");
  StartFight();
  Monster& monster = SpawnMonster();
  Hit(monster, 12);
  EXPECT_EQ(monster.Hp(), 450) << "a tenth of its hit points, whatever the factor";
  EXPECT_THAT(Logged(LogType::Warning), ElementsAre());
  // Two spared hits of different rows must produce a single warning, since it is the monster's row
  // that is named and not the hit's.
  Hit(monster, kPlain);
  Hit(monster, kAttack);
  EXPECT_EQ(monster.Hp(), 450);
  EXPECT_THAT(Logged(LogType::Warning),
              ElementsAre("MonsterAttConfig row 1: SubHurt 0: monster 1 takes no damage from hits but those of a "
                          "share of hit points, for a damage-taken factor of 0 or less turns every other hit into "
                          "none"));
}

// Dodging succeeds on a draw below the chance, and each buff entry is a percentage followed by a
// buff id, also won by a lower draw.
TEST_F(HitTest, OnlyAttacksAndSkillsAreDodgedAndBuffsAreDrawnStrictly) {
  SetBuff(1, 0);
  SetBuff(2, 0);
  SetRows("CountConfig", R"([{"ID": 1, "Buff": [[30, 1], [30, 2]]}])");
  StartFight();
  Monster& monster = SpawnMonster();
  EXPECT_FALSE(Hit(monster, 404));
  Set(monster, DODGE, 0.5);
  Random::Script({0.49});
  EXPECT_FALSE(Hit(monster, kSkill));
  EXPECT_THAT(EffectPlaces(384), SizeIs(1));
  EXPECT_EQ(monster.Hp(), 500);

  // The first draw is for the dodge and misses at exactly 0.5. The next two are for the buffs in
  // row order: 30 fails against 30, and 29 passes.
  Random::Script({0.5, 30, 29});
  EXPECT_TRUE(Hit(monster, kAttack));
  EXPECT_EQ(StacksOf(monster, 1), 0);
  EXPECT_EQ(StacksOf(monster, 2), 1);
  // A dodge chance above 1 would avoid every attack or skill. The plain hit is neither, so it
  // lands and takes the second 100.
  Set(monster, DODGE, 2);
  EXPECT_TRUE(Hit(monster, kPlain));
  EXPECT_NEAR(monster.Hp(), 300, 1e-3);
}

// Row 30 has damage only for a type that is not the monster's. Its buff has a chance of 100, so
// the missing stack proves that the hit stopped before its buffs.
TEST_F(HitTest, ARowThatCannotGiveTheDamageSkipsOnlyThatHitAndIsNamedOnce) {
  SetRows("CountConfig", R"([{"ID": 30, "Type": 3, "Damage": {"2": [2, 1000, 0]}, "Buff": [[100, 1]]}])");
  SetBuff(1, 0);
  // A periodic hit of row 30 every second.
  SetBuff(5, 1, "30, 1");
  StartFight();
  Monster& monster = SpawnMonster();
  EXPECT_FALSE(Hit(monster, 30));
  EXPECT_FALSE(Hit(monster, 30));
  EXPECT_FALSE(Hit(monster, 404));
  EXPECT_FALSE(Hit(monster, 404));
  EXPECT_EQ(monster.Hp(), 500);
  EXPECT_EQ(StacksOf(monster, 1), 0) << "nothing of the hit happens";

  ASSERT_TRUE(BuffMgr::AddBuff(LeaderHero(), monster, 5));
  const std::vector<Handle<Buff>> periodic = BuffMgr::GetEffectBuffList(monster, BuffEffectType::Count);
  ASSERT_THAT(periodic, SizeIs(1));
  const float firstTick = periodic[0]->NextTime;
  EXPECT_GT(firstTick, 0) << "it waits for its next time";
  // Long enough to pass the first tick. The failing hit must not keep the buff from setting its
  // next time, or it would stop ticking or try again without pause.
  RunSeconds(1.5f);
  EXPECT_GT(periodic[0]->NextTime, firstTick) << "and ticks again";
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre(fmt::format("CountConfig row 30: Damage: nothing for units of type {}: the hit is skipped",
                                      static_cast<int>(monster.BattlerType)),
                          "CountConfig has no row 404"));
}

// Damage type 3 goes past the shield: 500 falls to 400 and the 70 stay. The attack then loses 70
// of its 100 to the shield and takes 30 hit points.
TEST_F(HitTest, ShieldsAbsorbUnlessBrokenAndTheLuckyBossIsChargedInFull) {
  SetRows("DungeonInfo", R"([{"ID": 1, "Type": 13}])");
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
  SetRows("CountConfig", R"([{"ID": 4, "Damage": {"0": [3, 1000, 0]}, "IsNotRecord": 1}])");
  StartFight();
  Monster& boss = SpawnMonster(2);
  boss.ChangeShieldHp(70, SKILLSHIELHP, nullptr);
  Hit(boss, 4);
  EXPECT_NEAR(boss.Hp(), 400, 1e-3);
  EXPECT_EQ(boss.ShieldHp(), 70);
  Hit(boss, kAttack);
  EXPECT_NEAR(boss.Hp(), 370, 1e-3);
  // The whole 100 of the attack is charged, not the 30 that reached the boss's hit points, and the
  // hit of row 4, marked IsNotRecord, adds nothing.
  EXPECT_EQ(Arena().luckMonsterHurt, 100);
  EXPECT_EQ(boss.countData->ID, kAttack);
}

// Buff 3 on the monster and buff 4 on the hero react to lost hit points and between them leave two
// stacks on the hero. The first hit checks that they stay quiet; the second, without
// invincibility, shows that they do work.
TEST_F(HitTest, AnInvincibleDefenderLosesNothingAndTheWholeHitCountsAsAbsorbed) {
  SetBuff(1, 0);
  SetBuff(2, 0);
  SetBuff(3, 14, "1, -1, 100, 1");
  SetBuff(4, 20, "-2, -1, 1, 100, 2");
  StartFight();
  Monster& monster = SpawnMonster();
  Hero& hero = LeaderHero();
  BuffMgr::AddBuff(monster, monster, 3);
  BuffMgr::AddBuff(hero, hero, 4);
  hero.MyCtrl->roleStateCtrl->SetState(RoleStateEnum::Invincible);
  const auto absorbed = [&] { return Arena().GetHeroShieldBearHurtCounter(1, kHero).GetOr(Battler::ShieldTypeNone); };

  CountMgr::Instance().OnCount(monster, hero, kPlain);
  EXPECT_EQ(hero.Hp(), 1000);
  EXPECT_EQ(Arena().monsterHurtCounter.GetOr(kMonster), 0);
  EXPECT_NEAR(absorbed(), 50, 1e-3);
  EXPECT_EQ(StacksOf(hero, 1) + StacksOf(hero, 2), 0) << "the buffs hear of no loss";

  hero.MyCtrl->roleStateCtrl->RemoveState(RoleStateEnum::Invincible);
  CountMgr::Instance().OnCount(monster, hero, kPlain);
  EXPECT_NEAR(hero.Hp(), 950, 1e-3);
  EXPECT_NEAR(Arena().monsterHurtCounter.GetOr(kMonster), 50, 1e-3);
  // Still the 50 of the first hit: damage that reaches hit points is not added to the absorbed
  // total.
  EXPECT_NEAR(absorbed(), 50, 1e-3);
  EXPECT_EQ(StacksOf(hero, 1) + StacksOf(hero, 2), 2);
}

// The limit of 2 is counted per bullet, so the third hit by the same bullet shows nothing new. A
// hit without a bullet has no such count and shows its effect.
TEST_F(HitTest, OnlyABulletsFirstHitsShowTheirEffect) {
  SetRows("CountConfig", R"([{"ID": 70, "HitEffect_Single": 901, "HitEffectRandCount_Single": 2}])");
  StartFight();
  Monster& monster = SpawnMonster();
  const auto bullet = Stand(LeaderHero(), {});
  for (int i = 0; i < 3; ++i) Hit(monster, kCount, bullet.Get());
  EXPECT_THAT(FindActiveComponents<HitEffect>(), SizeIs(2));
  Hit(monster, kCount);
  EXPECT_THAT(FindActiveComponents<HitEffect>(), SizeIs(3));
}

// A push entry is a unit type, a percentage and a HitSuffer row. For row 10 the first entry is too
// short and the second is for another type, so the third decides alone: when its draw of 50 fails,
// the fourth is not tried even though its chance is 100.
TEST_F(HitTest, TheFirstMatchingRowPushesAndOnlyWithABullet) {
  SetRows("HitSuffer",
          R"([{"ID": 1, "Type": 1, "MoveType": 2, "TurnType": 3, "pushspeed": [2, 20], "StiffTime": [0, 0.5]},
                           {"ID": 2, "Type": 1, "MoveType": 4, "pushspeed": [3, 20], "StiffTime": [0, 0.5]}])");
  SetRows("CountConfig", R"([{"ID": 10, "push": [[1], [2, 100, 2], [1, 50, 1], [1, 100, 2]]},
                             {"ID": 11, "push": [[1, 100, 2]]}])");
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {0, 0, 5});
  const auto placeAfter = [&](int countId, Handle<BaseBullet> bullet, double draw) {
    // A hit without a bullet takes no draw for the push, so nothing is scripted for it.
    if (bullet) Random::Script({draw});
    Hit(monster, countId, bullet);
    // The push plays out over time, so the place is read a second later. Places add up from call
    // to call: 2 along z from the first push, then 3 along x from the second.
    RunSeconds(1);
    return monster.Position();
  };
  const Handle<BaseBullet> bullet = Stand(LeaderHero(), {-9, 0, 5}, 90).Get();
  EXPECT_THAT(placeAfter(10, nullptr, 0), IsNear({0, 0, 5}, 0.3f));
  EXPECT_THAT(placeAfter(10, bullet, 50), IsNear({0, 0, 5}, 0.3f));
  EXPECT_THAT(placeAfter(10, bullet, 49), IsNear({0, 0, 7}, 0.3f));
  EXPECT_THAT(monster.Forward(), IsNear({-1, 0, 0}, 0.05f));
  EXPECT_THAT(placeAfter(11, bullet, 0), IsNear({3, 0, 7}, 0.3f));
}

class KillTest : public HitTest {
 protected:
  static constexpr int kTrophy = 1, kOnKill = 2, kNeverDie = 3, kKillingBlow = 9;

  // Runs after the base constructor. The killing blow takes 2000 thousandths of full hit points,
  // 1000 from a monster of 500. Buff ids 1 to 3 are taken here, so tests that need another buff
  // use 4.
  KillTest() {
    SetBuff(kTrophy, 0);
    SetBuff(kOnKill, 24, "1, 0, 0");
    SetBuff(kNeverDie, 37, "-1");
    SetRows("CountConfig", R"([{"ID": 9, "Type": 3, "Damage": {"0": [4, 2000, 0, 0, 0]}}])");
  }

  // Tests lay down their own rows before calling this. The leader's buff gives a trophy stack for
  // a kill, a second witness next to the kill counter.
  void Begin() {
    StartFight();
    BuffMgr::AddBuff(LeaderHero(), LeaderHero(), kOnKill);
  }
  static int Kills() { return Arena().heroKillCounter.GetOr(LeaderHero().ID); }
};

// The buff from the blow hits while the death is still being settled, and the later blow falls on
// a corpse that has gained the never-die buff. Neither may bring the monster back or count a
// second kill.
TEST_F(KillTest, ADeathIsSettledOnceALifeWhateverHitsAreNestedOrFollow) {
  // The blow leaves a buff that hits again at once.
  SetBuff(4, 1, "3, 1");
  SetRows("CountConfig", R"([{"ID": 9, "Buff": [[100, 4]]}])");
  Begin();
  Monster& monster = SpawnMonster();
  Hit(monster, kKillingBlow);
  BuffMgr::AddBuff(monster, monster, kNeverDie);
  Hit(monster, kKillingBlow);
  EXPECT_TRUE(monster.IsDead() && monster.HasDied());
  EXPECT_EQ(StacksOf(LeaderHero(), kTrophy), 1);
  EXPECT_EQ(Kills(), 1);

  ASSERT_TRUE(RunUntil([&] { return !monster.IsInUse(); }));
  // The pool hands the same object out again, which is what makes the last check meaningful: the
  // mark that a death was settled must be cleared for the new life.
  ASSERT_EQ(&SpawnMonster(), &monster);
  Hit(monster, kKillingBlow);
  EXPECT_EQ(Kills(), 2);
}

// The frail monster dies from its part of a hit on the holder, not from a hit of its own. Hitting
// the corpse still returns true, but neither this hit nor the shared damage earns the leader a
// kill.
TEST_F(KillTest, ACorpseThatSharedDamageKilledIsNoOnesKill) {
  SetBuff(4, 23, "0.5");
  Begin();
  Monster &holder = SpawnMonster(), &frail = SpawnMonster();
  BuffMgr::AddBuff(holder, holder, 4);
  frail.SetHp(1);
  Hit(holder, kPlain);
  ASSERT_TRUE(frail.HasDied());
  EXPECT_TRUE(Hit(frail, kPlain));
  EXPECT_EQ(StacksOf(LeaderHero(), kTrophy) + Kills(), 0);
}

TEST_F(KillTest, NeverDieSavesFromTheKill) {
  Begin();
  Monster& monster = SpawnMonster();
  BuffMgr::AddBuff(monster, monster, kNeverDie);
  Hit(monster, kKillingBlow);
  EXPECT_EQ(monster.Hp(), 1);
  EXPECT_FALSE(monster.HasDied());
  EXPECT_EQ(StacksOf(LeaderHero(), kTrophy) + Kills(), 0);
}

// The buff entry lacks its id and the death push names a row that does not exist. Each is
// reported, in that order, and the death is still completed and counted.
TEST_F(KillTest, FaultyRowsOfAHitDoNotLeaveTheDeathUndone) {
  SetRows("CountConfig", R"([{"ID": 9, "Buff": [[100]], "DiePush": [[1, 100, 404]]}])");
  Begin();
  Monster& monster = SpawnMonster();
  Hit(monster, kKillingBlow);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("row 9: Buff"), HasSubstr("HitSuffer has no row 404")));
  EXPECT_TRUE(monster.HasDied());
  EXPECT_EQ(Kills(), 1);
}

// Buff 4 makes the leader answer a hit of row 10 with another hit of row 10, which would set
// itself off without end. The chain must stop with one logged error, and the first hit still
// returns true.
TEST_F(KillTest, HitsThatSetEachOtherOffComeToAnEnd) {
  SetRows("CountConfig", R"([{"ID": 10, "Type": 3}])");
  SetBuff(4, 17, "3, 100, 10, 0");
  Begin();
  BuffMgr::AddBuff(LeaderHero(), LeaderHero(), 4);
  // Counted beforehand, so that errors logged while setting up do not enter the comparison.
  const size_t errors = Logged(LogType::Error).size();
  EXPECT_TRUE(Hit(SpawnMonster(), 10));
  EXPECT_EQ(Logged(LogType::Error).size(), errors + 1);
}

}  // namespace
}  // namespace darbi::test

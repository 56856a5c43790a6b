/*
 * Checks which units a bullet hits, how often, and how the areas behind it are reckoned. The first
 * tests pass headings, points and shapes straight to the scope functions. The later ones set up
 * bullet rows, start the fight, place a bullet among the units and either call the hit check
 * directly or let frames bring it about. Results come from the marks that a bullet keeps for each
 * unit and from the Hp that units lose; the two can differ, since a hit may be marked without
 * hurting.
 */
#include "combat/buffs/buff_mgr.h"
#include "combat/hits/count_mgr.h"
#include "combat/hits/skill_scope_mgr.h"
#include "engine/media/render/renderer.h"
#include "tests/game_support/bullet_test.h"

namespace darbi::test {
namespace {

using namespace ScopeUtil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ScopeUtilTest, HeadingsAndPlaneAngles) {
  EXPECT_FLOAT_EQ(ToRadian(0), Math::kPi / 2);
  // The angle is measured as 90 - heading, so -90 becomes 180 degrees and 450 becomes a full turn
  // back, which counts as 0.
  EXPECT_FLOAT_EQ(ToRadian(-90), Math::kPi);
  EXPECT_EQ(ToRadian(450), 0);
  EXPECT_EQ(ToDegree(720), 90);
  // 450 and the 90 above are the same direction, but the result is not brought into a single turn.
  EXPECT_EQ(ToDegree(-720), 450);
  // In single precision 1e30 - 360 is still 1e30, so taking off one turn at a time would never
  // finish.
  EXPECT_TRUE(std::isfinite(ToDegree(1e30f)));
  EXPECT_EQ(ToDegree(725.5f), ToDegree(5.5f));
  EXPECT_EQ(ToDegree(-725.5f), ToDegree(-5.5f));
  // Height is ignored, and angles run clockwise from +z: +x is 90 and -x is -90.
  EXPECT_FLOAT_EQ(GetAngle({}, {1, 5, 0}), 90);
  EXPECT_FLOAT_EQ(GetAngle({}, {-1, 0, 0}), -90);
  EXPECT_FLOAT_EQ(GetAngle({}, {0, 0, -1}), 180);
  EXPECT_FLOAT_EQ(GetAngle({}, {0, 0, 0.005f}), 60);
}

TEST(ScopeUtilTest, TheWayToASegmentIsScaledBeforeItIsDivided) {
  // t = 0.01 and |AB|² = 0.02: the foot is A + (B - A) × t / |AB|², each step in single precision.
  EXPECT_EQ(Point2LineDistancePow({0, 0, 0.1f}, {}, {0.1f, 0, 0.1f}), 0x1.47ae14p-8f);
  // The foot is held to the segment. Here the nearest point is A, and the height of 7 does not
  // count, which leaves 1.
  EXPECT_EQ(Point2LineDistancePow({-1, 7, 0}, {}, {1, 0, 0}), 1) << "before A";
  // Held to B at (1, 0, 0): 2² + 1² = 5, a squared distance.
  EXPECT_EQ(Point2LineDistancePow({3, 0, 1}, {}, {1, 0, 0}), 5) << "beyond B";
}

class BulletHitTest : public BulletTest {
 protected:
  // Reckons one hit as a tenth of the full Hp, and rounds because Hp is a fraction by then.
  static int HitsOn(const Battler& unit) { return Math::RoundToInt((1 - unit.Hp() / unit.MaxHp()) * 10); }
  // Runs one hit check at once, without waiting for the bullet's interval.
  static void Check(const OneLife<BaseBullet>& bullet) { CountMgr::Instance().CheckOneBulletHurt(*bullet); }
};

TEST_F(BulletHitTest, AUnitIsInAnAreaWhenItsHitCircleTouchesIt) {
  StartFight();
  Monster& unit = SpawnMonster();
  // Two wide and six long towards +x, so it spans x from 0 to 6 and z from -1 to 1. At the corner,
  // (6.3, 1.3) is 0.42 away and touches with a radius of 0.5, while (6.4, 1.4) is 0.57 away. A
  // unit with radius 0 is not hit even inside.
  const RectangleScope rectangle = GetRectangle({}, 2, 6, 90);
  // The hit circle must clear the inner radius: with 0.5, a unit is in from 2 + 0.5 = 2.5 to 5 +
  // 0.5 = 5.5, both included. The centre's height of 3 plays no part.
  const CircleScope ring = GetCircle({0, 3, 0}, 5, 2);
  // Ninety degrees about +z put the edges at 45 degrees on either side. A unit at (4, 0) is 4 ×
  // sin 45° = 2.83 from the nearer edge, so a radius of 2.8 misses and 2.9 touches.
  const SectorScope sector = GetSector({}, 5, 0, 90), wholeTurn = GetSector({}, 5, 0, 360);
  struct Case {
    const BaseScope& scope;
    float x, z, radius;
    bool isInside;
  };
  const Case cases[] = {
      {rectangle, 3, 0, 0.5f, true},       {rectangle, 3, 1.4f, 0.5f, true},     {rectangle, 3, -1.6f, 0.5f, false},
      {rectangle, 6.3f, 1.3f, 0.5f, true}, {rectangle, 6.4f, 1.4f, 0.5f, false}, {rectangle, 3, 0, 0, false},
      {ring, 0, 0, 0.5f, false},           {ring, 2.4f, 0, 0.5f, false},         {ring, 2.5f, 0, 0.5f, true},
      {ring, 5.5f, 0, 0.5f, true},         {ring, 5.6f, 0, 0.5f, false},         {sector, 0, 5.4f, 0.5f, true},
      {sector, 4, 0, 2.8f, false},         {sector, 4, 0, 2.9f, true},           {sector, -4, 0, 2.9f, true},
      {wholeTurn, 3, 0, 0.5f, false},      {wholeTurn, 0.4f, -3, 0.5f, true},
  };
  for (const Case& each : cases) {
    unit.Object().SetPosition({each.x, 0, each.z});
    unit.HitCollider = each.radius;
    EXPECT_EQ(IsInScope(LeaderHero(), unit, each.scope), each.isInside) << "case " << &each - cases;
  }
}

TEST_F(BulletHitTest, HiddenUnitsAreOpenOnlyToTheirOwnCampAndOnlyWithCampPick) {
  SetRows("BuffConfig", R"([{"ID": 1, "TeamBuffType": 1, "Time": 9, "EffectType": 4, "EffectData": [16]},
                            {"ID": 2, "TeamBuffType": 1, "Time": 9, "EffectType": 4, "EffectData": [24]}])");
  StartFight();
  Monster& unit = SpawnMonster();
  // With radius 99 and inner radius -1, distance rules nobody out, so only the unit's state
  // decides.
  const CircleScope everywhere = GetCircle({}, 99, -1);
  BuffMgr::AddBuff(unit, unit, 1);
  EXPECT_FALSE(IsInScope(unit, unit, everywhere));
  // Buff 1 is still running here, so buff 2 opens a unit that stays hidden. The hero, of the other
  // camp, still cannot reach it.
  BuffMgr::AddBuff(unit, unit, 2);
  EXPECT_TRUE(IsInScope(unit, unit, everywhere));
  EXPECT_FALSE(IsInScope(LeaderHero(), unit, everywhere));
}

TEST_F(BulletHitTest, EachShapeIsLaidOutFromItsRow) {
  SetBullet(R"({"shapeType": 1, "shapeParam": [4, 2]})", 11);
  SetBullet(R"({"shapeType": 2, "shapeParam": [6, 1]})", 12);
  SetBullet(R"({"shapeType": 3, "shapeParam": [6, 90, 40]})", 13);
  SetBullet(R"({"shapeType": 4, "shapeParam": [1]})", 14);
  StartFight();
  // Seen from the bullet at (0, 0, 10), these stand 1.2 and 4 to the right, 5 behind and 8 ahead.
  Monster* const units[] = {&SpawnMonster(kMonster, {1.2f, 0, 10}), &SpawnMonster(kMonster, {4, 0, 10}),
                            &SpawnMonster(kMonster, {0, 0, 5}), &SpawnMonster(kMonster, {0, 0, 18})};
  const std::pair<int, std::vector<int>> cases[] = {
      {11, {0, 1, 0, 0}}, {12, {1, 1, 0, 0}}, {13, {0, 0, 1, 0}}, {14, {0, 0, 0, 1}}};
  for (const auto& [bulletId, expected] : cases) {
    // The bullet's heading is 90, towards +x. The ring skips the first unit, which is inside its
    // hole of 2, and the rectangle takes both on the right. The sector is turned by a further 90
    // to face -z, and shape 4 reaches the target far outside the other areas.
    const auto bullet = Stand(LeaderHero(), {0, 0, 10}, 90, units[3], bulletId);
    Check(bullet);
    std::vector<int> hits;
    for (const Monster* unit : units) hits.push_back(bullet->HitBattlers.GetOr(unit->Uid));
    EXPECT_EQ(hits, expected) << bulletId;
  }
}

TEST_F(BulletHitTest, LimitsTakeTheNearestAndSidesAndTypesFilter) {
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 3}])");
  SetBullet(R"({"shapeType": 1, "shapeParam": [9], "atkUnitsMax": 2, "atkTimesMax": 1})", 11);
  SetBullet(R"({"shapeType": 1, "shapeParam": [9], "atkUnitsMax": 0})", 12);
  SetBullet(R"({"shapeType": 1, "shapeParam": [9], "aimType": [1, 3, 4], "IsAtkGroup": 1})", 13);
  SetBullet(R"({"shapeType": 1, "shapeParam": [9], "aimType": [3, 4], "IsAtkGroup": 2})", 14);
  StartFight();
  const Battler* const units[] = {&SpawnMonster(kMonster, {0, 0, 8}), &SpawnMonster(kMonster, {0, 0, 4}),
                                  &SpawnMonster(kMonster, {0, 0, 6}), &SpawnMonster(2, {0, 0, 2}), &LeaderHero()};
  const auto hitsAfter = [&](const OneLife<BaseBullet>& bullet) {
    Check(bullet);
    std::vector<int> hits;
    for (const Battler* unit : units) hits.push_back(bullet->HitBattlers.GetOr(unit->Uid));
    return hits;
  };
  const auto stand = [](int bulletId) { return Stand(LeaderHero(), {}, 0, nullptr, bulletId); };
  const auto twoAtATime = stand(11);
  EXPECT_THAT(hitsAfter(twoAtATime), ElementsAre(0, 1, 1, 0, 0));
  // Each unit may be hit once, so the second check passes over the two nearest and gets to the one
  // at 8.
  EXPECT_THAT(hitsAfter(twoAtATime), ElementsAre(1, 1, 1, 0, 0));
  // A limit of 0 still lets one unit be hit, the nearest.
  EXPECT_THAT(hitsAfter(stand(12)), ElementsAre(0, 1, 0, 0, 0));
  // IsAtkGroup 1 leaves only the bullet's own side, here the hero, while 2 takes both sides and
  // leaves the choice to aimType.
  EXPECT_THAT(hitsAfter(stand(13)), ElementsAre(0, 0, 0, 0, 1));
  EXPECT_THAT(hitsAfter(stand(14)), ElementsAre(0, 0, 0, 1, 1));
}

TEST_F(BulletHitTest, AReusedBulletHitsEveryUnitAfreshAndKeepsNoMarkOfItsLastLife) {
  // Each unit once a life; more units than a bullet's first room for marks.
  SetBullet(R"({"shapeType": 1, "shapeParam": [99], "atkUnitsMax": 30, "atkTimesMax": 1})", 11);
  SetBullet(R"({"shapeType": 1, "shapeParam": [3], "atkUnitsMax": 30, "atkTimesMax": 1})", 12);
  StartFight();
  std::vector<Monster*> units;
  for (int i = 0; i < 20; ++i) {
    units.push_back(&SpawnMonster(kMonster, {2.0f * static_cast<float>(i), 0, 0}));
    units.back()->HitCollider = 0.5f;
  }
  const auto marks = [&](const BaseBullet& bullet) {
    std::vector<int> counts;
    for (const Monster* unit : units) counts.push_back(bullet.HitBattlers.GetOr(unit->Uid));
    return counts;
  };
  const auto wide = Stand(LeaderHero(), {}, 0, nullptr, 11);
  Check(wide);
  // The second check must add nothing, since atkTimesMax is 1.
  Check(wide);
  EXPECT_EQ(marks(*wide), std::vector<int>(20, 1));
  // A plain reference, so that the address can be compared after this life has ended.
  BaseBullet& bullet = *wide;
  bullet.DestroyBullet();

  // The narrow one at the far end reaches the last two units alone.
  const auto narrow = Stand(LeaderHero(), {38, 0, 0}, 0, nullptr, 12);
  // The rest only means something if the same object comes back from the first life.
  ASSERT_EQ(&*narrow, &bullet);
  EXPECT_EQ(marks(*narrow), std::vector<int>(20, 0));
  Check(narrow);
  std::vector<int> expected(20, 0);
  // Units stand 2 apart up to x = 38. With radius 3 and hit circles of 0.5 the reach is 3.5, so
  // those at 38 and 36 are in and the one at 34 is not.
  expected[18] = expected[19] = 1;
  EXPECT_EQ(marks(*narrow), expected);
  EXPECT_EQ(HitsOn(*units[19]), 2) << "hit once in each life";
  EXPECT_EQ(HitsOn(*units[0]), 1);
  narrow->DestroyBullet();

  // And the wide one again, in a third life of the same bullet.
  const auto again = Stand(LeaderHero(), {}, 0, nullptr, 11);
  ASSERT_EQ(&*again, &bullet);
  Check(again);
  EXPECT_EQ(marks(*again), std::vector<int>(20, 1));
}

TEST_F(BulletHitTest, ABulletWhoseCountRowIsMissingHitsForNothingAndSaysSoOnce) {
  SetBullet(R"({"shapeType": 1, "shapeParam": [9], "countID": 9996})", 11);
  StartFight();
  const Monster& monster = SpawnMonster(kMonster, {0, 0, 2});
  const auto bullet = Stand(LeaderHero(), {}, 0, nullptr, 11);
  Check(bullet);
  // A second check, to show that the missing row is reported once and not at each hit.
  Check(bullet);
  EXPECT_EQ(HitsOn(monster), 0);
  EXPECT_EQ(bullet->HitBattlers.GetOr(monster.Uid), 2) << "the hits still count on the bullet";
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("BulletConfig row 11: countID: CountConfig has no row 9996"));
}

TEST_F(BulletHitTest, AGrowingCircleKeepsItsFirstBound) {
  SetBullet(R"({"shapeType": 1, "shapeParam": [3], "Params": [1, 60, 9, 9], "atkInterval": [9, 0]})");
  StartFight();
  const Monster& within = SpawnMonster(kMonster, {3.9f, 0, 10});
  const Monster& beyond = SpawnMonster(kMonster, {-4.1f, 0, 10});
  const auto bullet = Launch({0, 0, 0, 0, 0}, {0, 0, 10});
  RunSteps(1);
  Check(bullet);
  // The bound lies between 3.9 and 4.1 from the centre, hit circles included.
  EXPECT_EQ(HitsOn(within), 1);
  EXPECT_EQ(HitsOn(beyond), 0);
}

TEST_F(BulletHitTest, HitsComeAtTheRowsIntervalAfterItsDelay) {
  struct Case {
    // The interval, a mode and a delay. In the second case the delay of 1.25 s would outlast the
    // bullet's single second, so its hits depend on the attack speed of 2 bringing it down to 1.25
    // / 2 = 0.625 s. In the last case an interval of 2 brings no hit at all, even with a delay of
    // 0.
    const char* interval;
    int hitsInASecond;
  };
  // Checks come every fourth frame or so, and each interval is rounded up to them.
  const Case cases[] = {{"[0.5, 1, 0.3]", 2}, {"[0.02, 2, 1.25]", 3}, {"[0.02, 0]", 8}, {"[2, 1, 0]", 0}};
  for (int i = 0; i < 4; ++i) {
    SetBullet(fmt::format(R"({{"shapeType": 1, "timeLen": 1, "countID": 0, "atkInterval": {}}})", cases[i].interval),
              10 + i);
  }
  StartFight();
  LeaderHero().SetAtkSpeed(2);
  const Monster& monster = SpawnMonster();
  for (int i = 0; i < 4; ++i) {
    BaseBullet& bullet = *Stand(LeaderHero(), monster.Position(), 0, nullptr, 10 + i);
    RunSeconds(1.2f);
    // MaxNum counts down from 100 with each hit. It is read after the bullet's second is over and
    // before the next bullet is placed. The third case may be off by one because it depends on
    // where the checks fall.
    EXPECT_NEAR(100 - bullet.MaxNum, cases[i].hitsInASecond, i == 2 ? 1 : 0) << cases[i].interval;
  }
}

TEST_F(BulletHitTest, AnImmediateBulletHitsAtItsLaunchUnlessItFliesToAPoint) {
  SetBullet(R"({"shapeType": 1, "atkInterval": [0.01, 0]})");
  StartFight();
  const Monster& monster = SpawnMonster();
  // The two launches differ only in the first value, which sends this one to a point. No frame
  // runs in between, so a hit can only come from the launch itself.
  Launch({1, 1, 0, 1, 1}, monster.Position());
  EXPECT_EQ(HitsOn(monster), 0);
  Launch({0, 1, 0, 1, 1}, monster.Position());
  EXPECT_EQ(HitsOn(monster), 1);
}

TEST_F(BulletHitTest, AFaultyRowIsReportedOnceAndOtherBulletsStillHit) {
  SetBullet(R"({"shapeType": 2})", 11);
  SetBullet(R"({"shapeType": 1, "atkInterval": [0]})", 12);
  // Limited to one hit a unit, so the monster's loss over a whole second stays at one.
  SetBullet(R"({"shapeType": 1, "atkTimesMax": 1})", 13);
  StartFight();
  const Monster& monster = SpawnMonster();
  // The failures are expected in this order, and the good bullet comes last, after both faulty
  // ones.
  for (const int id : {12, 11, 13}) Stand(LeaderHero(), monster.Position(), 0, nullptr, id);
  RunSeconds(1);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("row 12: atkInterval"), HasSubstr("row 11: shapeParam")));
  EXPECT_EQ(HitsOn(monster), 1);
}

TEST_F(BulletHitTest, TheDisplayDrawsAnAreaForAMoment) {
  SetBullet(R"({"shapeType": 3, "shapeParam": [2, 0, 90], "atkInterval": [9, 0]})");
  StartFight();
  const auto bullet = Stand(LeaderHero(), {0, 0, 10});
  // A check while the display is off must leave no drawing.
  Check(bullet);
  EXPECT_FALSE(SceneObject::FindActive("Skillscope"));
  SkillScopeMgr::IsEnable() = true;
  Check(bullet);
  const Handle<SceneObject> drawing = SceneObject::FindActive("Skillscope");
  const Mesh& fan = drawing->GetComponent<MeshRenderer>()->Geometry;
  // Ninety degrees at four a segment give 22 whole steps, and the fan has one triangle fewer. Its
  // outer corners lie 45 degrees to each side at radius 2: 1.414 across and 10 + 1.414 along z.
  ASSERT_EQ(fan.TriangleCount(), 21);
  EXPECT_THAT(fan.Triangle(0)[2], IsNear({1.414f, 0, 11.414f}));
  EXPECT_THAT(fan.Triangle(20)[1], IsNear({-1.414f, 0, 11.414f}));
  RunSeconds(0.15f);
  EXPECT_FALSE(drawing);

  // Four degrees a segment, also past a whole turn.
  SkillScopeMgr::Instance().DrawSectorScope(GetSector({}, 2, 0, 402), 0);
  // 402 / 4 gives 100 whole steps, so 99 triangles: the angle is not cut to 360.
  EXPECT_EQ(SceneObject::FindActive("Skillscope")->GetComponent<MeshRenderer>()->Geometry.TriangleCount(), 99);
}

}  // namespace
}  // namespace darbi::test

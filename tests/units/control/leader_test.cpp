// The leader marker: its trail, the leader skill's energy, and who is bound when a hero dies.
#include "units/control/leader.h"

#include "arena/arena_mgr.h"
#include "engine/json/json.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation.h"
#include "tests/game_support/fight_test.h"
#include "tests/support/matchers.h"
#include "units/control/battler_ctrl.h"
#include "units/control/random_positions.h"
#include "units/hero.h"

namespace darbi::test {
namespace {

class LeaderTest : public FightTest {
 protected:
  static Leader& Marker() { return *Leader::Instance(); }
};

TEST_F(LeaderTest, TheEnergyStaysWithinItsCapAndGainsCanBeForbidden) {
  StartFight();
  // The cap is the value of `Commondefine` row 1, the cost the leader skill's `SkillCost`.
  EXPECT_EQ(Marker().TotalEnergyNum, 100);
  const struct {
    float change;
    bool isForbidden;
    float after;
  } cases[] = {{30, false, 30}, {90, false, 100}, {10, true, 100}, {-30, true, 70}, {-200, false, 0}};
  for (const auto& each : cases) {
    Marker().ForbidAddEnergy = each.isForbidden;
    Marker().ChangeEnergyNum(each.change);
    EXPECT_EQ(Marker().CurEnergyNum, each.after) << each.change;
  }

  SetRows("Commondefine", R"([{"ID": 1, "value": "many"}])");
  Marker().SetSkillData(Marker().LeaderSkillId);
  EXPECT_EQ(Marker().TotalEnergyNum, 0);
}

TEST_F(LeaderTest, TheTrailLagsAndHoldsWhileTheArenaStops) {
  StartFight();
  Hero& hero = LeaderHero();
  hero.SetPosition({3, 0, 3});
  RunFrames();
  EXPECT_EQ(Marker().Position(), hero.Position());
  RunSeconds(0.25f);
  EXPECT_EQ(Marker().flowerPos, hero.Position());

  Arena().IsStop = true;
  hero.SetPosition({6, 0, 6});
  RunSeconds(0.5f);
  EXPECT_NE(Marker().Position(), hero.Position());
  EXPECT_NE(Marker().flowerPos, hero.Position());
  Arena().IsStop = false;
  RunFrames();
  EXPECT_EQ(Marker().Position(), hero.Position());
}

TEST_F(LeaderTest, AFollowersDeathChangesNothingAndTheLastHeroStaysBound) {
  StartFight();
  Hero& first = LeaderHero();
  Hero& second = HeroOf(kSecondHero);
  // A follower's death leaves the leader as it is.
  second.MyCtrl->Die(true);
  EXPECT_EQ(Marker().CurHero, &first);
  first.MyCtrl->Die(true);
  EXPECT_EQ(Marker().CurHero, &first);
}

TEST_F(LeaderTest, TheSecondHeroLeadsWhenTheFirstDies) {
  StartFight();
  Hero& first = LeaderHero();
  Hero& second = HeroOf(kSecondHero);
  first.MyCtrl->Die(true);
  EXPECT_EQ(Marker().CurHero, &second);
}

TEST_F(LeaderTest, AtTheVehiclesEndTheSquadGathersWhereItWas) {
  constexpr int kVehicle = 199;
  SetHero(kVehicle, R"({"Type": 99})");
  StartFight();
  Hero& first = LeaderHero();
  Marker().CallTank(kVehicle, 1);
  RunFrames();
  const Handle<Hero> vehicle = Marker().CurHero;
  ASSERT_TRUE(vehicle && vehicle->IsTank());
  vehicle->SetPosition({4, 0, 4});
  RunFrames();

  RunSeconds(1.1f);
  EXPECT_EQ(Marker().CurHero, &first);
  EXPECT_NEAR(first.Position().x, 4, 0.01);
  EXPECT_NEAR(HeroOf(kSecondHero).Position().z, 4, 0.01);
  EXPECT_TRUE(first.MyCtrl->HasState(RoleStateEnum::Idle));
}

TEST_F(LeaderTest, ARandomPointWithWallsTooCloseEverywhereIsTakenFromTheLeadersHeroTowardsTheOrigin) {
  StartFight();
  // A small island round (10, 10), and ground round the origin.
  Navigation::SetMesh(std::make_shared<NavMesh>(BakeNavMesh(FromJsonText<NavGeometry>(R"({
    "ground": [{"corners": [[9, 9], [11, 11]], "height": 0}, {"corners": [[-6, -6], [6, 6]], "height": 0}]})"))));
  LeaderHero().SetPosition({4, 0, 3});

  // A zero distance on open ground is the source itself.
  EXPECT_EQ(ToolKits::GetRandPos(Vec3(1, 0, 1), 0, 0, 45, 10), Vec3(1, 0, 1));
  // Every way out of the island meets its edge within 1.5 of the source, nearer than 2: the point is 2 from the hero
  // at (4, 0, 3) towards the origin.
  EXPECT_THAT(ToolKits::GetRandPos(Vec3(10, 0, 10), 2, 3, 0, 360), IsNear({2.4f, 0, 1.8f}));
}

}  // namespace
}  // namespace darbi::test

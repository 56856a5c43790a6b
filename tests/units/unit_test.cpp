// What every unit shares: its side, its hang points, the events that the scripts hear, and the way back to the pool.
#include "tests/arena/arena_test.h"
#include "units/control/leader.h"

namespace darbi::test {
namespace {

using testing::ElementsAre;

class UnitTest : public ArenaTest {
 protected:
  static constexpr int kTool = 30;
  static constexpr int kSpiky = 31;
  static constexpr int kVehicle = 199;

  UnitTest() {
    RecordEvents(5);
    // A model whose own children use the name of a standard point, and one that is hidden.
    AddTemplate("Spiky", R"({"name": "Spiky", "children": [
        {"name": "hurtPoint", "position": [0, 9, 0]}, {"name": "Gun", "position": [1, 1, 0]},
        {"name": "Spare", "active": false}]})");
    SetRows("MonsterConfig", R"([{"MonsterID": 30, "Type": 8}, {"MonsterID": 31, "Model": "Spiky"}])");
    SetHero(kVehicle, R"({"Type": 99})");
  }

  /// The unit events that the scripts heard, without the unit numbers: "type id state".
  std::vector<std::string> UnitEvents() {
    std::vector<std::string> events;
    for (const std::string& event : TakeEvents()) {
      int slot = 0, type = 0, id = 0, uid = 0, state = 0;
      if (std::sscanf(event.c_str(), "%d %d %d %d %d", &slot, &type, &id, &uid, &state) == 5 && slot == 5) {
        events.push_back(fmt::format("{} {} {}", type, id, state));
      }
    }
    return events;
  }
};

TEST_F(UnitTest, SidesGoByKindAndGroup) {
  StartFight();
  const Monster& tool = SpawnMonster(kTool, {6, 0, 6});
  const Monster& monster = SpawnMonster(kMonster, {-6, 0, 6});
  EXPECT_FALSE(tool.IsFriend() || tool.IsEnemy());
  EXPECT_TRUE(monster.IsEnemy() && !monster.IsFriend());
  EXPECT_TRUE(LeaderHero().IsFriend());
  EXPECT_EQ(monster.GroupId, 254);
  EXPECT_TRUE(monster.CheckSampleGroup(tool));
  EXPECT_FALSE(monster.CheckSampleGroup(LeaderHero()));
  EXPECT_TRUE(LeaderHero().CheckSampleGroup(HeroOf(kSecondHero)));
}

TEST_F(UnitTest, StandardHangPointsWinOverTheModelsOwn) {
  StartFight();
  const Monster& unit = SpawnMonster(kSpiky, {6, 0, 6});
  EXPECT_EQ(unit.GetHangPoint("hurtPoint").LocalPosition(), Vec3(0, 3, 0));
  EXPECT_EQ(unit.GetHangPoint("buffClockPoint").LocalPosition(), Vec3(0, 4.5f, 0));
  EXPECT_EQ(unit.GetHangPoint("Gun").Name, "Gun");
  EXPECT_EQ(&unit.GetHangPoint("Spare"), &unit.Object());
  EXPECT_EQ(&unit.GetHangPoint("Nowhere"), &unit.Object());
  EXPECT_EQ(unit.BloodPoint.Get(), &unit.GetHangPoint("BloodPoint"));
}

TEST_F(UnitTest, TheScriptsHearArrivalsAndDeaths) {
  StartFight();
  TakeEvents();
  Monster& monster = SpawnMonster(kMonster, {6, 0, 6});
  Kill(monster);
  Kill(HeroOf(kSecondHero));
  Leader::Instance()->CallTank(kVehicle, 1);
  EXPECT_THAT(UnitEvents(), ElementsAre("1 1 0", "1 1 1", "0 102 1", "0 199 0"));
}

TEST_F(UnitTest, ABodyGoesBackAfterItsDelayOrAtOnceOnASuicide) {
  StartFight();
  Monster& monster = SpawnMonster(kMonster, {6, 0, 6});
  monster.Destroy(1);
  // Game time: a paused fight keeps the body where it lies.
  ArenaMgr::SetTimeScale(0);
  RunSeconds(2);
  EXPECT_TRUE(monster.Object().IsActiveInHierarchy());
  ArenaMgr::SetTimeScale(1);
  RunSeconds(0.8f);
  EXPECT_TRUE(monster.Object().IsActiveInHierarchy());
  RunSeconds(0.4f);
  EXPECT_FALSE(monster.Object().IsActiveInHierarchy());

  // The hero's death asks for its body to go in three seconds; the suicide sends it now, and the next life stays.
  Hero& second = HeroOf(kSecondHero);
  const auto data = second.FightData;
  second.Suicide(false, true);
  EXPECT_FALSE(second.Object().IsActiveInHierarchy());
  EXPECT_TRUE(second.IsDead() && second.IsSuicide());
  Hero& again = *SpawnMgr::Instance()->SpawnHero(data);
  ASSERT_EQ(&again, &second) << "the pool gave another object";
  RunSeconds(3.5f);
  EXPECT_TRUE(again.Object().IsActiveInHierarchy());
  EXPECT_FALSE(again.IsDead() || again.IsSuicide());
}

}  // namespace
}  // namespace darbi::test

/*
 * Checks the helpers for weighted picks, positions on the navigation mesh, ground geometry and
 * hero table lookups. Random results are made exact by scripting the draws in the order in which
 * the helpers consume them. The mesh and the tables are built inside the tests that need them,
 * small enough for the answers to be worked out by hand.
 */
#include "engine/json/json.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/records/heroes.h"
#include "foundation/toolkits/lookups.h"
#include "foundation/toolkits/positions.h"
#include "foundation/toolkits/weighted_picks.h"
#include "tests/game_support/tables.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using namespace ToolKits;
using ::testing::ElementsAre;
using ToolKitsTest = EngineTest;

// Tells at compile time whether GetRandomID accepts such a list. Taking `List&` keeps the
// constness, so a const list is tried as const.
template <class List>
constexpr bool kIsPickedFrom = requires(List& rows) { GetRandomID(rows, 1); };

TEST_F(ToolKitsTest, TheFirstRowThatReachesTheDrawWins) {
  const Rows<int> rows = {{0, 0}, {1, 5}, {2, 0}, {3, 5}};
  std::vector<int> picks;
  for (double draw = 0; draw < 10; ++draw) {
    Random::Script({draw});
    picks.push_back(GetRandomID(rows, 1)->front());
  }
  // The weights add up to 10, with running sums 0, 5, 5 and 10. Draws 0 to 5 reach row 1 and 6 to
  // 9 reach row 3, a split of six to four. Rows of weight 0 are passed over, even by a draw of 0.
  EXPECT_THAT(picks, ElementsAre(1, 1, 1, 1, 1, 1, 3, 3, 3, 3));
  // The fight generator's first two draws are 56230 and 42727.
  EXPECT_EQ(GetRandomID(rows, 1, true)->front(), 1);
  // 42727 % 10 = 7 passes the first sum of 5, while the draw before it, 56230, leaves 0.
  EXPECT_EQ(GetRandomID(rows, 1, true)->front(), 3);
}

TEST_F(ToolKitsTest, FloatAndRemovingPicksEditTheCallersList) {
  Rows<float> floats = {{1, 0.5f}, {2, 0}, {3, 2.5f}};
  Random::Script({0, 99, 6});
  EXPECT_EQ(GetRandomID(floats, 1)->front(), 1);
  EXPECT_EQ(GetRandomID(floats, 1)->front(), 3);
  // The row of weight 0 has been dropped from the list, while the picked rows stay.
  EXPECT_EQ(floats.size(), 2);
  // So the list has to be one that the caller may change.
  EXPECT_TRUE(kIsPickedFrom<Rows<float>>);
  EXPECT_FALSE(kIsPickedFrom<const Rows<float>>);

  Rows<int> rows = {{1, 5}, {2, 0}, {3, 5}};
  // The draw of 6 lies beyond the first row's 5. Both the picked row and the row of weight 0 then
  // leave the list.
  EXPECT_EQ(GetRandomIDAndRemove(rows), 3);
  EXPECT_THAT(rows, ElementsAre(ElementsAre(1, 5)));
  rows = {{1, 0}};
  // With no weight at all the answer is -1, and the list is still emptied.
  EXPECT_EQ(GetRandomIDAndRemove(rows), -1);
  EXPECT_TRUE(rows.empty());
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("GetRandomID fail. totalOdds <= 0."));
}

TEST_F(ToolKitsTest, AttributeDrawsIncludeBothBounds) {
  // Each result uses two draws, one for the row and one for its value. 99 and -99 lie outside 10
  // to 20 and come out as the bounds.
  Random::Script({0, 99, 0, -99});
  const auto drawn = GetRandomList({{7, 2, 10, 20, 1}}, 2);
  EXPECT_THAT(drawn, ElementsAre(::testing::FieldsAre(7, 2, 20), ::testing::FieldsAre(7, 2, 10)));
  EXPECT_THROW(GetRandomList({{7, 2, 10, 20, 0}}, 1), Error);
}

TEST_F(ToolKitsTest, WaterBlocksWalkersAndWallsBlockEverything) {
  Navigation::SetMesh(std::make_shared<NavMesh>(BakeNavMesh(FromJsonText<NavGeometry>(R"({
    "ground": [{"corners": [[-9, -9], [9, 9]], "height": 1}],
    "water": [{"corners": [[2, -9], [3, 9]]}], "walls": [{"corners": [[5, -9], [6, 9]]}]})"))));
  EXPECT_TRUE(IsBlockByWater({}, {4, 0, 0}));
  // The way crosses the same strip of water, but a wall at x = 5 also stands before the target,
  // and then the answer is no.
  EXPECT_FALSE(IsBlockByWater({}, {7, 0, 0}));
  // Walking stops at the water's near edge, x = 2, at the ground height of 1. With water allowed,
  // the next check gets as far as the wall at x = 5.
  EXPECT_THAT(FindClosestWalkablePos({}, {7, 0, 0}), IsNear({2, 1, 0}));
  EXPECT_THAT(FindClosestWallPos({}, {7, 0, 0}, kWalkableOrWaterMask), IsNear({5, 1, 0}));
  // With nothing in the way the target comes back as given, its height of 7 included.
  EXPECT_EQ(FindClosestWalkablePos({}, {-3, 7, 1}), Vec3(-3, 7, 1));
  EXPECT_EQ(GetBornPosY({}), 1);
  EXPECT_EQ(GetBornPosY({-8, 0, -8}), 0);
}

TEST_F(ToolKitsTest, GroundGeometry) {
  // Height is ignored and the result has length 1: (3, 4) has length 5 and turns into (-4/5, 3/5).
  // Without a ground direction the answer is the x axis.
  const std::pair<Vec3, Vec3> perpendiculars[] = {{{0, 0, 1}, {1, 0, 0}},
                                                  {{1, 0, 0}, {0, 0, 1}},
                                                  {{3, 9, 4}, {-0.8f, 0, 0.6f}},
                                                  {{0, 1, 0}, {1, 0, 0}},
                                                  {{}, {1, 0, 0}}};
  for (const auto& [given, expected] : perpendiculars) EXPECT_THAT(GetVerticality(given), IsNear(expected));
  // The result is the squared distance over the ground, 3 * 3 + 4 * 4, and the list holds x and z.
  EXPECT_EQ(GetSqrtDistance({1, 5, 1}, std::vector{4, 5}), 25);

  const auto object = SceneObject::Create("unit");
  object->SetPosition({10, 1, 0});
  object->SetEulerAngles({0, 90, 0});
  // A turn of 90 degrees takes local z to world x and local x to -z, giving 10 + 2 and 0 - 1. The
  // height is the object's own; the 7 is dropped.
  EXPECT_THAT(GetWorldPos(*object, {1, 7, 2}), IsNear({12, 1, -1}));
  Random::Script({90, 3});
  // The drawn 90 degrees add to the object's own 90, which points along -z, and the drawn radius 3
  // gives z = -3. The object's position plays no part.
  EXPECT_THAT(GetRandomRingPos(*object, {0, 2, 0}, 1, 0, 0, 90, 1, 3), IsNear({1, 2, -3}));
}

TEST_F(ToolKitsTest, HeroRowsAreTheFirstMatchInTheFilesOrder) {
  Tables tables;
  // Key ids run against the file order on purpose: a lookup that sorted by key would return 2 or 1
  // instead of 9.
  tables.Add("HeroConfig", R"([{"KeyID": 9, "ID": 7}, {"KeyID": 2, "ID": 7}, {"KeyID": 5, "ID": 8}])")
      .Add("HeroLevelConfig", R"([{"KeyID": 9, "ID": 7, "HeroLevel": 3}, {"KeyID": 1, "ID": 7, "HeroLevel": 3},
                                 {"KeyID": 4, "ID": 7, "HeroLevel": 4}])")
      .Add("HeroStarConfig", R"([{"KeyID": 9, "ID": 7, "StarLv": 3}, {"KeyID": 1, "ID": 7, "StarLv": 3}])")
      .Add("HeroAttConfig", R"([{"NID": 9, "ID": 7, "StarLvl": 3}, {"NID": 1, "ID": 7, "StarLvl": 3}])");
  EXPECT_EQ(GetHeroConfigByKeys(7)->KeyID, 9);
  EXPECT_EQ(GetHeroConfigByKeys(8)->KeyID, 5);
  // A row's index id is not a hero id.
  EXPECT_FALSE(GetHeroConfigByKeys(2));
  EXPECT_EQ(GetHeroLevelDataByKeys(7, 3)->KeyID, 9);
  EXPECT_EQ(GetHeroLevelDataByKeys(7, 4)->KeyID, 4);
  EXPECT_FALSE(GetHeroLevelDataByKeys(7, 9));
  EXPECT_EQ(GetHeroStarDataByKeys(7, 3)->KeyID, 9);
  EXPECT_EQ(GetHeroAttrDataByKeys(7, 3)->NID, 9);
  EXPECT_FALSE(GetHeroAttrDataByKeys(8, 3));
}

}  // namespace
}  // namespace darbi::test

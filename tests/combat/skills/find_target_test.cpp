/*
 * Places units at known points around the leader, writes a search row and checks whom the search
 * returns. Row gives each search its own id, Find runs it for the leader unless another unit is
 * named, and Units and Are turn the spawned units into handles that can be compared. Spawned
 * monsters stay for the whole test, so later searches in it meet them too. The first test compares
 * the areas without regard to order; where priority or marks are under test, the order is part of
 * the answer.
 */
#include "combat/buffs/buff_mgr.h"
#include "combat/skills/find_target_ctrl.h"
#include "engine/device/input.h"
#include "foundation/config/records/skills.h"
#include "tests/game_support/fight_test.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

/// Searches of the leader, who stands at the origin and faces +z, for monsters.
class FindTargetTest : public FightTest {
 protected:
  static constexpr int kMark = 900;

  void SetUp() override {
    SetRows("BuffConfig", R"([{"ID": 900, "TeamBuffType": 1, "Time": -1, "EffectType": 0, "EffectData": []}])");
    StartFight();
    LeaderHero().Object().SetEulerAngles({});
  }

  /// A search row of these fields, on top of: 9 targets of type 1 on the other side, through walls, nearest first.
  int Row(std::string_view fields) {
    // The caller's fields come last, so a key given twice, such as Count or Priority, overrides
    // the default before it.
    SetRows("FindTargetConfig", fmt::format(R"([{{"Id": {}, "Count": 9, "AreaFilter": [1], "ThroughWall": 1,
                                                  "Priority": 0, {}}}])",
                                            ++_lastRow, fields));
    return _lastRow;
  }

  static std::vector<Handle<Battler>> Find(int id, Battler& taker = LeaderHero()) {
    return FindTargetCtrl::FindTarget(id, taker.Object(), taker);
  }

  static std::vector<Handle<Battler>> Units(std::initializer_list<Battler*> units) {
    std::vector<Handle<Battler>> handles;
    for (Battler* unit : units) handles.emplace_back(*unit);
    return handles;
  }
  static auto Are(std::initializer_list<Battler*> units) { return ElementsAreArray(Units(units)); }

 private:
  int _lastRow = 0;
};

TEST_F(FindTargetTest, EachRuleLaysItsAreaOutFromTheSearcher) {
  Monster& ahead = SpawnMonster(kMonster, {0, 0, 5});
  Monster& right = SpawnMonster(kMonster, {4, 0, 0});
  Monster& behindLeft = SpawnMonster(kMonster, {-2, 0, -2});
  Monster& behind = SpawnMonster(kMonster, {0, 0, -4});
  Monster& nearlyAhead = SpawnMonster(kMonster, {1, 0, 5.9f});
  Monster& onTheRim = SpawnMonster(kMonster, {0, 0, 6});
  // A rule gives radius, angle, turn from the heading and shift ahead. [4, 360, 0, 3] centres on
  // (0, 0, 3), so the unit at z 6 is 3 away and the one on the right 5. Under the limit of 200,
  // the unit at exactly 90 degrees counts as behind, 360 - 90 = 270, and falls out, as does the
  // one at 135 with 225. An angle of 0 still takes what is dead ahead, and a unit at exactly the
  // radius is outside.
  const std::pair<const char*, std::vector<Handle<Battler>>> cases[] = {
      {"[6, 60, 0, 0]", Units({&ahead, &nearlyAhead})},
      {"[4, 360, 0, 3]", Units({&ahead, &nearlyAhead, &onTheRim})},
      {"[5, 30, 90, 0]", Units({&right})},
      // Behind counts as 360 less the angle: a limit of 200 takes the front half and 20 degrees around the back.
      {"[9, 200, 0, 0]", Units({&ahead, &behind, &nearlyAhead, &onTheRim})},
      {"[9, 0, 0, 0]", Units({&ahead, &onTheRim})},
      {"[3.5, 360, 0, 0]", Units({&behindLeft})},
  };
  for (const auto& [rule, expected] : cases) {
    EXPECT_THAT(Find(Row(fmt::format(R"("Rule": [{}])", rule))), UnorderedElementsAreArray(expected)) << rule;
  }
  EXPECT_THAT(Find(Row(R"("Rule": [[6, 60, 0, 0]], "UseJoyStick": 1)")), Are({&ahead, &nearlyAhead}))
      << "the stick at rest";
  EXPECT_THAT(Find(Row(R"("Rule": [[9, 360, 0, 0]], "AreaFilter": [])")), IsEmpty());
}

TEST_F(FindTargetTest, AHeldStickAimsOnlyOncePushed) {
  Monster& ahead = SpawnMonster(kMonster, {0, 0, 5});
  Monster& right = SpawnMonster(kMonster, {4, 0, 0});
  // Both monsters are within the radius of 6, so the direction alone decides who is found.
  const int row = Row(R"("Rule": [[6, 30, 0, 0]], "UseJoyStick": 1)");
  constexpr Vec2 kFreeSpot{300, 600};
  Input::InjectTouchDown(kFreeSpot);
  RunFrames();
  ASSERT_TRUE(JoyStickCtrl::Instance()->IsMoving());
  EXPECT_THAT(Find(row), Are({&ahead})) << "held, not yet pushed: the searcher's own heading";
  Input::InjectTouchMove(kFreeSpot + Vec2(200, 0));
  RunFrames();
  EXPECT_THAT(Find(row), Are({&right})) << "pushed to the right";
}

TEST_F(FindTargetTest, RulesAddUpToTheCountAndMayRepeatAUnit) {
  SpawnMonster(kMonster, {0, 0, 5});
  Monster& near = SpawnMonster(kMonster, {0, 0, 2});
  SpawnMonster(kMonster, {0, 0, -4});
  // Each rule searches by itself and appends its own nearest first: the first finds the near unit,
  // the second finds it again, and the count of 2 is full. With room for 9 the lists add up to 1 +
  // 3 = 4.
  EXPECT_THAT(Find(Row(R"("Rule": [[3, 360, 0, 0], [9, 360, 0, 0]], "Count": 2)")), Are({&near, &near}));
  EXPECT_EQ(Find(Row(R"("Rule": [[3, 360, 0, 0], [9, 360, 0, 0]], "Count": 9)")).size(), 4u);
}

TEST_F(FindTargetTest, EachPriorityOrdersByItsKey) {
  // The further unit is made first, stands off the heading and has less life, so an order by
  // distance and one by life come out opposite.
  Monster& far = SpawnMonster(kMonster, {3, 0, 6});
  Monster& near = SpawnMonster(kMonster, {0, 0, 2});
  far.SetHp(250);
  near.SetHp(375);
  const std::pair<int, std::vector<Handle<Battler>>> cases[] = {
      {0, Units({&near, &far})}, {1, Units({&near, &far})}, {2, Units({&far, &near})},
      {4, Units({&far, &near})}, {5, Units({&near, &far})}, {6, Units({&near, &far})},
      {7, Units({&far, &near})}, {8, Units({&far, &near})}, {-1, Units({&far, &near})},
  };
  for (const auto& [priority, expected] : cases) {
    EXPECT_THAT(Find(Row(fmt::format(R"("Rule": [[9, 360, 0, 0]], "Priority": {})", priority))),
                ElementsAreArray(expected))
        << priority;
  }
  // The shuffle never draws the last place, so two units always change places.
  const int shuffled = Row(R"("Rule": [[9, 360, 0, 0]], "Priority": 3)");
  // If the order were open, it would come out this way five times running by chance only once in
  // 32.
  for (int round = 0; round < 5; ++round) EXPECT_THAT(Find(shuffled), Are({&near, &far}));
}

TEST_F(FindTargetTest, MarkedUnitsComeFirstUnderEveryOrderOfDistanceAngleOrShare) {
  Monster& near = SpawnMonster(kMonster, {0, 0, 2});
  // Further off than the other unit, so with priority 0 the mark alone brings it forward. One buff
  // of the BuffFirst list is enough: nobody here carries 901.
  Monster& marked = SpawnMonster(kMonster, {4, 0, 8});
  marked.SetHp(100);
  BuffMgr::AddBuff(marked, marked, kMark);
  for (const int priority : {0, 1, 6, 7}) {
    EXPECT_THAT(
        Find(Row(fmt::format(R"("Rule": [[20, 360, 0, 0]], "BuffFirst": [901, 900], "Priority": {})", priority))),
        Are({&marked, &near}))
        << priority;
  }
  EXPECT_THAT(Find(Row(R"("Rule": [[20, 360, 0, 0]], "BuffFilter": 900)")), Are({&marked}));
  EXPECT_THAT(Find(Row(R"("Rule": [[20, 360, 0, 0]], "ExcludeBuffFilter": 900)")), Are({&near}));
}

TEST_F(FindTargetTest, ConditionsSidesAndWallsFilter) {
  Monster& wounded = SpawnMonster(kMonster, {0, 0, 3});
  Monster& whole = SpawnMonster(kMonster, {0, 0, 4});
  wounded.SetHp(499);
  EXPECT_THAT(Find(Row(R"("Rule": [[9, 360, 0, 0]], "FilterCondition": [3, 1, 2])")), Are({&wounded}));
  // A condition without its parameters filters nobody out.
  EXPECT_THAT(Find(Row(R"("Rule": [[9, 360, 0, 0]], "FilterCondition": [3])")), Are({&wounded, &whole}));

  Hero& second = HeroOf(kSecondHero);
  const int squad = Row(R"("Rule": [[9, 360, 0, 0]], "AreaFilter": [4], "IsAtkSameGroupRole": 1)");
  EXPECT_THAT(Find(squad, whole), IsEmpty()) << "a monster's own side has no heroes";
  // The searcher itself counts among the heroes of its own side.
  EXPECT_THAT(Find(squad), Are({&LeaderHero(), &second}));
  EXPECT_THAT(Find(Row(R"("Rule": [[9, 360, 0, 0]], "AreaFilter": [4], "IsAtkSameGroupRole": 1,
                          "FilterCondition": [2])")),
              Are({&LeaderHero()}));

  // The wall stands at x 20 to 21.
  LeaderHero().Object().SetPosition({15, 0, 0});
  // It is 10 away with the wall between; the first two monsters are over 15 away, outside the
  // radius of 11.
  Monster& beyond = SpawnMonster(kMonster, {25, 0, 0});
  EXPECT_THAT(Find(Row(R"("Rule": [[11, 360, 0, 0]])")), Are({&beyond}));
  EXPECT_THAT(Find(Row(R"("Rule": [[11, 360, 0, 0]], "ThroughWall": 0)")), IsEmpty());
}

TEST_F(FindTargetTest, TheNearestPickableObjectIsStrictlyInRange) {
  SetRows("BuffConfig", R"([{"ID": 901, "TeamBuffType": 1, "Time": -1, "EffectType": 4, "EffectData": [16]}])");
  Monster& far = SpawnMonster(kMonster, {0, 0, 8});
  Monster& hidden = SpawnMonster(kMonster, {0, 0, 2});
  Monster& middle = SpawnMonster(kMonster, {0, 0, 5});
  BuffMgr::AddBuff(hidden, hidden, 901);
  const std::vector<Handle<Monster>> objs{far, hidden, middle};
  EXPECT_EQ(FindTargetCtrl::FindNearObj(LeaderHero(), objs, 9), Handle<Monster>(middle));
  // The middle unit is at exactly 5, and the nearer one carries buff 901, which keeps it from
  // being picked.
  EXPECT_FALSE(FindTargetCtrl::FindNearObj(LeaderHero(), objs, 5));
  // A list of objects of any kind asks each whether it is a unit, and picks as a list of units does.
  const std::vector<Handle<Entity>> entities{far, hidden, middle};
  EXPECT_EQ(FindTargetCtrl::FindNearObj(LeaderHero(), entities, 9), Handle<Entity>(middle));
  EXPECT_FALSE(FindTargetCtrl::FindNearObj(LeaderHero(), entities, 5));

  // The wall stands at x 20 to 21.
  LeaderHero().Object().SetPosition({15, 0, 0});
  Monster& beyond = SpawnMonster(kMonster, {25, 0, 0});
  // It is 11 away against 10 for the one behind the wall, so only the check for walls makes it the
  // choice.
  Monster& aside = SpawnMonster(kMonster, {15, 0, -11});
  const std::vector<Handle<Monster>> split{aside, beyond};
  EXPECT_EQ(FindTargetCtrl::FindNearObj(LeaderHero(), split, 20), Handle<Monster>(beyond));
  EXPECT_EQ(FindTargetCtrl::FindNearObjNotWallBlock(LeaderHero(), split, 20), Handle<Monster>(aside));
}

}  // namespace
}  // namespace darbi::test

/*
 * Writes rows into the config tables as JSON and checks what the rules that read them answer:
 * chained expressions, buff conditions, and the triggers and filters that change a list of drops.
 * A fight is started before each test, because the rules ask about the leader and the squad. A
 * second SetRows on a table replaces rows of the same id and keeps the others, and some tests
 * build on that. Where the error log is compared, its messages must come in exactly the listed
 * order.
 */
#include "arena/arena_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/rules/drop_filter.h"
#include "combat/rules/expression_mgr.h"
#include "combat/rules/trigger_ctrl.h"
#include "services/player/player.h"
#include "tests/game_support/fight_test.h"
#include "units/hero.h"

namespace darbi::test {
namespace {

using namespace ExpressionDef;
using ::testing::ElementsAre;

class RulesTest : public FightTest {
 protected:
  void SetUp() override { StartFight(); }

  Rows<int> Filter(const Rows<XInt32>& rows) { return ToolKits::GetDropConfigIdByTrigger(LeaderHero(), rows); }
};

TEST_F(RulesTest, ExpressionsRunRowByRowAndFaultsCountAsZero) {
  // Row 10 gives 200 for this hero, and row 11 takes the larger of row 10's result and the input,
  // so 150 yields 200 and 250 yields 250. The count says how many consecutive ids to run, and the
  // last one's value is the answer.
  SetRows("ExpressionConfig", R"([{"ID": 10, "Opr1": 3, "Type1": 1, "Opr2": 2, "Op": 2},
      {"ID": 11, "Opr1": 10, "Type1": 3, "Type2": 4, "Op": 5}, {"ID": 20, "Opr1": 1, "Type1": 4, "Type2": 7}])");
  const auto run = [](int id, int count, double input) {
    return ExpressionMgr::Instance().CalcExpression(id, count, LeaderHero(), nullptr, input);
  };
  EXPECT_EQ(run(10, 2, 150), 200);
  EXPECT_EQ(run(10, 2, 250), 250);
  EXPECT_EQ(run(10, 0, 150), 0);
  // Begun at row 11, the call has not run row 10, and its results from the calls above are not
  // kept. The missing operand counts as 0, which beats -5.
  EXPECT_EQ(run(11, 1, -5), 0);
  EXPECT_EQ(run(10, 3, 150), 0);
  EXPECT_EQ(run(20, 1, 150), 0);

  // OpMod works on whole numbers: 7.9 and 3.2 become 7 and 3, leaving 1. The sign follows the left
  // operand, and a divisor of 0.5 leaves 5 as it is without an error. The pair -1e30 and -1
  // matters because in C++ the smallest integer modulo -1 overflows.
  const std::tuple<double, int, double, double> operations[] = {
      {7, OpSub, 2, 5},      {7, OpMin, 2, 2},     {7.9, OpMod, 3.2, 1}, {-7, OpMod, 3, -1}, {5, OpMod, 0.5, 5},
      {-1e30, OpMod, -1, 0}, {5, OpDiv, 1e-10, 0}, {5, OpMod, 0, 0},     {5, 7, 1, 0},
  };
  for (const auto& [a, op, b, result] : operations) EXPECT_EQ(ExpressionMgr::CalcExpression(4, a, b, op), result) << a;
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("CalcExpression 11 Not found result by:10", "Not found Expression Config:12",
                          "CalcExpression 20 has no input 1", "CalcExpression 20 Unknown opr type:7",
                          "CalcExpress 4 Div by zero", "CalcExpress 4 % by zero", "CalcExpress 4 Unknown op type:7"));
}

TEST_F(RulesTest, OneRowScalesItsInput) {
  SetRows("ExpressionConfig", R"([{"ID": 30, "Opr1": 0, "Type1": 4, "Opr2": 0.9, "Type2": 0, "Op": 2}])");
  EXPECT_EQ(ExpressionMgr::Instance().CalcExpression(30, 1, LeaderHero(), nullptr, 200), 180);
}

TEST_F(RulesTest, BuffConditions) {
  LeaderHero().SetHp(300);
  Arena().GetDeadHeros(1);
  // At 300 hit points the boundary falls differently in the two forms of key 6: [2, 1, 300] holds
  // and [1, 1, 300] does not, while [1, 2, 30] holds and [2, 2, 30] does not.
  const std::tuple<int, std::vector<int>, bool> cases[] = {
      {4, {1, 2}, false},      {4, {2, 2}, true},      {4, {3, 1}, true},      {4, {4, 2}, true},
      {4, {5, 1}, false},      {4, {6, 2}, false},     {5, {2, 1}, true},      {5, {4, 1}, false},
      {6, {1, 1, 300}, false}, {6, {2, 1, 300}, true}, {6, {1, 2, 30}, true},  {6, {2, 2, 30}, false},
      {6, {1, 2, 29}, false},  {6, {1, 3, 30}, false}, {10, {2, 0, 1}, true},  {10, {3, 0, 2}, true},
      {10, {4, 0, 3}, true},   {10, {6, 1, 0}, false}, {10, {7, 0, 2}, false}, {11, {}, true},
      {2, {1, 101}, false},
  };
  for (const auto& [key, param, holds] : cases) {
    EXPECT_EQ(TriggerCtrl::Inst().HandleBuff(key, LeaderHero(), param), holds)
        << key << ::testing::PrintToString(param);
  }
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("4号触发器参数错误", "5号触发器参数错误", "6号触发器参数错误"));
}

TEST_F(RulesTest, TriggersAdjustDrops) {
  StatsMgr::PickePropCount().Plus(7, 1);
  Player::Inst().Data.SelectedHeros.resize(3);
  // Triggers run in list order, each on what the one before left, and 404, which has no row, is
  // passed over. With trigger 1 adding 50 percent, 10 becomes 15, then trigger 2's 150 percent
  // makes 22.5, cut to 22. When trigger 1 does not hold, the result is 15.
  SetRows("DropConfig", R"([{"Id": 5001, "Trigger": [1, 404, 2]}])");
  SetRows("TriggerConfig",
          R"([{"Id": 2, "ConditionType": 1, "ConditionPapam": [1], "ResultType": 4, "ResultPapam": [150]}])");
  const struct {
    int condition;
    std::string_view param;
    int result, value;
    std::vector<int> entry;
  } cases[] = {
      {1, "1, 7", 1, 50, {5001, 22}},    {1, "1, 7, 8", 1, 50, {5001, 15}}, {1, "0, 8", 1, -30, {5001, 10}},
      {1, "0, 7, 8", 1, 50, {5001, 15}}, {2, "1, 101, 102", 2, 9, {9, 15}}, {2, "0, 101, 103", 2, 9, {5001, 15}},
      {3, "1", 3, 10, {5001, 30}},       {3, "0", 3, 10, {5001, 15}},       {4, "2, 2", 4, 50, {5001, 7}},
      {6, "2, 1, 0", 3, 10, {5001, 15}}, {4, "2", 3, 10, {5001, 15}},       {4, "2, 2", 5, 10, {5001, 15}},
  };
  for (const auto& each : cases) {
    SetRows("TriggerConfig",
            fmt::format(
                R"([{{"Id": 1, "ConditionType": {}, "ConditionPapam": [{}], "ResultType": {}, "ResultPapam": [{}]}}])",
                each.condition, each.param, each.result, each.value));
    EXPECT_THAT(Filter({{5001, 10}}), ElementsAre(each.entry)) << each.condition << ": " << each.param;
  }
}

TEST_F(RulesTest, TheFiguresOfTheTriggers) {
  // Condition 1 with [0] always holds: none of no items has been picked.
  SetRows("TriggerConfig",
          R"([{"Id": 1, "ConditionType": 1, "ConditionPapam": [0], "ResultType": 1, "ResultPapam": [50]},
      {"Id": 2, "ConditionType": 1, "ConditionPapam": [0], "ResultType": 1, "ResultPapam": [-30]},
      {"Id": 3, "ConditionType": 1, "ConditionPapam": [0], "ResultType": 4, "ResultPapam": [150]},
      {"Id": 4, "ConditionType": 1, "ConditionPapam": [0], "ResultType": 3, "ResultPapam": [5]},
      {"Id": 5, "ConditionType": 1, "ConditionPapam": [0], "ResultType": 4, "ResultPapam": [50]}])");
  // Fractions are cut, not rounded: 3 at 150 percent is 4.5 and gives 4. Order counts as well: "4,
  // 5" adds 5 and then halves 15 to 7, where the other order would give 10.
  const struct {
    std::string_view triggers;
    int amount, after;
  } drops[] = {{"1", 10, 15}, {"2", 10, 7}, {"3", 3, 4}, {"4", 10, 15}, {"4, 5", 10, 7}};
  for (const auto& each : drops) {
    SetRows("DropConfig", fmt::format(R"([{{"Id": 5001, "Trigger": [{}]}}])", each.triggers));
    EXPECT_THAT(Filter({{5001, each.amount}}), ElementsAre(ElementsAre(5001, each.after))) << each.triggers;
  }

  const TriggerCtrl& triggers = TriggerCtrl::Inst();
  for (const auto& [hitPoints, holds] : {std::pair(290, true), {300, true}, {310, false}}) {
    LeaderHero().SetHp(hitPoints);
    EXPECT_EQ(triggers.HandleBuff(6, LeaderHero(), {1, 2, 30}), holds) << hitPoints;
  }
  EXPECT_TRUE(triggers.Condition7({}, 4711));
  EXPECT_FALSE(triggers.HandleBuff(4, LeaderHero(), {3, 2})) << "two heroes";
  SetSquad({kHero, kSecondHero, 103});
  StartFight();
  EXPECT_TRUE(triggers.HandleBuff(4, LeaderHero(), {3, 2})) << "three heroes";
}

TEST_F(RulesTest, DropsAreFilteredByChapterAndHero) {
  const int chapter = Player::Inst().Data.GetMaxUnLockMainChapter();
  SetRows("DropConfig", fmt::format(R"([{{"Id": 1, "ChapterIds": [[50, 60], [{0}, {0}]]}}])", chapter));
  SetRows("DropConfig", R"([{"Id": 2, "ChapterIds": [[50, 60]]}, {"Id": 3, "Belong": 102, "HeroLevels": [[0, 9]]},
      {"Id": 4, "Belong": 102}, {"Id": 5, "Belong": 103, "HeroLevels": [[-1, 9]]}])");
  // Drop 1 stays since one of its two ranges holds the current chapter, and its third figure is
  // lost. A drop id of 0 stays without a row, and the drop of hero 103 is refused though its level
  // range starts at -1.
  EXPECT_EQ(Filter({{0, 9}, {1, 8, 77}, {2, 7}, {3, 6}, {4, 5}, {5, 4}}), (Rows<int>{{0, 9}, {1, 8}, {3, 6}}));
  EXPECT_THAT([] { ToolKits::GetDropConfigIdByTrigger(nullptr, {{3, 1}}); }, RaisesError("DropConfig 3"));
}

}  // namespace
}  // namespace darbi::test

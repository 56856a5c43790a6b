/*
 * Checks how a level brings monsters, drops and bosses into the fight, what it answers about them,
 * and when it reports that its goal of kills can no longer be met. The fixture's constructor lays
 * down tables that the tests share, and a test adds or replaces single rows by their ID before the
 * fight starts. Words are then called directly or from a tree, and simulated seconds carry delays,
 * waves and waits along. Groups, random waves and single spawn rows are each asked about by a
 * number of their own, so a test has to ask with the kind of number it called with.
 */
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/math/random.h"
#include "projectiles/props/prop.h"
#include "tests/arena/level/level_test.h"
#include "tests/support/matchers.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

// Shared tables for the waves. Monster 3 has IsCount false, so its death is missing from some
// counts, which several tests rely on.
class WavesTest : public LevelTest {
 protected:
  static constexpr int kBuff = 7;

  WavesTest() {
    SetRows("MonsterConfig", R"([{"MonsterID":2,"Type":2},{"MonsterID":3,"IsCount":false}])");
    // For group 4 on map 1 only rows 1 and 2 qualify, the second after a second's delay. Row 3 has
    // no tag and row 4 belongs to another map.
    SetRows("MonsterSpawnConfig", R"([
      {"ID":1,"MapID":1,"MonsterID":1,"Group":4,"Tag":1,"Position_x":3,"Position_z":8,"Orientation":90},
      {"ID":2,"MapID":1,"MonsterID":3,"Group":4,"Tag":1,"Position_z":-8,"DelayTime":1},
      {"ID":3,"MapID":1,"MonsterID":2,"Group":4},
      {"ID":4,"MapID":2,"MonsterID":2,"Group":4,"Tag":1}])");
    SetRows("BuffConfig", R"([{"ID":7,"TeamBuffType":1,"Time":-1,"OverlayLimit":1}])");
    SetRows("ItemConfig", R"([{"Code":30,"Type":2}])");
    SetRows("DropConfig", R"([{"Id":20,"ItemCode":30}])");
    // Random is 2 and drop 20 is the only entry, so each call of this row lays two drops.
    SetRows("DropRandomConfig", R"([{"ID":10,"Random":2,"DropConfigID":[[20,1]]}])");
  }

  // Keeps the order of the arena's list, so a check with ElementsAre also covers the order of
  // arrival.
  static std::vector<int> MonsterIds() {
    std::vector<int> ids;
    for (const Handle<Monster> monster : Arena().Monsters) ids.push_back(monster->ID);
    return ids;
  }

  /// Its death by a hit.
  static void Slay(Battler& unit) {
    unit.SetHp(0);
    unit.MyCtrl->Die(true);
  }
};

TEST_F(WavesTest, AGroupIsTheMapsTaggedRowsEachAfterItsDelay) {
  StartFight();
  // A group that was never called does not count as dead, or a tree that waits for its end would
  // go on at once.
  EXPECT_FALSE(Holds("IsDeadByGroup", {4}));
  Do("CallMonsterGroup", {4});
  ASSERT_THAT(MonsterIds(), ElementsAre(1));
  EXPECT_THAT(Arena().Monsters[0]->Position(), IsNear(Vec3(3, 0, 8)));
  // An Orientation of 90 degrees turns the monster from z towards x.
  EXPECT_THAT(Arena().Monsters[0]->Forward(), IsNear(Vec3(1, 0, 0)));
  RunSeconds(0.9f);
  EXPECT_THAT(MonsterIds(), ElementsAre(1));
  RunSeconds(0.2f);
  EXPECT_THAT(MonsterIds(), ElementsAre(1, 3));
  // Before the first death of a group the answer is -1, not 0.
  EXPECT_EQ(Ask("MonsterGroupDeathsNumber", {4}), -1);

  // Empties the record, so that the check after the kill sees the two deaths and nothing earlier.
  TakeEvents();
  Do("killMonster", {0});
  // The monster that came last dies first.
  EXPECT_THAT(TakeEvents(), ElementsAre("5 1 3 10001 1", "5 1 1 10000 1"));
  EXPECT_TRUE(Holds("IsDeadByGroup", {4}));
  EXPECT_EQ(Ask("MonsterGroupDeathsNumber", {4}), 2);
  // Two have died, but monster 3 is not counted under 0, which gives 1, while 1 gives both. Under
  // 2 nobody has died, and the answer is -1.
  EXPECT_EQ(Ask("MonsterDeathsNumber", {0}), 1);
  EXPECT_EQ(Ask("MonsterDeathsNumber", {1}), 2);
  EXPECT_EQ(Ask("MonsterDeathsNumber", {2}), -1);
}

TEST_F(WavesTest, ASingleCallIsPlacedByItsPositionType) {
  StartFight();
  LeaderHero().Object().SetEulerAngles({0, 90.9f, 0});
  // The distance is 4 and the angle 90 in each call. Type 1 adds the leader's heading of about 90,
  // so 180 degrees and a place behind on z. Type 2 leaves the heading out and ends up on x. Type 3
  // measures from the point (10, 20), hence 10 + 4 = 14.
  for (const auto& [type, place] : {std::pair(1, Vec3(0, 0, -4)), {2, Vec3(4, 0, 0)}, {3, Vec3(14, 0, 20)}}) {
    Do("CallMonster", {1, type, 4, 4, 90, 0, 10.0f, 20.0f});
    EXPECT_THAT(Arena().Monsters.back()->BornPos, IsNear(place)) << type;
  }

  EXPECT_EQ(Ask("IsKillSelf", {1}), -1);
  Slay(*Arena().Monsters.front());
  // The answer tells how the last one died: 2 after a hit, 1 after killMonster, and -1 while none
  // has died.
  EXPECT_EQ(Ask("IsKillSelf", {1}), 2);
  // A monster of another id, which has to survive the kill that names id 1.
  SpawnMonster(2);
  Do("killMonster", {1});
  EXPECT_EQ(Ask("IsKillSelf", {1}), 1);
  EXPECT_THAT(MonsterIds(), ElementsAre(2));
  EXPECT_EQ(Ask("MonsterOnSenceNm", {1}), 0);
}

TEST_F(WavesTest, RandomWavesNeverRepeatAndOnlyABegunCallOutlastsTheEnd) {
  // Both monsters weigh 5. The scripted draw of 6 passes the first one's end at 5 and picks
  // monster 3, and RandomNum brings two of it. Random asks for three waves, though there are only
  // two entries to draw from.
  SetRows("MonsterRandomConfig", R"([{"ID":1,"MonsterID":[[1,5],[3,5]],"Random":3,"RandomNum":2,"IntervalTime":1}])");
  StartFight();
  const std::vector<TreeValue> call = {1, 3, std::vector{2, 6}, 9, 0, 360, 0.0f, 20.0f};
  Random::Script({6});
  Do("CallRandom", call);
  EXPECT_THAT(MonsterIds(), ElementsAre(3, 3));

  // The end comes after the first wave, when the call has already begun. Its later waves still
  // arrive, while the three calls below are refused with a log line and still report success.
  Arena().IsFightEnd = true;
  Do("CallRandom", call);
  Do("CallMonsterSpawn", {1});
  Do("CallMonster", {1, 0, 4, 4, 0, 0, 0.0f, 0.0f});
  EXPECT_THAT(Logged(), Contains("战斗已经结束不能够召唤怪物").Times(2));
  EXPECT_THAT(Logged(), Contains("战斗已经结束，不能够再次召唤怪物"));
  RunSeconds(0.9f);
  EXPECT_THAT(MonsterIds(), SizeIs(2));
  RunSeconds(1.3f);
  EXPECT_THAT(MonsterIds(), ElementsAre(3, 3, 1, 1));
  // The third wave finds both entries used up, so its draw has no weight left and brings nobody.
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("totalOdds <= 0")));

  EXPECT_FALSE(Holds("IsDeadByRandom", {9}));
  Do("killMonster", {0});
  EXPECT_TRUE(Holds("IsDeadByRandom", {9}));
}

TEST_F(WavesTest, ASpawnIdMeansOneLife) {
  StartFight();
  EXPECT_FALSE(Holds("IsDeadBySpawn", {1}));
  // Read through Ask, because Do demands success. No monster of this row is there yet to take the
  // buff.
  EXPECT_EQ(static_cast<TreeStatus>(Ask("AddBuffToMonsterSpawn", {1, kBuff})), TreeStatus::Failure);
  Do("CallMonsterSpawn", {1});
  Monster& first = *Arena().Monsters.front();
  // A monster called by its row carries the row's id here, not the row's Group of 4.
  EXPECT_EQ(first.MonsterGroupId(), 1);
  Do("AddBuffToMonsterSpawn", {1, kBuff});
  EXPECT_TRUE(Holds("HaveMonsterSpawnBuff", {1, kBuff, 1}));

  first.Suicide(false, true);
  Monster& stranger = SpawnMonster();
  // The pool hands out the same object again. The checks below mean nothing without that, so the
  // test stops here if it is not so.
  ASSERT_EQ(&stranger, &first);
  // The answers about row 1 stay with the life that ended: the new monster in the same object
  // takes no buff by the row's id, though it does take one by its monster id.
  EXPECT_TRUE(Holds("IsDeadBySpawn", {1}));
  Do("AddBuffToMonsterSpawn", {1, kBuff});
  EXPECT_FALSE(BuffMgr::HasBuff(stranger, kBuff));
  Do("AddBuffToMonsterById", {1, kBuff});
  EXPECT_TRUE(BuffMgr::HasBuff(stranger, kBuff));
  EXPECT_FALSE(Holds("HaveMonsterSpawnBuff", {1, kBuff, 1}));

  // A new call of the row starts a new life, and the row no longer counts as dead.
  Do("CallMonsterSpawn", {1});
  EXPECT_FALSE(Holds("IsDeadBySpawn", {1}));
}

TEST_F(WavesTest, ASpawnRowOfAMissingMonsterIsNamed) {
  SetRows("MonsterSpawnConfig", R"([{"ID":5,"MapID":1,"MonsterID":9993,"Group":6,"Tag":1}])");
  StartFight();
  // Ask leaves the returned status unchecked; only the named fault matters here.
  Ask("CallMonsterSpawn", {5});
  Do("CallMonsterGroup", {6});
  RunFrames(2);
  // Each also passes on an empty list, so the check for at least one failure is needed beside it.
  EXPECT_THAT(TakeFailures(),
              ::testing::AllOf(
                  ::testing::Not(::testing::IsEmpty()),
                  ::testing::Each(HasSubstr("MonsterSpawnConfig row 5: MonsterID: MonsterConfig has no row 9993"))));
  EXPECT_THAT(Arena().Monsters, ::testing::IsEmpty());
}

TEST_F(WavesTest, ALevelSaysOnceWhenItsGoalOfKillsIsOutOfReach) {
  SetRows("DungeonConfig", R"([{"ID":1001,"Goal":[4,3]}])");
  // Moves row 3 to map 2. Scene 1 keeps rows 1 and 2, and one call of group 4 uses both.
  SetRows("MonsterSpawnConfig", R"([{"ID":3,"MapID":2}])");
  StartFight();
  const auto saidTimes = [&] {
    // Compares only the beginning of the line, as its end holds the number killed so far.
    return std::ranges::count_if(Logged(LogType::Error), [](const std::string& line) {
      return line.starts_with("DungeonConfig row 1001: Goal [4, 3] cannot be met any more");
    });
  };
  RunSeconds(12);
  EXPECT_EQ(saidTimes(), 0) << "the level has rows still to call";
  Do("CallMonsterGroup", {4});
  // Shorter than the delay of row 2, so the kill below strikes monster 1 alone while monster 3 is
  // still on its way.
  RunSeconds(0.5f);
  Do("killMonster", {0});
  RunSeconds(5);
  EXPECT_EQ(saidTimes(), 0) << "the second was on its way, and is alive";
  Do("killMonster", {0});
  // Nine seconds after the last death nothing may be said, and two more pass the limit of ten.
  RunSeconds(9);
  EXPECT_EQ(saidTimes(), 0) << "not quiet for long enough";
  RunSeconds(2);
  // Two monsters died, yet the line says 1, because monster 3 is not counted.
  EXPECT_THAT(
      Logged(LogType::Error),
      Contains("DungeonConfig row 1001: Goal [4, 3] cannot be met any more: every spawn row of scene 1 has been "
               "called, no monster is alive or on its way, and 1 have been killed"));
  RunSeconds(20);
  EXPECT_EQ(saidTimes(), 1);
  EXPECT_FALSE(Arena().IsFightEnd) << "the fight itself goes on as before";
}

TEST_F(WavesTest, ALevelWithoutSpawnRowsSaysItsGoalIsOutOfReach) {
  SetRows("DungeonConfig", R"([{"ID":1001,"Goal":[1,2]}])");
  // Takes each of the fixture's rows off map 1. With none left to call, the condition that every
  // row has been called holds from the start.
  SetRows("MonsterSpawnConfig", R"([{"ID":1,"MapID":2},{"ID":2,"MapID":2},{"ID":3,"MapID":2}])");
  StartFight();
  RunSeconds(11);
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("DungeonConfig row 1001: Goal [1, 2] cannot be met any more: every spawn row of scene 1 has "
                          "been called, no monster is alive or on its way, and 0 have been killed"));
}

/// What the level's tree does first, and when the goal is then called out of reach: ten seconds after the level's
/// tree has nothing left to run but waits that end later than a fight lasts, or never, and no stage timer or event ends
/// before. A tree that polls, or waits a while again and again, may still act, and holds the word back for good; a
/// time that is no number, or endless, holds nothing.
struct LevelWait {
  std::string nodes;
  /// None: never said.
  std::optional<float> saidAt;
};
std::string Wait(std::string_view seconds) { return TreeNode("Wait", TreeSetting("Seconds", seconds)); }
/// Over and over, with no end.
std::string Renewed(const std::string& nodes) {
  // Nobody calls group 7, so the test at the end stays false, the sequence fails and the loop
  // begins again. Timers set by the given nodes are thus set anew on each pass and never run out.
  return TreeNode(
      "Loop", TreeSetting("Until", "Success") + TreeNode("Sequence", nodes + TreeCondition("Self::IsDeadByGroup(7)")));
}
// Where a wait ends within a fight, the time is its end plus ten: 20 gives 30 and 2000 gives 2010.
// Waits of 3605, 5000 or 7200 seconds outlast a fight and count as nothing left to do, so the word
// comes after 10.
const LevelWait kLevelWaits[] = {
    {Wait("20"), 30},
    {TreeAction("SetEndTime(20)"), 30},
    {TreeAction("SetEvent(1, 20)"), 30},
    {Wait("7200"), 10},
    // Only just longer than a fight, from when the level fell quiet.
    {Wait("3605"), 10},
    // A long wait that a test may end on any tick.
    {TreeNode("Wait", TreeSetting("Seconds", "7200") + TreeSetting("While", "not Self::IsDeadByGroup(7)")),
     std::nullopt},
    // A test of constants, which answers the same on every tick, and a test made above the wait.
    {TreeNode("Wait", TreeSetting("Seconds", "7200") + TreeSetting("While", "2 > 1")), 10},
    {TreeNode("Sequence", TreeSetting("While", "not Self::IsDeadByGroup(7)") + Wait("7200")), std::nullopt},
    // A heartbeat.
    {TreeNode("Loop", Wait("5")), std::nullopt},
    {Renewed(TreeAction("SetEvent(1, 10)")), std::nullopt},
    {Renewed(TreeAction("SetEndTime(10)")), std::nullopt},
    {Wait("2000"), 2010},
    {TreeAction("SetEvent(1, NaN)") + Renewed(""), std::nullopt},
    {TreeAction("SetEvent(1, Infinity)") + Renewed(""), std::nullopt},
    {TreeAction("SetEndTime(NaN)") + Renewed(""), std::nullopt},
    {TreeAction("SetEvent(1, NaN)"), 10},
    {TreeAction("SetEndTime(Infinity)"), 10},
    {TreeAction("SetEndTime(5000)"), 10},
    // A short wait beside a long one, then a wave with no row of its own.
    {TreeNode("Parallel", TreeNode("Loop", Wait("2")) +
                              TreeNode("Sequence", Wait("30") + TreeAction("CallMonster(1,1,4,6,0,60,0,0)"))),
     std::nullopt},
};

// The parameter is an index into kLevelWaits.
class GoalWhileTheLevelWaits : public WavesTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoalWhileTheLevelWaits, IsNotCalledOutOfReachUntilTheWaitIsOver) {
  const LevelWait& wait = kLevelWaits[GetParam()];
  SetRows("DungeonConfig", R"([{"ID":1001,"Goal":[1,2]}])");
  // With no spawn row on scene 1, only the tree under test can hold the word back.
  SetRows("MonsterSpawnConfig", R"([{"ID":1,"MapID":2},{"ID":2,"MapID":2},{"ID":3,"MapID":2}])");
  SetLevelTree(wait.nodes);
  StartFight();
  const auto saidTimes = [&] {
    return std::ranges::count(Logged(LogType::Error),
                              "DungeonConfig row 1001: Goal [1, 2] cannot be met any more: every spawn row of scene 1 "
                              "has been called, no monster is alive or on its way, and 0 have been killed");
  };
  if (!wait.saidAt) {
    // Never can't be tested, so two minutes of silence stand for it, twelve times the usual quiet.
    RunSeconds(120);
    EXPECT_EQ(saidTimes(), 0) << "the tree may still act";
    return;
  }
  // Brackets the moment by a second on either side: for 30, silence up to 29 and exactly one line
  // by 31. The half minute after that shows that it isn't repeated.
  RunSeconds(*wait.saidAt - 1);
  EXPECT_EQ(saidTimes(), 0) << "quiet for ten seconds only from the end of the wait on";
  RunSeconds(2);
  EXPECT_EQ(saidTimes(), 1);
  RunSeconds(30);
  EXPECT_EQ(saidTimes(), 1);
}

// The range follows the table's size, so a row added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Ways, GoalWhileTheLevelWaits, ::testing::Range(0, static_cast<int>(std::size(kLevelWaits))));

/// A level tree that has ended starts over from its root on the next tick: it polls, and may yet bring the goal in.
TEST_F(WavesTest, ALevelWhoseTreeEndsOnEveryTickIsNotCalledStuck) {
  SetRows("DungeonConfig", R"([{"ID":1001,"Goal":[1,2]}])");
  SetRows("MonsterSpawnConfig", R"([{"ID":1,"MapID":2},{"ID":2,"MapID":2},{"ID":3,"MapID":2}])");
  // It fails until the time has come, and then calls a monster once.
  OfferTree(
      "Level", "SceneController",
      TreeNode("Sequence", TreeCondition("Self::HowLong() > 40") + TreeCondition("Self::MonsterOnSenceNm(2) < 1") +
                               TreeAction("CallMonster(2,1,4,6,0,60,0,0)")));
  StartFight();
  // One second short of the tree's own limit of 40, and far beyond the ten quiet seconds.
  RunSeconds(39);
  EXPECT_THAT(Logged(LogType::Error), Not(Contains(HasSubstr("cannot be met")))) << "the tree may still act";
  RunSeconds(2);
  EXPECT_THAT(MonsterIds(), ElementsAre(2));
  Slay(*Arena().Monsters.front());
  // The single kill meets the goal, which shows that the word would have been false.
  EXPECT_TRUE(RunUntil([] { return Arena().IsFightEnd; }, 2));
  EXPECT_THAT(Logged(LogType::Error), Not(Contains(HasSubstr("cannot be met"))));
}

TEST_F(WavesTest, AnswersAboutHeroes) {
  Enlist(103).StarLv = 3;
  StartFight();
  // A quarter of the full health, as the 25 percent below show.
  HeroOf(kSecondHero).SetAttribute(nullptr, AttributeEnum::HP, 250);
  // An id that no hero has gives a number far above 100, so a test for low health does not hold
  // for somebody absent. For a spawn row that was never called the answer is 0, and such a test
  // would hold.
  for (const auto& [id, percent] : {std::pair(-1, 100.0f), {0, 25.0f}, {102, 25.0f}, {404, 2147483648.0f}}) {
    EXPECT_EQ(Ask<float>("CheckHpByHero", {id}), percent) << id;
  }
  EXPECT_EQ(Ask<float>("CheckHpBySpawn", {1}), 0);
  EXPECT_TRUE(Holds("HaveHero", {std::vector{101, 103}}));
  // One missing id is enough for a no, even though 101 is there.
  EXPECT_FALSE(Holds("HaveHero", {std::vector{101, 404}}));
  EXPECT_EQ(Ask("HavePeople", {0}), 3);
  EXPECT_EQ(Ask("HowManyStarPeople", {1}), 6);

  Do("SetRelivePos", {5.0f, 6.0f, 99.0f, 0.0f});
  // The first two numbers are x and z. The 99 is not a height.
  EXPECT_THAT(SpawnMgr::Instance()->RelivePos, IsNear(Vec3(5, 0, 6)));
  // Nobody in group 2 to take it.
  Do("AddBuffToEnemyHero", {kBuff});
  EXPECT_FALSE(Holds("HaveBuff", {kBuff, 1}));

  Monster& monster = SpawnMonster();
  Do("AddBufftoAllMonster", {kBuff});
  EXPECT_TRUE(Holds("HaveBuff", {kBuff, 1}));
  EXPECT_FALSE(BuffMgr::HasBuff(monster, kBuff));
}

TEST_F(WavesTest, DropsAreCalledCountedAndTakenAway) {
  SetRows("DropSpawnConfig", R"([{"ID":1,"MapID":1,"dropID":20,"Tag":1,"Position_x":6,"Position_z":7},
                                 {"ID":2,"MapID":1,"dropID":20},{"ID":3,"MapID":2,"dropID":20,"Tag":1}])");
  StartFight();
  // Only row 1 lays a drop. Row 2 has no tag and row 3 another map, and both are passed over
  // without a fault, unlike the row that does not exist.
  for (const int id : {1, 2, 3, 404}) Do("CallDropSpawn", {id});
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("404"))) << "a missing row is a fault of the tables";
  ASSERT_THAT(Arena().Props, SizeIs(1));
  EXPECT_THAT(Arena().Props[0]->Position(), IsNear(Vec3(6, 0, 7)));

  Do("CallDropRandom", {10, 3, std::vector{0, 0}, 5, 0, 0, 0.0f, 20.0f});
  EXPECT_THAT(Arena().Props, SizeIs(3));
  EXPECT_TRUE(Holds("IsHaveDropRandomOnScene", {5}));
  // Takes the row's id, 10, and not the group's number, 5. The drop laid by its spawn row stays,
  // although it has the same drop id 20.
  Do("DeleDropRandom", {10});
  EXPECT_FALSE(Holds("IsHaveDropRandomOnScene", {5}));
  EXPECT_TRUE(Holds("IsHaveDropOnScene", {20}));

  Arena().Props[0]->PickSuccess(LeaderHero(), false, false);
  EXPECT_TRUE(Holds("IsGetDropSpawn", {1}));
  // The first number picks the item type: the one item picked up has Type 2. Later 0 counts items
  // of every type.
  EXPECT_EQ(Ask("HaveItemNm", {2, 0}), 1);
  EXPECT_EQ(Ask("HaveItemNm", {3, 0}), 0);

  EXPECT_FALSE(Holds("IsGetDropRandom", {6}));
  Do("CallDropRandom", {10, 3, std::vector{0, 0}, 6, 0, 0, 0.0f, 20.0f});
  // Only one of the two drops of group 6 is picked up, and that is enough for the answer.
  Arena().Props.back()->PickSuccess(LeaderHero(), false, false);
  EXPECT_TRUE(Holds("IsGetDropRandom", {6}));
  EXPECT_EQ(Ask("HaveItemNm", {0, 0}), 2);
}

using StagesTest = WavesTest;

TEST_F(StagesTest, TheServersAnswerStartsTheNextEndlessStageWithItsBoxes) {
  SetRows("DungeonInfo", R"([{"ID":1,"Type":8}])");
  SetRows("InfiniteFightConfig", R"([{"ID":1,"StageName":"First","TeamPower":250,"PowerRatio":0.8},
                                     {"ID":2,"StageName":"Second","DungeonAttLv":6,"TeamPower":252,"PowerRatio":0.8}])");
  // Holds a stage's tree open once its work is done. A tree that ends starts over from its root
  // and would call its monster again.
  const std::string rest = Until("Self::IsRebirth()");
  OfferTree("First", "SceneController",
            TreeNode("Sequence", TreeAction("CallMonsterSpawn(1)") + Until("Self::MonsterDeathsNumber(0) == 1") +
                                     TreeAction("MoveNextStage()") + rest));
  OfferTree("Second", "SceneController", TreeNode("Sequence", TreeAction("CallMonsterSpawn(3)") + rest));
  SetLevelTree(TreeAction("StartUnlimitedStage()"));
  // The answer names the next stage and the box to open, so it has to be ready before the monster
  // dies.
  peer.Reply("/C2GDungeonEnd", PeerReply::Ok(R"({"isWin":true,"curChapterId":1,"unlimitedIndex":2,"boxId":10})"));
  Data().UnlimitedIndex = 1;
  StartFight();
  const Handle<SceneController> level = SceneController::Instance();
  ASSERT_THAT(MonsterIds(), ElementsAre(1));
  // 250 * 0.8 = 200, from the first stage's row.
  EXPECT_EQ(Ask<double>("GetTeamPower"), 200);
  EXPECT_TRUE(Holds("CanMoveMoreStage"));

  Slay(*Arena().Monsters.front());
  ASSERT_TRUE(RunUntil([] { return !Arena().Monsters.empty(); }, 3));
  EXPECT_THAT(MonsterIds(), ElementsAre(2));
  EXPECT_THAT(Messages("C2GDungeonEnd"), SizeIs(1));
  // The stages change within one controller, without a new scene. The kill count has to return to
  // zero, as a stage's tree waits for a number of deaths.
  EXPECT_EQ(SceneController::Instance(), level);
  EXPECT_EQ(StatsMgr::Instance()->KillMonsterCount, 0);
  EXPECT_EQ(SceneMgr::inst().DungeonAttLv, 6);
  // The box id is a row of DropRandomConfig, whose two draws both give item 30.
  EXPECT_EQ(Arena().dropItems.GetOr(30), 2);
  EXPECT_EQ(Data().MaxBoxNum, 1);
  EXPECT_THAT(Data().UnlimitedBoxs, SizeIs(0));
  EXPECT_FALSE(Holds("CanMoveMoreStage"));
}

TEST_F(StagesTest, TheWorldBossComesBackStrongerUntilItsLastLevel) {
  SetRows("DungeonInfo", R"([{"ID":1,"Type":9}])");
  WorldBossData& data = *Data().WorldBossData;
  data.curWorldBossId = 2;
  data.curWorldBossLv = 1;
  data.curWorldBossHP = 700;
  // One list for each level. The first boss starts with the 700 health it has left out of 2000,
  // the next with its full 3000.
  data.allWorldBossAttrs = {{{2, 2000.0}}, {{2, 3000.0}, {16, 0.5}, {14, 0.25}}};
  StartFight();
  const std::vector<TreeValue> place = {3, 0, 0, 0, 0, 0.0f, 9.0f};
  EXPECT_FALSE(Holds("WorldBossDie"));

  Do("StartCallWorldBoss", place);
  Monster& first = *Arena().Monsters.front();
  EXPECT_EQ(first.Hp(), 700);
  EXPECT_EQ(first.MaxHp(), 2000);
  // Only the 70 enters the record, under the boss's level of 1; the 30 does not.
  Arena().RecordHurt(LeaderHero(), first, 70, 0, 30, 0);
  EXPECT_EQ(Arena().bossHurtDic.At(1).GetRawValue(), 70);

  // Its object's next life does not bring it back.
  first.Suicide(false, true);
  SpawnMonster();
  EXPECT_TRUE(Holds("WorldBossDie"));

  Do("CallWorldBoss", place);
  Monster& second = *Arena().Monsters.back();
  EXPECT_FALSE(Holds("WorldBossDie"));
  EXPECT_EQ(second.Hp(), 3000);
  // The level's 0.5 is added to 1 and its 0.25 taken from 1, giving 1.5 and 0.75.
  EXPECT_EQ(second.GetAttribute(AttributeEnum::EXTRAHURT), 1.5);
  EXPECT_EQ(second.GetAttribute(AttributeEnum::SUBHURT), 0.75);

  Slay(second);
  // Both levels are used up, so this call brings nobody. The one monster left is the plain one
  // spawned above.
  Do("CallWorldBoss", place);
  EXPECT_THAT(MonsterIds(), ElementsAre(1));
  EXPECT_THAT(TakeEvents(), Contains("2 2 1"));
}

}  // namespace
}  // namespace darbi::test

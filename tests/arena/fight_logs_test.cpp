/*
 * Checks the statistics a fight gathers and the logs built from them. The fight, or a script in
 * its place, fills the lists and counters of the arena, and the static methods of ArenaMgr turn
 * them into the start and end logs that the server gets. Since the start of a dungeon clears these
 * statistics, the tests write their samples after StartFight. Further tests cover the frame-rate
 * samples, the boss bar, killing sprees and the helpers for scripts.
 */
#include "arena/stats/stats_mgr.h"
#include "services/game_setting.h"
#include "tests/arena/arena_test.h"
#include "tests/support/allocations.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Le;
using ::testing::SizeIs;
using ::testing::StartsWith;

class FightLogsTest : public ArenaTest {
 protected:
  // Both monsters are bosses by their type 2 but belong to different groups, which the boss bar
  // shows one at a time.
  FightLogsTest() {
    SetRows("MonsterConfig", R"([{"MonsterID":2,"Type":2,"Group":8},{"MonsterID":3,"Type":2,"Group":9}])");
  }
};

TEST_F(FightLogsTest, TheStartLogsGoOutOnTheirOwn) {
  SetChapter(R"("DifficultyLevel":3)");
  SetDungeon(R"("Type":6)");
  *Data().FightSelectItems = {51};
  RunLua(R"(abilityPools[101] = "[501,501]"  Assets.NLua.Scripts.DataTransfer.OnDungeonStart('{"chapterId":1}'))");
  StartFight();
  // One skill per hero is logged, the first of its row: 99 for hero 101 and 98 for hero 102, whose
  // row is [98,99].
  EXPECT_THAT(Messages("C2GChapterStartLog"),
              ElementsAre(R"({"chapterId":1,"heroList":[101,102],"abilityList":[],"skillList":[99,98],"sceneId":0,)"
                          R"("difficulty":3})"));
  EXPECT_THAT(Messages("C2GDungeonStartLog"),
              ElementsAre(R"({"chapterId":1,"dungeonId":1001,"heroList":[101,102],"abilityList":[51],)"
                          R"("skillList":[99,98],"sceneId":1,"difficulty":3,"dungeonType":6,"abilityChoices":{}})"));
  // Matches the two entries of the ability pool, both of which name the drop of item 51.
  EXPECT_EQ(StatsMgr::PickePropCount().Get(51), 2);
}

TEST_F(FightLogsTest, TheEndLogsSumUpTheFight) {
  StartFight(1);
  Kill(SpawnMonster());
  SpawnMonster(2).SetHp(400);
  SpawnMonster(3);
  Kill(HeroOf(kSecondHero));
  LeaderHero().SetHp(50);
  RunLua(R"(
    local arena = ArenaMgr.Instance
    arena.secFpsList = {30, 60, 59, 61, 58, 62, 57}
    arena.pingList = {30, 10, 50}
    arena.bossHurtDic[2] = 7.5
    Assets.NLua.Scripts.LuaUseKit.SetAbilityRecommend(51, 1))");

  const C2GDungeonEndLog log = *ArenaMgr::GetDungeonEndLog(1);
  // The seven samples add up to 387, and 387 / 7 is cut to 55; their number also gives the
  // duration of 7. The pings make 90 / 3 = 30.
  EXPECT_EQ(std::tuple(log.duration, log.avgFps, log.avgPing, log.isFinal, log.completion),
            std::tuple(7, 55, 30, 1, 1));
  // The lists hold the five lowest and the five highest samples in rising order. With seven
  // samples they overlap at 58, 59 and 60.
  EXPECT_THAT(*log.minFpsList, ElementsAre(30, 57, 58, 59, 60));
  EXPECT_THAT(*log.maxFpsList, ElementsAre(58, 59, 60, 61, 62));
  EXPECT_THAT(*log.maxPingList, ElementsAre(10, 30, 50));
  // Two bosses of at most 500 each, from different groups, are added up: 400 + 500 = 900 of 1000.
  // The monster killed first is not a boss and does not count.
  EXPECT_EQ(std::pair(log.bossHp, log.bossMaxHp), std::pair(900.0, 1000.0));
  // The dead hero adds 0 to the current sum but its 1000 to the maximum.
  EXPECT_THAT(log.groupAllHeroHp->At(1), ElementsAre(50, 2000));
  EXPECT_EQ(log.worldBossHurtDic->At(2), 7.5);
  EXPECT_EQ(log.abilityRecommend->At(51), 1);
  EXPECT_EQ(Eval<int>("ArenaMgr.GetChapterEndLog(1).dungeonLevel"), 2);
  EXPECT_THAT(ArenaMgr::GetHeroSkillLogData(101, 2, 3, 99), ElementsAre(101, 1, 7, 2, 3, 1, 99));
  EXPECT_THAT(ArenaMgr::GetMonsterSkillLogData(2, 3, 99), ElementsAre(2, 1, 7, 3, 99));

  Arena().heroKillCounter.Set(kHero, 1);
  ArenaMgr::ClearLogData();
  const C2GDungeonEndLog cleared = *ArenaMgr::GetDungeonEndLog(1);
  // Without samples the average frame rate falls back to 60, the ping to 0. The kill counter is
  // not part of what is cleared.
  EXPECT_EQ(std::tuple(cleared.duration, cleared.avgFps, cleared.avgPing), std::tuple(0, 60, 0));
  EXPECT_THAT(*cleared.heroKillCounter, SizeIs(1));
}

// The start empties what a script wrote when it heard that the arena exists.
TEST_F(FightLogsTest, EachDungeonStartsWithEmptyStatistics) {
  RunLua(R"(
    Assets.NLua.Scripts.DataTransfer.SetGameEvtFunc(2, function(state)
      local arena = ArenaMgr.Instance
      if state ~= 0 or not arena then return end
      heard = true
      arena.pingList = {900}
      arena.disconnect = 4
      arena.bossHp = 7
      arena.bossHurtDic[2] = 7.5
      arena.heroKillCounter[101] = 3
    end))");
  StartFight();
  // Without this check the test could pass for nothing: had the handler not run, the fields would
  // be empty anyway.
  ASSERT_TRUE(Eval<bool>("heard"));
  EXPECT_THAT(Arena().pingList, IsEmpty());
  EXPECT_EQ(std::pair(Arena().disconnect, Arena().bossHp), std::pair(0, 0));
  EXPECT_EQ(Arena().bossHurtDic.size(), 0);
  EXPECT_EQ(Arena().heroKillCounter.size(), 0);
  const C2GDungeonEndLog log = *ArenaMgr::GetDungeonEndLog(1);
  EXPECT_EQ(std::pair(log.disconnect, log.avgPing), std::pair(0, 0.0f));
}

TEST_F(FightLogsTest, AHeroWithoutAnActiveSkillCostsThreeLogsButNotTheReport) {
  SetHero(kHero, R"({"ActiveSkill":[]})");
  StartFight(1);
  // The dungeon's start log passes over the hero without a skill, while the chapter's start log
  // and both end logs cannot be built.
  EXPECT_THAT(*ArenaMgr::GetDungeonStartLog()->skillList, ElementsAre(98));
  EXPECT_FALSE(ArenaMgr::GetChapterStartLog());
  Judge().FightEnd(true);
  const C2GDungeonEnd report = OnlyReport();
  EXPECT_FALSE(report.dungeonEndLog || report.chapterEndLog);
  EXPECT_THAT(Logged(LogType::Error),
              IsSupersetOf({StartsWith("获取章节开始日志失败。 "), StartsWith("获取关卡结束日志失败。 "),
                            StartsWith("获取章节结束日志失败。 ")}));
}

// The samples are put in order before anything else is read, so a log that cannot be built leaves them sorted too.
TEST_F(FightLogsTest, TheDungeonEndLogSortsItsSamplesEvenWhenItFails) {
  SetHero(kHero, R"({"ActiveSkill":[]})");
  StartFight(1);
  RunLua(R"(
    local arena = ArenaMgr.Instance
    arena.secFpsList = {61, 58, 60}
    arena.pingList = {30, 10, 50})");
  EXPECT_FALSE(ArenaMgr::GetDungeonEndLog(1));
  EXPECT_THAT(Arena().secFpsList, ElementsAre(58, 60, 61));
  EXPECT_THAT(Arena().pingList, ElementsAre(10, 30, 50));
}

TEST_F(FightLogsTest, TheFrameRateIsSampledEachSecondButNotListedWhilePaused) {
  StartFight();
  RunSeconds(1.7f);
  Time::SetScale(0.0001f);
  RunSeconds(1);
  EXPECT_THAT(Arena().secFpsList, SizeIs(2));
  // Three samples were taken, but the one from the pause is counted without being listed. The rate
  // may be 59 or 60, which can fall into either entry, so both are added.
  EXPECT_EQ(Arena().fpsList.GetOr(11) + Arena().fpsList.GetOr(12), 3);

  Time::SetScale(2);
  // A stopped arena reports a time scale of 1, whatever the real one is, and shows the real 2
  // again when it goes on.
  Arena().IsStop = true;
  RunSeconds(5);
  EXPECT_EQ(Arena().TirneTimeScale, 1);
  Arena().IsStop = false;
  RunFrames();
  // This sample spans the stop, hence the low rate.
  EXPECT_LT(Arena().secFpsList.at(2), 10);
  EXPECT_EQ(Arena().TirneTimeScale, 2);
}

// The record takes a sample a second for as long as the fight lasts, and the dungeon's end reports every one: its
// frames take them without allocating, past the thirty-second and the sixty-fourth alike. (This fight's level has
// nothing to spawn, and says once, after half a minute, that its goal is out of reach.)
TEST_F(FightLogsTest, TheFrameRateIsRecordedEverySecondWithoutAllocating) {
  StartFight();
  // The 31 seconds put the one message about the goal before the measurement and leave the list
  // short of its thirty-second sample; 40 more carry it past the sixty-fourth.
  RunSeconds(31);
  const size_t samples = Arena().secFpsList.size();
  const int64_t before = AllocationsSoFar();
  RunSeconds(40);
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  EXPECT_EQ(Arena().secFpsList.size(), samples + 40);
  EXPECT_THAT(Arena().secFpsList, Each(AllOf(Ge(59), Le(60))));
}

TEST_F(FightLogsTest, TheBossBarSumsOneGroupUntilItsLastBossDies) {
  StartFight();
  Monster& first = SpawnMonster(2);
  SpawnMonster(3).SetHp(70);
  Monster& last = SpawnMonster(2);
  last.SetHp(100);
  const auto bar = [] {
    Arena().ResetBossHp();
    return std::tuple(Arena().FirstBossGroupType, Arena().CurBossHp, Arena().MaxBossHp);
  };
  // Group 8 has 500 + 100 of 1000; the 70 of the boss in group 9 are left out.
  EXPECT_EQ(bar(), std::tuple(8, 600, 1000));
  Kill(first);
  // A dead boss leaves the maximum as well, so it falls to 500. When the last of the group dies,
  // the bar moves on to group 9.
  EXPECT_EQ(bar(), std::tuple(8, 100, 500));
  Kill(last);
  EXPECT_EQ(bar(), std::tuple(9, 70, 500));

  Arena().bossHurtDic.Set(1, 5.0);
  // The damage recorded above must not appear as damage to a world boss, as this fight has none.
  EXPECT_TRUE(Eval<bool>("ArenaMgr.GetWorldBossHurtNum == 0 and ArenaMgr.GetWorldBossHurt() == nil"));
}

TEST_F(FightLogsTest, AKillingSpreeDropsItsRewardsAndEndsAfterAPause) {
  // A row holds a number of kills and then drops. The unknown 777 is reported and skipped, so the
  // second kill drops two items; the 0 ends its row, so the third kill drops one more.
  SetDungeon(R"("KillingSpreeItem":[[2,501,777,501],[3,501,0,501]])");
  StartFight();
  const auto killAfter = [&](float seconds) {
    RunSeconds(seconds);
    // Records the kill without killing the monster, so that nothing but the spree adds drops.
    Arena().RecordKillBattler(LeaderHero(), SpawnMonster());
    return std::pair(Arena().GetCurKillSpeedCount(), Arena().dropItems.GetOr(51));
  };
  EXPECT_EQ(killAfter(0), std::pair(1, 0));
  EXPECT_EQ(killAfter(3.4f), std::pair(2, 2));
  EXPECT_EQ(Arena().Props.back()->DropRandomId, -1);
  EXPECT_THAT(Logged(LogType::Error), Contains("连杀奖励配置错误 ： 777"));
  EXPECT_EQ(killAfter(0), std::pair(3, 3));
  EXPECT_EQ(killAfter(0), std::pair(4, 3));
  // A pause of 3.4 seconds kept the spree going; 3.6 seconds end it, and the count starts again at
  // 1.
  EXPECT_EQ(killAfter(3.6f), std::pair(1, 3));
}

TEST_F(FightLogsTest, TheScriptsHelpersReachTheFight) {
  StartFight();
  // Setting the rewards to nil is allowed for scripts: the next AddFightReward starts a new table,
  // and 2 + 2 gives 4.
  RunLua(R"(
    local kit = Assets.NLua.Scripts.LuaUseKit
    kit.TestSpawnMonster(1, 3)
    kit.SpawnDrop(501)
    kit.ShowBulletLayer(2)
    assert(#ArenaMgr.Instance.Monsters == 3 and kit.GetKillMonsterCount() == 0)
    ArenaMgr.CurFightRewards = nil
    ArenaMgr.AddFightReward(7, 2)
    ArenaMgr.AddFightReward(7, 2)
    assert(ArenaMgr.CurFightRewards[7] == 4))");
  EXPECT_NEAR(Math::Distance(Arena().Props.at(0)->Position(), LeaderHero().Position()), 6, 0.3f);
  EXPECT_FALSE(SpawnMgr::Instance()->BulletLayer->IsActiveSelf());
}

}  // namespace
}  // namespace darbi::test

/*
 * Checks what one dungeon hands to the next: hit points, deaths, buffs, rewards, pick-up counts
 * and group energy. The state travels from the live arena into the end report, from there into the
 * player data, and from the data into the arena of the next fight. WinAndGoOn plays the server's
 * part in the middle. Other tests cover revives within a fight, the hero limit and chapters in
 * which several teams fight in turn.
 */
#include "arena/level/scene_controller.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "tests/arena/arena_test.h"
#include "tests/support/matchers.h"
#include "units/control/leader.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr int kThirdHero = 103;

// Keeps the roster's order, because the tests compare the order as well as the members.
std::vector<int> Ids(const Roster& roster) {
  std::vector<int> ids;
  for (const auto& hero : roster) ids.push_back(hero->Id);
  return ids;
}

class CarriedStateTest : public ArenaTest {
 protected:
  /// Wins, and starts the next dungeon with what the report carried, as the server would.
  C2GDungeonEnd WinAndGoOn() {
    // The count from before lets a second call in the same test wait for its own report instead of
    // finding the earlier one.
    const size_t before = Reports().size();
    Judge().FightEnd(true);
    EXPECT_TRUE(RunUntil([&] { return Reports().size() > before; }));
    RunFrames(2);
    const C2GDungeonEnd report = Reports().back();
    // Both tables must be in place before StartFight, which takes the next arena's heroes and
    // buffs from them.
    Data().LastSceneHeros = *report.lastSceneHeros;
    Data().HeroBuffs = *report.heroBuffs;
    StartFight(1);
    return report;
  }

  static void Give(int buffId) { BuffMgr::AddBuff(LeaderHero(), LeaderHero(), buffId); }
  // The capacity is read from the arena but the energy from the player data, both for group 1.
  static float Capacity() { return Arena().AllGroupEnergy.At(1); }
  static float Energy() { return Data().GroupEnergyData.At(1).currentEnergy; }
};

TEST_F(CarriedStateTest, HitPointsDeathsRewardsAndLatePickUpsReachTheNextDungeon) {
  Enlist(kThirdHero);
  Enlist(104);
  SetHero(104, R"({"Type":99})");
  StartFight();
  HeroOf(kSecondHero).SetHp(400);
  Kill(HeroOf(kHero));
  Leader::Instance()->BindHero(HeroOf(kThirdHero));
  ArenaMgr::AddFightReward(kToken, 2);
  DropToken();
  DropToken({-15, 0, 15});

  const C2GDungeonEnd report = WinAndGoOn();
  // The order is part of the carried state: the leader 103, then the living 102, then the dead
  // 101, and last 104, whose type is 99.
  EXPECT_THAT(Ids(report.lastSceneHeros->At(1)), ElementsAre(kThirdHero, kSecondHero, kHero, 104));
  // Two were added by hand and the two drops left lying give five each, so 2 + 5 + 5 = 12. The
  // pick-up counter rises by one per drop, not by the amount.
  EXPECT_EQ(report.curFightRewards->At(kToken), 12);
  EXPECT_EQ(report.pickePropCount->At(51), 2);
  EXPECT_EQ(HeroOf(kSecondHero).Hp(), 400);
  EXPECT_EQ(ArenaMgr::CurFightRewards().At(kToken), 12);
  EXPECT_EQ(StatsMgr::PickePropCount().Get(51), 2);
  EXPECT_EQ(ArenaMgr::HeroDieCounter().At(kHero), 1);
  EXPECT_THAT(Ids(Arena().DeadHeros.At(1)), ElementsAre(kHero));

  // A hero who stays dead for a whole dungeon keeps its maximum.
  EXPECT_EQ(WinAndGoOn().lastSceneHeros->At(1).at(2)->MaxHp, 1000);
}

// Row 60 lasts two dungeons: the first report carries it with 1 left, and after the second it is
// gone. Row 61 has -1 and does not run down. Row 62 has a time limit and row 63 names no number of
// dungeons, so neither is carried. Row 64, of another TeamBuffType, is absent from the reported
// table and yet is held in the next fight.
TEST_F(CarriedStateTest, ABuffLastsForAsManyDungeonsAsItsRowSays) {
  SetRows("BuffConfig", R"([
      {"ID":60,"TeamBuffType":2,"Time":-1,"OverlayLimit":1,"ContinueSection":2},
      {"ID":61,"TeamBuffType":2,"Time":-1,"OverlayType":3,"OverlayLimit":5,"ContinueSection":-1},
      {"ID":62,"TeamBuffType":2,"Time":50,"OverlayLimit":1,"ContinueSection":-1},
      {"ID":63,"TeamBuffType":2,"Time":-1,"OverlayLimit":1},
      {"ID":64,"TeamBuffType":1,"Time":-1,"OverlayLimit":1,"ContinueSection":-1}])");
  StartFight();
  for (const int buffId : {60, 61, 61, 61, 62, 63, 64}) Give(buffId);
  const auto held = [this] { return Eval<std::string>("Assets.NLua.Scripts.LuaUseKit.GetBattlerBuff(101)"); };

  EXPECT_EQ(ToJsonText(*WinAndGoOn().heroBuffs), R"({"1":{"60":{"id":60,"count":1,"teamIndex":0,"continueSection":1},)"
                                                 R"("61":{"id":61,"count":3,"teamIndex":0,"continueSection":-1}}})");
  EXPECT_EQ(held(), "[64,60,61]");
  WinAndGoOn();
  EXPECT_EQ(held(), "[64,61]");
  EXPECT_EQ(Arena().HeroBuffDict.At(1).At(61)->Count, 3);

  // The entry now belongs to team 2, while this fight is that of team 0, so the leader must not
  // receive it.
  Data().HeroBuffs.At(1).At(61).teamIndex = 2;
  StartFight(1);
  EXPECT_EQ(held(), "[64]");
}

TEST_F(CarriedStateTest, ADeadHeroStaysDeadWhenAnotherIsRevivedInItsPooledObject) {
  Enlist(kThirdHero);
  StartFight();
  const Handle<Hero> bodies[] = {HeroOf(kSecondHero), HeroOf(kThirdHero)};
  Kill(*bodies[0]);
  Kill(*bodies[1]);
  // The wait lets both bodies go back to the pool, so that a revive can take either.
  RunSeconds(3.5f);
  // Whichever body the pool hands out, one of these two revives gets the other hero's.
  for (const auto& [revived, dead] : {std::pair(kSecondHero, kThirdHero), std::pair(kThirdHero, kSecondHero)}) {
    Arena().ReviveHero(revived);
    Data().SaveLastSceneHeros();
    EXPECT_THAT(Ids(Data().LastSceneHeros.At(1)), ElementsAre(kHero, revived, dead));
    // The dead hero's former object may by now hold the revived one; a record read from it would
    // show hit points above 0.
    EXPECT_EQ(Data().LastSceneHeros.At(1).back()->Hp, 0);
    Kill(HeroOf(revived));
    RunSeconds(3.5f);
  }
}

TEST_F(CarriedStateTest, SingleRevivesRaiseTheCapacityUpToTheChaptersLimit) {
  SetChapter(R"("Energy":[250,0])");
  Data().LastSceneHeros.At(1)[0]->ExtraAttrData.Set(27, 30);
  Enlist(kThirdHero).Hp = 0;
  Enlist(104).Hp = 0;
  Enlist(105).Hp = 0;
  StartFight();
  // Two living heroes give 100 each; the three enlisted without hit points add nothing until they
  // are revived.
  EXPECT_EQ(Capacity(), 200);
  EXPECT_EQ(Energy(), 30);
  EXPECT_TRUE(Arena().HasHero(kThirdHero, 1, true) && !Arena().HaveHero(kThirdHero, 1));

  Arena().ReviveHero(kHero);
  Arena().ReviveHero(kThirdHero);
  // The third living hero would bring the capacity to 300, which the chapter's 250 cuts off.
  EXPECT_EQ(Capacity(), 250);
  EXPECT_THAT(HeroOf(kThirdHero).Position(), IsNear(LeaderHero().Position() + HeroOf(kThirdHero).OffsetPos, 0.2f));
  // Five revives are asked for with two dead heroes left; the surplus has no effect.
  Arena().RandomReviveHero(5);
  EXPECT_EQ(Arena().GetHeroCount(1, true), 5);
  EXPECT_THAT(Arena().DeadHeros.At(1), IsEmpty());
  EXPECT_EQ(Energy(), 30);
}

TEST_F(CarriedStateTest, TheHeroLimitCountsGroupsAndNotHeroes) {
  ArenaMgr::MaxHeroCount() = 2;
  Enlist(kThirdHero);
  StartFight();
  EXPECT_FALSE(Arena().IsHerosFull());
  SetChapter(R"("Type":10)");
  Enlist(201, 2);
  StartFight();
  // The limit is 2: three heroes in one group stay below it, while a second group reaches it.
  EXPECT_TRUE(Arena().IsHerosFull());
}

TEST_F(CarriedStateTest, AFullReviveFillsTheEnergyBeyondTheLimitAndSkipsPetAndVehicle) {
  SetChapter(R"("Energy":[150,0])");
  SetDungeon(R"("RelivePos":1,"FailureConditions":[])");
  Enlist(103);
  Enlist(104);
  SetHero(103, R"({"Type":98})");
  SetHero(104, R"({"Type":99,"GundaEnergy":40})");
  StartFight();
  EXPECT_EQ(Capacity(), 150);
  EXPECT_EQ(Arena().AllMechaGroupEnergy.At(1), 40.0f);
  EXPECT_EQ(Arena().GetHeroCount(1, true), 4);
  EXPECT_TRUE(Arena().HasHero(103, 2, false));
  EXPECT_EQ(Arena().GetHeroLv(104, 1, true), -1);

  Kill(HeroOf(kHero));
  Kill(HeroOf(kSecondHero));
  SpawnMgr::Instance()->RelivePos = {6, 0, 8};
  Arena().ReiviveAllHero();
  EXPECT_THAT(Arena().Heros.At(1), SizeIs(2));
  // A full revive counts 100 for both heroes without the limit that held the capacity at 150
  // before, and fills the energy to match. Single revives do neither.
  EXPECT_EQ(Capacity(), 200);
  EXPECT_EQ(Energy(), 200);
  EXPECT_THAT(LeaderHero().Position(), IsNear({6, 0, 8}, 0.3f));
  EXPECT_TRUE(BuffMgr::HasBuff(LeaderHero(), 56));
  EXPECT_THAT(Arena().DeadHeros, IsEmpty());
}

TEST_F(CarriedStateTest, ThreeTeamsFightInARowAndAreReportedTogether) {
  SetChapter(R"("Type":15)");
  SetDungeon(R"("Goal":[6,0])");
  SetSquad({});
  for (const int team : {1, 2, 3}) {
    Enlist(100 + team).TeamIndex = team;
    Enlist(200 + team, 2).TeamIndex = team;
  }
  StartFight();
  EXPECT_THAT(TakeCalls(), Contains("FightView.ShowStart"));

  for (const int team : {1, 2, 3}) {
    ASSERT_TRUE(Arena().IsStop);
    ASSERT_THAT(Arena().Battlers, SizeIs(2));
    EXPECT_EQ(LeaderHero().ID, 100 + team);
    EXPECT_EQ(Capacity(), 100);
    RunLua("ArenaMgr.Instance:StartFight()");
    // The report cuts the fraction off: 1.7 seconds become 1, 2.7 become 2 and 3.7 become 3.
    RunSeconds(static_cast<float>(team) + 0.7f);
    LeaderHero().SetHp(100 * team);
    SpawnMonster();
    DropToken();
    // Team 2 loses its round, which must not end the dungeon: the third team still fights, and the
    // whole is reported as won.
    Kill(team == 2 ? LeaderHero() : HeroOf(200 + team, 2));
    EXPECT_THAT(TakeCalls(), Contains("FightView.ShowResule").Times(1));
    if (team == 3) break;
    EXPECT_FALSE(Arena().IsFightEnd);
    RunLua("ArenaMgr.Instance:GoToReStrart()");
    RunFrames(3);
    EXPECT_THAT(TakeCalls(), Contains("FightView.ShowOpening"));
    EXPECT_THAT(Arena().Props, IsEmpty());
  }

  const C2GDungeonEnd report = OnlyReport();
  EXPECT_TRUE(report.isWin);
  EXPECT_EQ(ToJson(report.fightInfo), Json::Parse(R"([
      {"TeamIndex":1,"Result":1,"FightTime":1,"HeroHp":{"1":{"101":100.0},"2":{"201":0.0}},"HurtValue":null},
      {"TeamIndex":2,"Result":0,"FightTime":2,"HeroHp":{"1":{"102":0.0},"2":{"202":1000.0}},"HurtValue":null},
      {"TeamIndex":3,"Result":1,"FightTime":3,"HeroHp":{"1":{"103":300.0},"2":{"203":0.0}},"HurtValue":null}])"));
}

TEST_F(CarriedStateTest, TheNextTeamFindsTheMapInPlaceAndARevivePaysNoBuffs) {
  SetChapter(R"("Type":15)");
  SetSquad({});
  for (const int team : {1, 2}) Enlist(100 + team).TeamIndex = team;
  StartFight();
  // Kept to compare after the change of teams: the same controller shows that the level was not
  // loaded anew.
  const Handle<SceneController> level = SceneController::Instance();
  RunLua("ArenaMgr.Instance:StartFight()");
  Judge().FightEnd(true);
  RunLua("ArenaMgr.Instance:GoToReStrart()");
  RunFrames(6);
  EXPECT_EQ(SceneController::Instance(), level);
  EXPECT_EQ(Arena().TeamIndex, 2);
  EXPECT_EQ(LeaderHero().ID, 102);

  Arena().ReiviveAllHero();
  // Outside a chapter of type 15 the full revive gives buff 56, as the test of the full revive
  // shows.
  EXPECT_FALSE(BuffMgr::HasBuff(LeaderHero(), 56));
}

}  // namespace
}  // namespace darbi::test

/*
 * Plays out the life of buffs among a hero, an ally and a monster: adding, stacking, expiry, team
 * cover and removal. A test defines a config row, adds it through the fixture's helpers or
 * BuffMgr, lets frames run and reads back stacks, attack, Hp, effects or logged errors. Timing
 * matters, since passes over the buffs come at intervals rather than on each frame, so waits are
 * chosen to fall clear of a pass. Two short tests at the end exercise shield layers and their pool
 * on their own.
 */
#include "combat/buffs/buff_scope.h"
#include "combat/buffs/shield_data.h"
#include "engine/loop/time.h"
#include "projectiles/effects/effect.h"
#include "tests/combat/buffs/buff_test.h"
#include "tests/support/allocations.h"
#include "units/control/leader.h"
#include "units/summon.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Buffs are mostly read through what they change. Unbuffed, the hero and the ally have 100 attack
// and a monster 50, so one attack buff shows as 150 or 100.
class BuffServiceTest : public BuffTest {
 protected:
  /// Raises the attack by 50.
  int GiveAttack(Handle<Battler> unit, std::string_view fields = "") {
    // `fields` can add a team type, a time or stacking to the row, while the effect values stay
    // fixed, so callers can reckon in steps of 50.
    return Give(unit, Kind::AddAttr, "3, 1, 50, 0", fields);
  }

  /// The hits of 50 that the monster takes in so many frames.
  double HitsOver(int frames) {
    // Hp is read on both sides of the run, so only hits within these frames count. A heal in
    // between would hide some of them.
    const double before = monster->Hp();
    RunFrames(frames);
    return (before - monster->Hp()) / 50;
  }
};

TEST_F(BuffServiceTest, TenacityShortensOnlyTheFirstAddOfAControlBuff) {
  // Must be set before the first add, which it shortens to 10 × (1 - 0.3) = 7 s.
  hero->Tenactity = 0.3f;
  const int id = Give(hero, {}, "", R"("Type": 4, "Time": 10, "OverlayType": 1, "OverlayLimit": 2)");
  const Buff& buff = *hero->BuffDict.At(id);
  EXPECT_FLOAT_EQ(buff.EndTime, Time::Now() + 7);
  // No frame runs between the two adds, so both ends are measured from the same Now. The second
  // add gives the full 10 s to the same buff object, which is why `buff` can still be read.
  Add(hero, id);
  EXPECT_FLOAT_EQ(buff.EndTime, Time::Now() + 10);
}

TEST_F(BuffServiceTest, IndependentStacksEndOneByOne) {
  // The third add reaches the limit of 3 and gives buff 900; the fourth, made while full, gives it
  // again. Those are the two stacks counted below.
  const int id = Give(hero, {}, "", R"("Time": 2, "OverlayType": 3, "OverlayLimit": 3, "OverlayAddBuff": [900])");
  for (int i = 0; i < 3; ++i) {
    RunSeconds(0.5f);
    Add(hero, id);
  }
  EXPECT_EQ(Stacks(hero), 2) << "at the limit, and once more there";

  // Added at 0, 0.5, 1 and 1.5: the fourth pushed the first out, so the stacks end at 2, 3 and 3.5.
  std::vector<int> stacks;
  // The quarter second moves the samples away from the ends: they fall at 1.75, 2.25, 2.75, 3.25
  // and 3.75 s, so an expiry that waits for the next pass cannot change a count.
  RunSeconds(0.25f);
  for (int i = 0; i < 5; ++i, RunSeconds(0.5f)) stacks.push_back(Stacks(hero, id));
  EXPECT_THAT(stacks, ElementsAre(3, 2, 2, 1, 0));
}

TEST_F(BuffServiceTest, TakingOneOfSeveralStacksRunsTheBuffAgain) {
  // Each run of this effect costs the monster 50 Hp, so Hp counts the runs: two adds take it from
  // 500 to 400.
  const int id = Give(monster, Kind::Count, "1, 0", R"("OverlayType": 3, "OverlayLimit": 5)");
  Add(monster, id);
  EXPECT_EQ(monster->Hp(), 400);
  // One stack goes and the remaining one is applied again, which costs the third 50.
  EXPECT_TRUE(BuffMgr::RemoveBuff(*monster, id, false));
  EXPECT_EQ(Stacks(monster, id), 1);
  EXPECT_EQ(monster->Hp(), 350);
  EXPECT_TRUE(End(monster, id));
  EXPECT_EQ(Stacks(monster, id), 0);
  EXPECT_EQ(monster->Hp(), 350) << "a release runs no apply";
}

TEST_F(BuffServiceTest, StacksSetByNumberHaveNoEndTimesToDrop) {
  const int id = Define(1, {}, "", R"("Time": 1, "OverlayType": 3, "OverlayLimit": 9)");
  // The last two arguments arrive as ContinueSection 2 and as four stacks from a single add.
  BuffMgr::AddBuff(hero, *hero, id, nullptr, 2, 4);
  EXPECT_EQ(Stacks(hero, id), 4);
  EXPECT_EQ(hero->BuffDict.At(id)->ContinueSection, 2);
  // By 1.7 s the row's Time of 1 s is over. The four stacks have no ends of their own, so none may
  // be left behind.
  RunSeconds(1.7f);
  EXPECT_EQ(Stacks(hero, id), 0);
}

TEST_F(BuffServiceTest, NothingExpiresWhileTheFightIsStopped) {
  const int id = Give(hero, {}, "", R"("Time": 0.2)");
  Arena().IsStop = true;
  // One second is five times the buff's 0.2 s, so only the stopped fight can explain that it is
  // still held.
  RunSeconds(1);
  EXPECT_EQ(Stacks(hero, id), 1);
  Arena().IsStop = false;
  RunFrames();
  EXPECT_EQ(Stacks(hero, id), 0);
}

TEST_F(BuffServiceTest, APassComesEveryTenthOfASecondAndASlowFrameMakesOnlyOne) {
  // The effect's own interval of 0.001 s is far shorter than the time between passes, so each pass
  // lands one hit and hits count passes.
  Give(monster, Kind::Count, "1, 0.001");
  // A frame of 1/60 s becomes 0.04 s at this scale, so a tenth of a second falls between the
  // second and the third frame.
  ArenaMgr::SetTimeScale(2.4f);
  RunFrames();
  // Counting starts just after a pass.
  for (int frame = 0; frame < 3 && HitsOver(1) == 0; ++frame) continue;
  EXPECT_EQ(HitsOver(2), 0) << "0.08 s";
  EXPECT_EQ(HitsOver(1), 1);
  EXPECT_EQ(HitsOver(6), 2) << "every third frame of 0.04 s";
  // A frame now lasts 1/60 × 30 = 0.5 s, room for five passes, yet one hit lands: passes that were
  // missed are not made up.
  ArenaMgr::SetTimeScale(30);
  EXPECT_EQ(HitsOver(1), 1) << "half a second";
}

TEST_F(BuffServiceTest, AScriptSetsTheTimeBetweenPasses) {
  Give(monster, Kind::Count, "1, 0.001");
  RunLua("BuffMgr.frameRate = 0.5");
  EXPECT_EQ(BuffMgr::frameRate(), 0.5f);
  // Forty frames are 0.67 s, enough to meet a pass at the new spacing. The counts below start from
  // that pass.
  for (int frame = 0; frame < 40 && HitsOver(1) == 0; ++frame) continue;
  EXPECT_EQ(HitsOver(25), 0) << "0.42 s";
  // 25 + 10 frames make 0.58 s, which crosses the half second once.
  EXPECT_EQ(HitsOver(10), 1);
}

TEST_F(BuffServiceTest, PassesOverLastingBuffsAllocateNothing) {
  // Each stretch of thirty frames holds passes.
  const auto fewestInThirtyFrames = [&] { return FewestAllocations(30, [&](int frames) { RunFrames(frames); }); };
  // The baseline comes first, so that what the frames allocate by themselves is on both sides of
  // the comparison.
  const int64_t withoutBuffs = fewestInThirtyFrames();

  for (const Handle<Battler>& unit : {hero, ally, monster}) {
    GiveAttack(unit, R"("Time": 100)");
    // Independent stacks carry end times of their own, so the passes cover that kind of buff too.
    // A Time of 100 keeps both buffs from expiring while the frames are measured.
    Give(unit, Kind::AddAttr, "3, 1, 10, 0", R"("Time": 100, "OverlayType": 3, "OverlayLimit": 3)");
  }
  const int64_t withBuffs = fewestInThirtyFrames();
  // Both buffs must still be held after the measured frames, or equal counts would prove nothing
  // about passes over them.
  EXPECT_EQ(monster->BuffDict.size(), 2u);
  EXPECT_EQ(withBuffs, withoutBuffs);
}

TEST_F(BuffServiceTest, AddTimeRules) {
  // `present` goes on row 1 and `added` on row 2, and the hero gets them in that order. A held
  // buff's BuffForbid refuses the newcomer by id under key 1, by Type under 2 and by EffectType
  // under 3. The fourth case shows that such a rule on the hero's own buff does not keep out a
  // team buff.
  const struct {
    std::string_view present, added;
    // True does not mean that row 2 is held. BuffMerge gives the first match in its place: [1,
    // 900] comes before [1, 901], so 901 is not given. BuffMerge2 gives both matches and row 2 as
    // well. A third value of 1 in BuffTypeMerge likewise keeps row 2 out. In the last case row 2
    // conflicts with its own id and is gone again, without its united buffs.
    bool answer;
    // The ids afterwards, in order: 1,900,2,901 shows that a bound buff comes before row 2 and a
    // united one after it. A conflict ends row 1 in full, so its EndAddBuff arrives and its bound
    // buff leaves with it.
    std::string_view held;
  } cases[] = {
      {R"("BuffForbid": {"1": [2]})", "", false, "1"},
      {R"("BuffForbid": {"2": [7]})", R"("Type": 7)", false, "1"},
      {R"("BuffForbid": {"3": [36]}, "TeamBuffType": 2)", R"("EffectType": 36)", false, "1"},
      {R"("BuffForbid": {"1": [2]})", R"("TeamBuffType": 2)", true, "1,2"},
      {"", R"("TeamBuffType": 9)", false, "1"},
      {"", R"("BuffMerge": [[5], [7, 901], [1, 900], [1, 901]])", true, "1,900"},
      {"", R"("BuffMerge2": [[1, 900], [1, 901]])", true, "1,900,901,2"},
      {R"("Type": 5)", R"("BuffTypeMerge": [[5, 900], [6, 901]])", true, "1,900,2"},
      {R"("Type": 5)", R"("BuffTypeMerge": [[5, 900, 1]])", true, "1,900"},
      {"", R"("BindBuffList": [900], "BuffUnite": {"1": [901], "2": [56]})", true, "1,900,2,901"},
      {R"("EndAddBuff": [900])", R"("BuffConflict": {"1": [1]})", true, "2,900"},
      {R"("Type": 5, "BindBuffList": [900])", R"("BuffConflict": {"2": [5]})", true, "2"},
      {"", R"("BuffConflict": {"1": [2]}, "BuffUnite": {"0": [900], "1": [900]})", true, "1"},
  };
  // Resets the fields that the rules work on, so that no rule of the case before stays on either
  // row.
  constexpr std::string_view kPlain = R"("Type": 0, "BuffForbid": {}, "BuffConflict": {}, "BuffMerge": [],
      "BuffMerge2": [], "BuffTypeMerge": [], "BuffUnite": {}, "BindBuffList": [], "EndAddBuff": [])";
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("{} then {}", each.present, each.added));
    for (const int id : {1, 2}) Define(id, {}, "", kPlain);
    Add(hero, Define(1, {}, "", each.present));
    EXPECT_EQ(Add(hero, Define(2, {}, "", each.added)), each.answer);
    EXPECT_EQ(BuffMgr::GetBuffStr(*hero), each.held);
    // The markers are ended along with both rows, because the next case compares the hero's whole
    // list.
    for (const int id : {1, 2, kMark, kOtherMark}) End(hero, id);
  }

  // Team type 2 covers a group of heroes, which a monster cannot give it to.
  EXPECT_FALSE(Add(monster, Define(3, {}, "", R"("TeamBuffType": 2)")));
  // Without a config row, adding, ending and asking each answer false and log an error under their
  // own name. The matcher allows for further errors from the cases above.
  EXPECT_FALSE(Add(hero, 77));
  EXPECT_FALSE(End(hero, 77));
  EXPECT_FALSE(BuffMgr::HasBuff(*hero, 77));
  EXPECT_THAT(Logged(LogType::Error),
              ::testing::IsSupersetOf({"AddBuff fail. buffId = 77", "RemoveBuff fail. buffId = 77",
                                       "HasBuff buffdata is not exist. id = 77"}));
}

TEST_F(BuffServiceTest, ABuffWithoutARowIsNamedWithTheRowThatAskedForIt) {
  // A missing row is logged twice: first by the add, with the bare id, then with the table, row
  // and field that named it.
  const int bound = Give(hero, {}, "", R"("BindBuffList": [9998])");
  const int ending = Give(hero, {}, "", R"("EndAddBuff": [9997])");
  // EndAddBuff gives its buff when the row ends, so 9997 is not asked for until here.
  End(hero, ending);
  SetRows("CountConfig", R"([{"ID": 2, "Type": 3, "Buff": [[100, 9996]]}])");
  CountMgr::Instance().OnCount(*hero, *monster, 2);
  SetRows("MonsterConfig", R"([{"MonsterID": 7, "BornBuff": [9995]}])");
  SpawnMonster(7);
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("AddBuff fail. buffId = 9998",
                          fmt::format("BuffConfig row {}: BindBuffList: BuffConfig has no row 9998", bound),
                          "AddBuff fail. buffId = 9997",
                          fmt::format("BuffConfig row {}: EndAddBuff: BuffConfig has no row 9997", ending),
                          "AddBuff fail. buffId = 9996", "CountConfig row 2: Buff: BuffConfig has no row 9996",
                          "AddBuff fail. buffId = 9995", "MonsterConfig row 7: BornBuff: BuffConfig has no row 9995"));
}

TEST_F(BuffServiceTest, AReplacedBuffEndsAndBeginsAnew) {
  const int id = GiveAttack(hero, R"("EndAddBuff": [900])");
  const int seq = hero->BuffDict.At(id)->Seq;
  Add(hero, id);
  // The first life takes its 50 back before the second gives it again, hence 150 and not 200.
  EXPECT_EQ(hero->Attack, 150);
  EXPECT_EQ(Stacks(hero), 1);
  EXPECT_FALSE(BuffMgr::GetBuffByBuffId(*hero, id, seq));
  // Seq numbers are shared by the buffs: ending the first life gives buff 900, which takes seq +
  // 1, and the new life gets seq + 2.
  EXPECT_TRUE(BuffMgr::GetBuffByBuffId(*hero, id, seq + 2));
}

TEST_F(BuffServiceTest, TeamBuffsCoverTheirMembers) {
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 3}])");
  const Handle<Battler> elite = SpawnMonster(2);
  // The attacks expected of hero, ally, monster and elite. The hero gives the buff in each case
  // without having to be covered: type 3 raises both monsters and not the hero. Parameters narrow
  // the cover, as 102 does to the ally and 3 to the elite, whose monster Type is 3.
  const std::pair<std::string_view, std::vector<double>> cases[] = {
      {R"("TeamBuffType": 2)", {150, 150, 50, 50}},
      {R"("TeamBuffType": 3)", {100, 100, 100, 100}},
      {R"("TeamBuffType": 4, "TeamBuffParams": [2])", {100, 100, 50, 50}},
      {R"("TeamBuffType": 5, "TeamBuffParams": [102])", {100, 150, 50, 50}},
      {R"("TeamBuffType": 6, "TeamBuffParams": [3])", {100, 100, 50, 100}},
      {R"("TeamBuffType": 7)", {100, 100, 50, 50}},
  };
  const auto attacks = [&] { return std::vector<double>{hero->Attack, ally->Attack, monster->Attack, elite->Attack}; };
  for (const auto& [fields, expected] : cases) {
    const int id = GiveAttack(hero, fields);
    EXPECT_EQ(attacks(), expected) << fields;
    End(hero, id);
    // A raise left behind here would also shift the numbers of the next case.
    EXPECT_THAT(attacks(), ElementsAre(100, 100, 50, 50)) << fields;
  }
}

TEST_F(BuffServiceTest, EventsAndQueriesFindAUnitsSideByItsClass) {
  SetRows("MonsterConfig", R"([{"MonsterID": 5, "Type": 5}])");
  Monster& summon = SpawnMonster(5);
  // A monster row of Type 5 must spawn as a Summon, or the checks of its side below would test an
  // ordinary monster.
  ASSERT_NE(dynamic_cast<Summon*>(&summon), nullptr);
  summon.GroupId = hero->GroupId;
  // Battler types that say otherwise do not count.
  summon.BattlerType = BattlerDefine::LittleMonster;
  monster->BattlerType = BattlerDefine::Hero;
  const std::pair<Battler*, BuffScope> cases[] = {{hero.Get(), BuffScope::HeroGroup(hero->GroupId)},
                                                  {ally.Get(), BuffScope::HeroGroup(ally->GroupId)},
                                                  {monster.Get(), BuffScope::Monsters()},
                                                  {&summon, BuffScope::HeroGroup(summon.GroupId)}};
  for (const auto& [unit, side] : cases) {
    EXPECT_TRUE(BuffScope::SideOf(*unit) == side) << unit->ID;
    EXPECT_EQ(unit->IsOfHeroesClass(), dynamic_cast<Hero*>(unit) || dynamic_cast<Summon*>(unit)) << unit->ID;
    // For units of other classes both sides are null.
    EXPECT_EQ(unit->AsSummon(), dynamic_cast<Summon*>(unit)) << unit->ID;
  }

  // A buff of the heroes' group reaches the summon, and one of the monsters does not.
  GiveAttack(hero, R"("TeamBuffType": 7, "Type": 9)");
  GiveAttack(monster, R"("TeamBuffType": 3, "Type": 9)");
  // Both buffs share the kind and Type 9, so a count of one shows that neither side sees the buff
  // of the other.
  EXPECT_EQ(BuffMgr::GetEffectBuffList(summon, Kind::AddAttr).size(), 1u);
  EXPECT_EQ(BuffMgr::GetEffectBuffList(*monster, Kind::AddAttr).size(), 1u);
  EXPECT_TRUE(BuffMgr::HasEffectBuff(summon, Kind::AddAttr));
  // Looking up one counter finds the very table that looking up all of them finds, in every place, held or not.
  for (const BuffScope& scope : {BuffScope::Own(*hero), BuffScope::Own(summon), BuffScope::HeroGroup(hero->GroupId),
                                 BuffScope::HeroGroup(99), BuffScope::Monsters(), BuffScope()}) {
    EXPECT_EQ(scope.LookCounter(false), scope.Look().byEffect);
    EXPECT_EQ(scope.LookCounter(true), scope.Look().byType);
  }
  // Hero and ally are in the summon's group, but team type 7 does not cover them, so they hold
  // nothing of Type 9.
  for (const auto& [unit, holds] : {std::pair{hero.Get(), false},
                                    {ally.Get(), false},
                                    {monster.Get(), true},
                                    {static_cast<Battler*>(&summon), true}}) {
    EXPECT_EQ(BuffMgr::HoldsBuffOfType(*unit, 9), holds) << unit->ID;
    EXPECT_EQ(BuffMgr::GetBuffListByType(*unit, 9).empty(), !holds) << unit->ID;
    EXPECT_FALSE(BuffMgr::HoldsBuffOfType(*unit, 4)) << unit->ID;
  }
}

TEST_F(BuffServiceTest, ATeamBuffFollowsThoseWhoComeAndGo) {
  const int id = GiveAttack(monster, R"("TeamBuffType": 3, "Time": 2, "BuffLayerEffect": [141, 404])");
  const Buff& buff = *Arena().MonsterBuffDict.At(id);
  Monster& newcomer = SpawnMonster();
  // The newcomer spawned after the buff was given and is still covered: 50 + 50.
  EXPECT_EQ(newcomer.Attack, 100);
  EXPECT_EQ(monster->Attack, 100);
  // One effect for each of the two monsters, although the row lists two effect ids.
  ASSERT_EQ(buff.EffectList.size(), 2u);

  monster->Suicide(false, false);
  // Death takes the unit out of the cover, with its raise and its effect, while the buff goes on
  // for the newcomer.
  EXPECT_EQ(monster->Attack, 50);
  ASSERT_EQ(buff.EffectList.size(), 1u);
  EXPECT_EQ(buff.EffectList[0]->FollowEntity, &newcomer);

  // It still ends in time when the unit that it came through is no more.
  monster->Reset();
  RunSeconds(2.2f);
  EXPECT_EQ(newcomer.Attack, 50);
}

// With nobody left on its side it cannot tick, but it still ends in time, and a newcomer does not inherit it.
TEST_F(BuffServiceTest, ATeamBuffWhoseSideIsGoneEndsInTime) {
  const int id = GiveAttack(monster, R"("TeamBuffType": 3, "Time": 2)");
  monster->Reset();
  RunSeconds(2.2f);
  EXPECT_FALSE(Arena().MonsterBuffDict.Find(id));
  // The count by effect is kept beside the table of buffs, so it has to come back to 0 as well.
  EXPECT_EQ(Arena().MonsterBuffCountDict.GetOr(static_cast<int>(Kind::AddAttr)), 0);
  // Exactly one warning, although more than two seconds of passes found nobody.
  EXPECT_THAT(Logged(LogType::Warning),
              ElementsAre(HasSubstr(fmt::format("BuffConfig {}: TeamBuffType 3: nobody of group", id))));
  EXPECT_EQ(SpawnMonster().Attack, 50);
}

TEST_F(BuffServiceTest, ADungeonsEndAlsoEndsTheTeamBuffsOfUnitsThatAreGone) {
  const double attack = hero->Attack;
  const int throughAlly = GiveAttack(ally, R"("TeamBuffType": 2, "Time": 9)");
  ally->Reset();
  // The ally is gone but the hero is still in the group, so the hero's raise has to be taken back.
  BuffMgr::OnClearTeamBuff(1);
  EXPECT_FALSE(Arena().GetHeroBuffByGroup(1).Find(throughAlly));
  EXPECT_EQ(hero->Attack, attack);

  // Even when the group has nobody left to stand in.
  const int throughHero = GiveAttack(hero, R"("TeamBuffType": 2, "Time": 9)");
  hero->Reset();
  BuffMgr::OnClearTeamBuff(1);
  EXPECT_FALSE(Arena().GetHeroBuffByGroup(1).Find(throughHero));
}

// A team buff outlives the unit that it came through, and a conflict still ends it, by id or by `Type`.
TEST_F(BuffServiceTest, AConflictEndsATeamBuffWhoseUnitIsGone) {
  const int byId = GiveAttack(monster, R"("TeamBuffType": 3)");
  const int byType = GiveAttack(monster, R"("TeamBuffType": 3, "Type": 6)");
  monster->Reset();
  RunFrames();
  Monster& newcomer = SpawnMonster();
  // 50 + 50 + 50: both team buffs outlived the monster and cover the newcomer.
  EXPECT_EQ(newcomer.Attack, 150);
  ASSERT_FALSE(Arena().MonsterBuffDict.At(byId)->Defender) << "nobody stood in for the unit before the newcomer";
  // The doubled braces are fmt's escape for single ones; only {} is filled in, with the id of the
  // first buff. The second is matched by its Type 6.
  Give(newcomer, {}, "", fmt::format(R"("TeamBuffType": 3, "BuffConflict": {{"1": [{}], "2": [6]}})", byId));
  EXPECT_FALSE(Arena().MonsterBuffDict.Find(byId));
  EXPECT_FALSE(Arena().MonsterBuffDict.Find(byType));
  EXPECT_EQ(newcomer.Attack, 50);
}

TEST_F(BuffServiceTest, ACaptainsEffectFollowsTheControlledHeroAndEndsWithTheBuff) {
  // An effect time of 99 s outlasts the test, so when the effect disappears, the buff's end is the
  // cause.
  SetRows("EffectConfig", R"([{"ID": 141, "EffectTime": 99}])");
  const int id = Give(ally, {}, "", R"("TeamBuffType": 2, "IsCamptainEffect": 1, "BuffLayerEffect": [141])");
  // This copies the list, so its handles can still be asked after the buff is gone.
  const auto effects = Arena().GetHeroBuffByGroup(1).At(id)->EffectList;
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->FollowEntity, hero);
  // The effect may take a moment to change over, so 0.2 s pass before it is looked at.
  Leader::Instance()->BindHero(HeroOf(kSecondHero));
  RunSeconds(0.2f);
  EXPECT_EQ(effects[0]->FollowEntity, ally);
  End(hero, id);
  EXPECT_FALSE(effects[0]);
}

TEST_F(BuffServiceTest, ADungeonsEndLeavesOnlyPermanentTeamBuffsWhole) {
  const int permanent = Give(hero, {}, "", R"("TeamBuffType": 2)");
  Give(hero, {}, "", R"("TeamBuffType": 2, "Time": 9)");
  const int stacked = Give(hero, {}, "", R"("TeamBuffType": 2, "Time": 9, "OverlayType": 3, "OverlayLimit": 5)");
  Add(hero, stacked);
  // The permanent buff stays, the single timed one ends, and the stacked one drops from two stacks
  // to one.
  BuffMgr::OnClearTeamBuff(1);
  EXPECT_EQ(BuffMgr::GetBuffStr(*ally), fmt::format("{},{}", permanent, stacked));
  EXPECT_FALSE(BuffMgr::HasBuff(*ally, stacked, 2));
}

TEST_F(BuffServiceTest, AGroupWithoutTeamBuffsHasNothingToEndOrRemove) {
  ASSERT_FALSE(Arena().HeroBuffDict.Find(7));
  BuffMgr::OnClearTeamBuff(7);
  EXPECT_TRUE(TakeFailures().empty());
  EXPECT_FALSE(Arena().HeroBuffDict.Find(7)) << "looking makes no table";

  const int absent = Define(4243, {}, "");
  // A buff that has a row but is not held is an ordinary false without a log entry. Only an id
  // without a row, such as 4242, is an error.
  EXPECT_FALSE(BuffMgr::RemoveBuff(*hero, absent, false));
  EXPECT_TRUE(Logged(LogType::Error).empty());
  EXPECT_FALSE(BuffMgr::RemoveBuff(*hero, 4242, false));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("RemoveBuff fail. buffId = 4242")));
}

TEST_F(BuffServiceTest, ANewLifeInheritsNoBuffs) {
  const int dieAdd = Give(monster, Kind::DieAdd, "900, 0");
  GiveAttack(monster);
  monster->Suicide(false, false);
  // Death ends the attack buff but leaves the DieAdd buff on the dead unit, so there is something
  // that a new life could inherit.
  EXPECT_EQ(BuffMgr::GetBuffStr(*monster), std::to_string(dieAdd));
  // The spawn must hand out the same object again, or its empty list would prove nothing.
  ASSERT_EQ(monster, &SpawnMonster());
  EXPECT_EQ(BuffMgr::GetBuffStr(*monster), "");
  EXPECT_FALSE(BuffMgr::HasEffectBuff(*monster, Kind::DieAdd));
}

TEST_F(BuffServiceTest, ABuffThatRemovesItselfAgainEndsOnce) {
  // The effect names its own row 1, which leads back to the same buff while it is ending.
  Define(1, Kind::AddBuffWhenHpChanged, "0, 100, 1", R"("EndAddBuff": [900])");
  Add(hero, 1);
  EXPECT_TRUE(End(hero, 1));
  // EndAddBuff gave one marker, so the end ran once. A second end would also push the count below
  // 0.
  EXPECT_EQ(Stacks(hero), 1);
  EXPECT_EQ(hero->BuffCountDict.At(45), 0);
  // A buff given back twice could be handed out twice, so two new ones must be different objects.
  EXPECT_NE(&BuffMgr::CreateBuff(), &BuffMgr::CreateBuff());
}

TEST_F(BuffServiceTest, ChainsThatNeverEndAreCut) {
  // Row 1 binds itself twice, which would double the adds at each level. One error for it shows
  // that the cut stops the whole tree.
  Add(hero, Define(1, {}, "", R"("BindBuffList": [1, 1])"));
  // A heal that gives a buff that heals.
  Define(2, Kind::AddHp, "1, 1, 0");
  Give(ally, Kind::AddBuffWhenAddHP, "99, 2, 2");
  // At 1 Hp there is room to heal, so the heal takes effect and sets off the buff that heals
  // again.
  ally->SetHp(1);
  Add(ally, 2);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("the chain is cut"), HasSubstr("the chain is cut")));
}

TEST_F(BuffServiceTest, AShortRowCostsOnlyItsHandler) {
  // Five values where the handler needs eight: the attack stays at 100, yet the buff itself is
  // held.
  const int id = Give(hero, Kind::AddAttr, "3, 3, 0, 0, 10");
  EXPECT_EQ(hero->Attack, 100);
  EXPECT_EQ(Stacks(hero, id), 1);
  EXPECT_FALSE(Add(hero, Define(1, Kind::State, "")));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("needs 8 values"), HasSubstr("BuffConfig 1:")));
}

TEST_F(BuffServiceTest, ScriptsAddQueryAndRaise) {
  // With two stacks, a trigger of 100 becomes 100 + 100 × 0.5 × 2 = 200 in the script below.
  Define(1, Kind::ExtraHurt, "8, 0.5, 3", R"("OverlayType": 1)");
  SetGlobal("hero", hero);
  SetGlobal("monster", monster);
  RunLua(R"(
    assert(BuffMgr.AddBuff(hero, hero, 1, nil, 0, 2))
    local buff = BuffMgr.GetBuffDict(1, hero)[1]
    assert(buff.Count == 2 and buff.Defender == hero and buff.ConfigData.EffectType == 16)
    assert(BuffMgr.hasEffectBuff(BuffMgr.GetBuffCountDict(1, hero), 16) and BuffMgr.GetBuffDict(9, hero) == nil)
    assert(BuffMgr.OnTriggerBuff(hero, monster, 16, 100, {ConfigDataMgr.GetConfigData("CountConfig", 1), {monster}}) == 200)
    BuffMgr.Instance:DoPickTriggerBuff(hero, 5)
    buff:Destroy()
    assert(not BuffMgr.HasBuff(hero, 1) and BuffMgr.AddBuff(hero, hero, 900) and BuffMgr.GetBuffStr(hero) == "900")
  )");
}

using ShieldLayerTest = EngineTest;

TEST_F(ShieldLayerTest, WhatItHasAbsorbedStaysSpent) {
  ShieldData layer;
  layer.ChangeShieldValue(100, 0);
  EXPECT_EQ(layer.DecShieldValue(30), 0);
  layer.ChangeShieldUp(0.5);
  // 100 × 1.5 = 150, less the 30 already absorbed.
  EXPECT_EQ(layer.CurrentShieldValue, 120);
  layer.ChangeShieldUp(-0.8);
  EXPECT_TRUE(layer.IsShieldNone());
  layer.ChangeShieldValue(50, 0);
  // Of 140 the layer takes 120 and passes 20 on. With the 30 from before, that makes the total of
  // 150.
  EXPECT_EQ(layer.DecShieldValue(140), 20);
  EXPECT_EQ(layer.TotalCostShieldValue, 150);
}

TEST_F(ShieldLayerTest, ThePoolKeepsFiftyOne) {
  ShieldDataMgr& pool = ShieldDataMgr::Instance();
  std::vector<ShieldData*> layers;
  // All 52 layers are taken before the first goes back, so they are distinct and the last one
  // freed exceeds what the pool keeps.
  for (int i = 0; i < 52; ++i) layers.push_back(&pool.Alloc(nullptr));
  for (ShieldData* layer : layers) pool.Free(*layer);
  EXPECT_EQ(pool.FreeCount(), 51u);
}

}  // namespace
}  // namespace darbi::test

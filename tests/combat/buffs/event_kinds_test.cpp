// The kinds that wait for an event of the fight.
#include "engine/math/random.h"
#include "foundation/config/records/skills.h"
#include "services/player/player.h"
#include "tests/combat/buffs/buff_test.h"
#include "units/summon.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

// Raises events by hand, without a real hit, so that a test can pick the kind and the amount. The
// count row is a member and not a table row, and the event arguments point to it and to the list
// of victims, so both must outlive the call.
class EventKindsTest : public BuffTest {
 protected:
  EventKindsTest() {
    skillHit.Type = 2;
    skillHit.BulletType = 4;
  }

  /// Tells the buffs of a skill hit of the leader on the monster, and answers the amount as they leave it.
  double Raise(Kind kind, double amount = 100) {
    const BuffEventArgs args{.countType = 2, .countData = &skillHit, .battlers = &victims, .distance = 2};
    // Both routes are run, so that one helper serves the kinds that react to an event as well as
    // those that rewrite the amount.
    BuffMgr::OnTriggerBuff(hero, monster, kind, amount, args);
    BuffMgr::OnChangeHurtBuff(hero, monster, kind, amount, args);
    return amount;
  }

  CountConfig skillHit;
  // Empty unless a test fills it. The ExtraHurt test does so because one mode depends on how many
  // units were hit.
  std::vector<Handle<Battler>> victims;
};

// The last column is the highest whole draw that still wins. For a chance of 30, a 30 there means
// that the draw may equal the chance, and a 29 that it must stay below it. An inclusive chance of
// 0 therefore still wins on a draw of 0.
TEST_F(EventKindsTest, ChancesAreStrictOrInclusiveKindByKind) {
  // Marks rows whose conditions refuse the event before a chance is drawn.
  constexpr int kNever = -1;
  const struct {
    Kind kind;
    std::string_view data;
    Handle<Battler> holder, receiver;
    int highestWinningDraw;
  } cases[] = {
      {Kind::BlockBullet, "30, 900", hero, hero, 30},
      {Kind::DodgeAddBuff, "30.9, 900, 900", monster, monster, 30},
      {Kind::UseSkillAddBuff, "0, 900", hero, monster, 0},
      {Kind::AddBuffWhenAddHP, "30, 901, 900", hero, monster, 30},
      {Kind::CritAddBuff, "30, 901, 900", hero, hero, 30},
      {Kind::NeverDie, "30, 901, 900", monster, monster, 30},
      {Kind::CountAdd, "1, -1, 30, 900", hero, monster, 29},
      {Kind::CountAdd, "2, 2, 30, 900", hero, hero, 29},
      {Kind::CountAdd, "2, 1, 30, 900", hero, hero, kNever},
      {Kind::AgainstHurt, "-1, 2, 1, 30, 900", monster, hero, 29},
      {Kind::AgainstHurt, "-2, -1, 0, 30, 900", monster, monster, 29},
      {Kind::AgainstHurt, "-2, 1, 0, 30, 900", monster, monster, kNever},
      {Kind::HitBackToWall, "2, 1, 900, 30", hero, monster, 30},
      {Kind::HitBackToWall, "2, 0, 900, 30", hero, hero, 30},
      {Kind::HitBackToWall, "-1, 1, 900, 30", hero, monster, kNever},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("kind {}: {}", static_cast<int>(each.kind), each.data));
    const int id = Give(each.holder, each.kind, each.data);
    const bool draws = each.highestWinningDraw != kNever;
    // The first draw is one above the limit and must lose, the second is the limit itself and must
    // win. With a limit of 30 these are 31 and 30.
    Random::Script({each.highestWinningDraw + 1.0, 1.0 * each.highestWinningDraw});
    Raise(each.kind);
    EXPECT_EQ(Stacks(each.receiver), 0);
    Raise(each.kind);
    EXPECT_EQ(Stacks(each.receiver), draws ? 1 : 0);
    // Both draws must be left when the row refuses the event, which proves that it was turned down
    // before the chance. The leftovers are then used up so that they do not reach later code.
    EXPECT_EQ(Random::ScriptedDrawsLeft(), draws ? 0 : 2);
    while (Random::ScriptedDrawsLeft() > 0) Random::Value();
    // Without this the buff would also answer the events of the following rows, and the marks
    // would add up.
    End(each.holder, id);
    End(each.receiver, kMark);
  }
}

// The columns of expected stacks follow the order of the attackers: hero, ally, monster, summon.
// Type 2 reaches both heroes but not the summon on their side, while type 7 given to the hero
// reaches the summon alone.
TEST_F(EventKindsTest, AHitIsHeardByTheAttackersOwnBuffsAndByThoseOfItsSideThatFitIt) {
  SetRows("MonsterConfig", R"([{"MonsterID": 5, "Type": 5}])");
  Monster& summon = SpawnMonster(5, {0, 0, 3});
  // The summon is spawned as a monster, so it has to be moved to the heroes' group to count as one
  // of their side.
  summon.GroupId = hero->GroupId;
  const Handle<Battler> attackers[] = {hero, ally, monster, summon};
  const struct {
    Handle<Battler> giver;
    std::string_view fields;
    std::vector<int> stacksByAttacker;
  } cases[] = {
      {monster, R"("TeamBuffType": 1)", {0, 0, 1, 0}},
      {monster, R"("TeamBuffType": 3)", {0, 0, 1, 0}},
      {hero, R"("TeamBuffType": 2)", {1, 1, 0, 0}},
      {hero, R"("TeamBuffType": 7)", {0, 0, 0, 1}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.fields);
    const int id = Give(each.giver, Kind::CountAdd, "2, -1, 100, 900, 1", each.fields);
    std::vector<int> stacks;
    for (const Handle<Battler>& attacker : attackers) {
      // The target is picked from the other side, so that no attacker hits its own group or
      // itself.
      Hit(attacker, attacker == monster ? hero : monster);
      stacks.push_back(Stacks(attacker));
      End(attacker, kMark);
    }
    EXPECT_EQ(stacks, each.stacksByAttacker);
    End(each.giver, id);
  }
}

// The shield of 60 swallows the first hit of 50 whole, which leaves 10. The second hit loses 10 to
// it and takes 40 hit points. Only the row that ends in 1 reacts to the first hit, so the other
// mark is one stack ahead in both rounds.
TEST_F(EventKindsTest, HarmlessHitsSetOffLess) {
  Give(monster, Kind::CountAdd, "2, -1, 100, 900");
  Give(monster, Kind::CountAdd, "2, -1, 100, 901, 1");
  Give(hero, Kind::AgainstHurt, "-2, -1, 1, 100, 900");
  Give(hero, Kind::Shield, "13, 1, 60, 0");
  for (const int wounds : {0, 1}) {
    Hit(monster, hero);
    EXPECT_EQ(Stacks(monster), wounds);
    EXPECT_EQ(Stacks(hero), wounds);
    EXPECT_EQ(Stacks(monster, kOtherMark), wounds + 1);
  }
}

// The first hit of 50 would kill a monster at 10, but it holds two NeverDie buffs and is left with
// 2 hit points. Only the second hit kills, so the leader has one stack for one kill.
TEST_F(EventKindsTest, AKillingHit) {
  Give(hero, Kind::KillAdd, "900, 1, 3");
  Give(hero, Kind::KillAdd, "901, 2, 0");
  Define(1, Kind::AddAttr, "3, 1, 1, 1", R"("TeamBuffType": 3, "OverlayType": 2, "OverlayLimit": 9)");
  Give(monster, Kind::DieAdd, "1, 1");
  Give(monster, Kind::DieAdd, "1, 2");
  const int saves[] = {Give(monster, Kind::NeverDie, "-1"), Give(monster, Kind::NeverDie, "-1")};
  monster->SetHp(10);
  Hit(hero, monster);
  EXPECT_EQ(monster->Hp(), 2);

  // Both saves have to go, since either would keep the monster alive through the next hit.
  for (const int id : saves) End(monster, id);
  Hit(hero, monster);
  EXPECT_EQ(Stacks(hero), 1);
  EXPECT_EQ(Stacks(hero, kOtherMark), 0);
  // Two DieAdd rows name buff 1 and its limit is 9, yet the monsters' team buff ends up with a
  // single stack.
  EXPECT_EQ(Arena().MonsterBuffDict.At(1)->Count, 1);
}

// The first value of each row is the mode. The states set here feed the modes: the leader misses a
// quarter of its hit points, so mode 1 with factor 2 gives 100 + 2 * 0.25 * 100 = 150.
TEST_F(EventKindsTest, EveryModeOfExtraHurt) {
  SetRows("ExpressionConfig", R"([{"ID": 1, "Type1": 4, "Opr2": 3, "Op": 2}])");
  hero->SetHp(750);
  hero->AttackDistance = 20;
  monster->SetHp(250);
  // The buff type 5 matters to mode 3: the row that lists 4 and 5 matches it and triples the
  // amount, the row that lists only 4 does not.
  Give(monster, Kind::NormalShield, "30, 1, 10, 0", R"("Type": 5)");
  victims = {monster, ally};
  const std::pair<std::string_view, double> cases[] = {
      {"1, 2", 150},
      {"15, 2", 250},
      {"2, 2", 250},
      {"3, 2, 4, 5", 300},
      {"3, 2, 4", 100},
      {"4, 30, 2", 300},
      {"4, 31, 2", 100},
      {"4, 3, 999999", 251},
      {"5, 2", 1100},
      {"6, 2", 200},
      {"7, 2", 100},
      {"8, 2, 2", 300},
      {"8, 999999, 2", 251},
      {"8, 999999, 1", 100},
      {"9, 2, 2", 100},
      {"10, 1, 2", 300},
      {"10, 2, 2", 100},
      {"11, 0, 0.6, 0.1", 100.0 * (1 + 0.6f / 2)},
      {"11, 2, 0.5, 0.75", 175},
      {"11, 1, 0.5, 0.75", 100},
      {"12, 2", 100},
      {"13, 2, 5", 500},
      {"13, 2, 1", 300},
      {"14, 1", 150},
      {"16, 2, 7, -1", 100},
      {"17, 2", 100},
      {"18, 2, -1, 0, 0, 0, 0, 0, 0", 300},
      {"18, 2, 2, 1, 2, 0.5, 2, 4, 5, 1, 2, 2, 3, 1", 300},
      {"18, 2, 1, 0, 0, 0, 0, 0, 0", 100},
      {"18, 2, 2, 0, 1, 0.8, 0, 0, 0", 100},
      {"18, 2, 2, 0, 0, 0, 1, 4, 0, 0", 100},
      {"18, 2, 2, 0, 0, 0, -1, 0, 0", 100},
      {"18, 2, 2, 0, 0, 0, 0, 1, 1, 0", 100},
      {"18, 2, 2, 0, 0, 0, 0, 0, 1, 2", 100},
      {"18, 2, 2, 0, 0, 0, 0, 0, -1", 100},
      {"99, 1, 1", 300},
      {"8, -3, 2", 0},
  };
  // Row 1 is rewritten and given again for each set of values, so the modes are tried under a
  // single buff id and do not pile up as separate buffs.
  const auto with = [&](std::string_view data, int stacks = 1, double amount = 100) {
    BuffMgr::AddBuff(hero, *hero, Define(1, Kind::ExtraHurt, data), nullptr, 0, stacks);
    return Raise(Kind::ExtraHurt, amount);
  };
  // A factor of 999999 gives 251, one more than the monster's 250 hit points, while ordinary
  // factors may go past that, as the rows with 300 and 1100 show. A sum below zero is held at 0:
  // 100 * (1 - 3) would be -200.
  for (const auto& [data, expected] : cases) EXPECT_EQ(with(data), expected) << data;
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());

  // Mode 9 left the amount alone with two victims. With one victim the same values triple it.
  victims.pop_back();
  EXPECT_EQ(with("9, 2, 2"), 300);
  // A reach of 0 must not be divided by. The mode then adds nothing.
  hero->AttackDistance = 0;
  EXPECT_EQ(with("2, 2"), 100);
  hero->SetHp(1000);
  EXPECT_EQ(with("7, 0.5"), 150);
  // Stacks multiply the extra, not the amount: 100 + 3 * 50 = 250. With 999999 one stack adds 151,
  // so two make 100 + 2 * 151 = 402.
  EXPECT_EQ(with("7, 0.5", 3), 250);
  EXPECT_EQ(with("7, 999999", 2), 402);
  // Here one stack would change 900 to 251, a drop of 649, and three such drops would end far
  // below zero. The result stays at 251.
  EXPECT_EQ(with("7, 999999", 3, 900), 251) << "stacks never take a kill back";
  // 1000.1 has no exact float form, so this quotient shows which precision is used. With 1000 both
  // would agree.
  hero->SetMaxHp(1000.1);
  hero->SetHp(750);
  EXPECT_EQ(with("1, 2"), 100 + 2 * ((1000.1 - 750) / static_cast<double>(1000.1f)) * 100) << "the maximum as a float";
}

// The row 5, 30 does not fit the skill's bullet type of 4, and the second buff, 4, 1, would. The
// amount still stays at 100 and not 101, so the second buff is not asked even when the first has
// no effect.
TEST_F(EventKindsTest, OnlyTheFirstModifierOfAKindCounts) {
  const std::tuple<Kind, std::string_view, double> cases[] = {
      {Kind::MaxHurt, "1, 60.9", 60},
      {Kind::MaxHurt, "1, 160", 100},
      {Kind::MaxHurt, "0, 160", 160},
      {Kind::MaxHurt, "0, 1", 1},
      {Kind::ChangeHurtByAtkType, "4, 30", 100 + 100.0 * (30 * 0.01f)},
      {Kind::ChangeHurtByAtkType, "5, 30", 100},
      {Kind::ChangeHurtByAtkType, "4, -150", 0},
  };
  for (const auto& [kind, data, expected] : cases) {
    const int ids[] = {Give(monster, kind, data), Give(monster, kind, "4, 1")};
    EXPECT_EQ(Raise(kind), expected) << data;
    for (const int id : ids) End(monster, id);
  }
}

// Each step adds 10 percent of 100 up to three steps, hence 100, 110, 120, 130, 130 but for float
// rounding. Gaps of half a second keep the combo going.
TEST_F(EventKindsTest, AComboGrowsUntilAPause) {
  const int percent = Give(hero, Kind::SeriousHurt, "1, 1, 10, 3, 0");
  for (const int steps : {0, 1, 2, 3, 3}) {
    EXPECT_EQ(Raise(Kind::SeriousHurt), 100 + 1000 * steps * 0.009999999776482582);
    RunSeconds(0.5f);
  }
  // Together with the half second at the end of the loop this makes 1.1 seconds without a hit,
  // enough to start over.
  RunSeconds(0.6f);
  EXPECT_EQ(Raise(Kind::SeriousHurt), 100);
  // The percent buff has to end first, because it would otherwise be the one that counts. The new
  // one adds a flat 7 for each step.
  End(hero, percent);
  Give(hero, Kind::SeriousHurt, "0, 1, 7, 3, 2");
  EXPECT_EQ(Raise(Kind::SeriousHurt), 100);
  EXPECT_EQ(Raise(Kind::SeriousHurt), 107);
}

// With nobody to share with, the amount stays whole. Later, of 160, the bearer keeps 40 and the
// sturdy monster loses 30, while the trap loses nothing.
TEST_F(EventKindsTest, SharedDamageSparesTrapsAndTheDeadAndKills) {
  Give(monster, Kind::AverageHurt, "0.25");
  EXPECT_EQ(Raise(Kind::AverageHurt), 100) << "alone";

  SetRows("MonsterConfig", R"([{"MonsterID": 6, "Type": 6}])");
  Monster& frail = SpawnMonster();
  Monster& trap = SpawnMonster(6);
  Monster& fallen = SpawnMonster();
  Monster& sturdy = SpawnMonster();
  frail.SetHp(1);
  // Setting the hit points does not run a death, so this monster is at 0 without having died. It
  // must stay that way, whereas the frail one with 1 hit point dies of its share.
  fallen.SetHp(0);
  EXPECT_EQ(Raise(Kind::AverageHurt, 160), 40);
  EXPECT_TRUE(frail.HasDied());
  EXPECT_FALSE(fallen.HasDied());
  EXPECT_EQ(trap.Hp(), 500);
  EXPECT_EQ(sturdy.Hp(), 470);
}

TEST_F(EventKindsTest, BearersTakeThreeTenths) {
  Define(1, Kind::BearHurt, "");
  Give(hero, Kind::BearHurtMask, "1, 102", R"("TeamBuffType": 2)");
  Hit(monster, hero);
  EXPECT_EQ(hero->Hp(), 1000 - 50 * 0.699999988079071);
  EXPECT_EQ(ally->Hp(), 1000 - 50 * 0.30000001192092896);
  ally->SetHp(1000);
  Hit(monster, ally);
  EXPECT_EQ(ally->Hp(), 950);

  // A fallen bearer still counts, but takes nothing.
  hero->SetHp(1000);
  ally->SetHp(0);
  Hit(monster, hero);
  EXPECT_EQ(hero->Hp(), 1000 - 50 * 0.699999988079071);
  EXPECT_EQ(ally->Hp(), 0);
  EXPECT_FALSE(ally->HasDied());
}

TEST_F(EventKindsTest, FurtherHitsAndPushDamage) {
  Give(hero, Kind::ExtraCount, "3, 0, 1, 1");
  // The count row draws nothing itself, so the scripted numbers are there for the extra hit. The
  // two hits of 50 bring the monster from 500 to 400.
  Random::Script({0, 1});
  Hit(hero, monster);
  EXPECT_EQ(monster->Hp(), 400);

  Give(hero, Kind::HitBackExtraHurt, "-1, 0.25, 9");
  Give(hero, Kind::HitBackExtraHurt, "2, 9, 1");
  Give(hero, Kind::HitBackExtraHurt, "1, 9, 1");
  Raise(Kind::HitBackExtraHurt);
  EXPECT_EQ(monster->Hp(), 250);
  // Each raise takes 150, as the fall from 400 to 250 shows. Exactly 150 therefore brings the
  // monster to 0, and that must run its death.
  monster->SetHp(150);
  Raise(Kind::HitBackExtraHurt);
  EXPECT_TRUE(monster->HasDied());
}

// The raises are 100 each and the damage is added up: two are not enough, the third gives a stack,
// and it takes another three for the next one.
TEST_F(EventKindsTest, DamageAddsUpToBuffsAndDrops) {
  Give(monster, Kind::Explode, "900, 50");
  for (const int stacks : {0, 0, 1, 1, 1, 2}) {
    Raise(Kind::Explode);
    EXPECT_EQ(Stacks(monster), stacks);
  }

  SetRows("ItemConfig", R"([{"Code": 1, "Type": 2}])");
  SetRows("DropConfig", R"([{"Id": 1, "ItemCode": 1, "MinCount": 1, "MaxCount": 1}])");
  SetRows("DropRandomConfig", R"([{"ID": 1, "Type": 1, "Random": 1, "DropConfigID": [[1, 1]]}])");
  // The comma makes the raise happen before the props are counted. The answer is the total on the
  // ground, so the expected numbers grow from call to call.
  const auto dropsAfter = [&](double amount) {
    return Raise(Kind::TakeOffPercentHpDrop, amount), Arena().Props.size();
  };
  // A step of 0 drops nothing. All the drops that follow come from the step of 100.
  Give(monster, Kind::TakeOffPercentHpDrop, "0, 0, 1");
  const int each = Give(monster, Kind::TakeOffPercentHpDrop, "0, 100, 1");
  // 250 gives two drops and leaves 50 over, which the next 50 completes to a third. Of 9000 only
  // the monster's 500 count, so five more fall.
  EXPECT_EQ(dropsAfter(250), 2u);
  EXPECT_EQ(dropsAfter(50), 3u);
  EXPECT_EQ(dropsAfter(9000), 8u) << "only the hit points that it has";
  End(monster, each);
  // The limit is a quarter of 500, that is 125: 124 is short of it, and 400 gives a single drop.
  // The buff then ends, and the two stacks of 900 from the first part of the test are gone as
  // well.
  const int once = Give(monster, Kind::TakeOffPercentHpDrop, "1, 0.25, 1, 1, 900");
  EXPECT_EQ(dropsAfter(124), 8u);
  EXPECT_EQ(dropsAfter(400), 9u);
  EXPECT_EQ(Stacks(monster, once) + Stacks(monster), 0);
}

// The end of a buff of another kind starts nothing. The end of the first watched buff finds 900 in
// place while the second is still held. After the last one has ended 901 is there too, and the
// waiting buff itself is gone.
TEST_F(EventKindsTest, ABuffWaitsForAnotherKindToComeAndGo) {
  const int waiting = Give(hero, Kind::EndBuffEffectAdd, "36, 900, 901");
  End(hero, Give(hero, {}, ""));
  const int watched[] = {Give(hero, Kind::BearHurt, ""), Give(hero, Kind::BearHurt, "")};
  End(hero, watched[0]);
  EXPECT_EQ(BuffMgr::GetBuffStr(*hero), fmt::format("{},900,{}", waiting, watched[1]));
  End(hero, watched[1]);
  EXPECT_EQ(BuffMgr::GetBuffStr(*hero), "900,901");
  EXPECT_EQ(Stacks(hero) + Stacks(hero, kOtherMark), 2);
}

// A loss of 350 holds three whole steps of 100, so three stacks. The row with a step of 0 adds
// none. The other mark is there only while the hit points are full.
TEST_F(EventKindsTest, BuffsFollowTheHitPointsLost) {
  const int stepped = Give(hero, Kind::AddBuffWhenHpChanged, "0, 100, 900");
  Give(hero, Kind::AddBuffWhenHpChanged, "1, 0, 900");
  Give(hero, Kind::AddOrEndBuffWhenHpChanged, "2, 0, 901");
  const auto after = [&](double change) {
    // The change goes through the attribute, since the buffs have to hear of it.
    hero->ChangeAttribute(hero, AttributeEnum::HP, change);
    return std::pair(Stacks(hero), Stacks(hero, kOtherMark));
  };
  EXPECT_EQ(after(-350), std::pair(3, 0));
  EXPECT_EQ(after(350), std::pair(0, 1));
  EXPECT_EQ(after(-100), std::pair(1, 0));
  // The stack that the buff gave goes with it, although the hit points are still down by 100.
  End(hero, stepped);
  EXPECT_EQ(Stacks(hero), 0);
}

// 0.1 of the 1000 hit points is 100, so both rows give three stacks for a loss of 350. The second
// round fails if the steps already paid out are still remembered after the full heal.
TEST_F(EventKindsTest, AStepLostAgainAfterAFullHealGivesItsStacksAgain) {
  for (const std::string_view data : {"0, 100, 900", "1, 0.1, 900"}) {
    SCOPED_TRACE(data);
    const int stepped = Give(hero, Kind::AddBuffWhenHpChanged, data);
    for (int round = 0; round < 2; ++round) {
      hero->ChangeAttribute(hero, AttributeEnum::HP, -350);
      EXPECT_EQ(Stacks(hero), 3);
      hero->ChangeAttribute(hero, AttributeEnum::HP, 350);
      EXPECT_EQ(Stacks(hero), 0);
    }
    End(hero, stepped);
  }
}

}  // namespace
}  // namespace darbi::test

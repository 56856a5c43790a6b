// The AI agent's tick and the answers of its vocabulary, on the units of a running fight.
#include <limits>

#include "arena/arena_mgr.h"
#include "services/game_setting.h"
#include "services/player/player.h"
#include "tests/combat/buffs/buff_test.h"
#include "tests/support/trees.h"
#include "units/ai/ai_controller.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi::test {
namespace {

// Both helpers go through the fixture's ally, so Ai() and Ctrl() belong to the same unit. A test
// that needs the monster's agent has to reach it through monster->MyCtrl.
class AgentTest : public BuffTest {
 protected:
  AiController& Ai() const { return *ally->MyCtrl->MyAiController; }
  BattlerCtrl& Ctrl() const { return *ally->MyCtrl; }
};

TEST_F(AgentTest, TheTreeTicksAfterMoreThanItsIntervalAndCooldownsRunEveryFrame) {
  // Each tick adds a stack of the mark.
  OfferTree("Marks", "AiController", TreeAction("AddBuff(900)"));
  SetRows("SkillConfig", R"([{"Id": 41, "Tpye": 2, "StartSkillCD": 10}])");
  Ctrl().Init({41}, 5, 0, 4, 0.4f);
  ASSERT_TRUE(Ai().Init(*ally, "Marks"));
  const auto cooldown = [&] { return Ctrl().SkillCdTime.GetOr(41).GetRawValue(); };

  // Any frame is longer than an interval of 0, so ten frames add ten stacks. The cooldown loses
  // the same ten frames: 10 - 10/60, about 9.83.
  ally->AiIntervalTime = 0;
  RunFrames(10);
  EXPECT_EQ(Stacks(ally), 10);
  EXPECT_NEAR(cooldown(), 10 - 10 / 60.0f, 1e-4);

  // Strictly more: the 30th frame is 0.5 seconds after the last tick, the 31st ticks.
  ally->AiIntervalTime = 0.5f;
  RunFrames(30);
  EXPECT_EQ(Stacks(ally), 10);
  // Just one tick fits here: the 31st frame ticks, and the 29 frames after it come to less than
  // half a second.
  RunFrames(30);
  EXPECT_EQ(Stacks(ally), 11);

  // Nothing runs while the fight is held.
  const float before = cooldown();
  // Each entry switches one hold on or off. The three are tried one after another, so each has to
  // stop both the tree and the cooldown by itself.
  const std::function<void(bool)> holds[] = {
      [](bool on) { Arena().IsStop = on; },
      [](bool on) { GameSetting::SetTimeScale(on ? 0 : 1); },
      [](bool on) { AiController::IsFriendAIStop() = on; },
  };
  for (const auto& hold : holds) {
    hold(true);
    // The hold outlasts the interval: 40 frames are about 0.67 seconds, so a tree that still ran
    // would add a twelfth stack.
    RunFrames(40);
    hold(false);
    // No frame runs between the release and these checks, which is why the cooldown can be
    // compared exactly.
    EXPECT_EQ(Stacks(ally), 11);
    EXPECT_EQ(cooldown(), before);
  }
  AiController::SetIsEnemyAIStop(true);
  // A single frame is enough for a tick, though only 29 unheld frames have passed since the last
  // one: time spent under a hold counts towards the interval. The ally is no enemy, so the enemy
  // stop doesn't keep it from ticking.
  RunFrames();
  AiController::SetIsEnemyAIStop(false);
  EXPECT_EQ(Stacks(ally), 12);
  EXPECT_TRUE(Arena().MonsterAIStop);

  // Without a tree the agent still counts down.
  EXPECT_FALSE(Ai().Init(*ally, ""));
  // These frames are again longer than the interval, so an unchanged count shows that the tree
  // loaded before is gone too, while the cooldown goes on falling.
  RunFrames(40);
  EXPECT_EQ(Stacks(ally), 12);
  EXPECT_LT(cooldown(), before);
}

TEST_F(AgentTest, DistancesAndTargets) {
  ally->SetPosition({3, 0, 4});
  hero->SetPosition({0, 0, 0});
  monster->SetPosition({3, 0, 10});
  // Without a target the distance is a huge number, not an error, so a tree that compares it with
  // a range finds the target out of reach.
  EXPECT_EQ(Ai().GetTarDis(), 2147483648.0f);
  EXPECT_FALSE(Ai().HasTarget() || Ai().HasAttackDis());
  EXPECT_EQ(Ai().IsTargetBlockByWall(true, true), TreeStatus::Failure);
  // The ally stands at (3, 0, 4): the hero at the origin is 5 away and the monster, straight ahead
  // on z, 6.
  EXPECT_EQ(Ai().GetBattlerShortDis(0), 5);
  EXPECT_EQ(Ai().GetBattlerShortDis(1), 6);
  // No unit answers to 2 here, and the result is then the square root of the largest float. A
  // caller has to expect this number, since nothing else marks the empty case.
  EXPECT_EQ(Ai().GetBattlerShortDis(2), 1.8446743e19f);
  EXPECT_EQ(Ai().GetBattlerShortDis(2), std::sqrt(std::numeric_limits<float>::max()));
  // To the marker, with its height: sqrt(9 + 144 + 16).
  Leader::Instance()->Object().SetPosition({0, 12, 0});
  EXPECT_EQ(Ai().HaveDisToCaptain(), 13);

  Ctrl().Target = monster;
  EXPECT_EQ(Ai().GetTarDis(), 6);
  EXPECT_TRUE(Ai().HasTarget());
  // The reach has to be strictly greater than the distance: 6 doesn't reach a target 6 away, 6.01
  // does.
  ally->AttackDistance = 6;
  EXPECT_FALSE(Ai().HasAttackDis());
  ally->AttackDistance = 6.01f;
  EXPECT_TRUE(Ai().HasAttackDis());
  EXPECT_EQ(Ai().IsTargetBlockByWall(false, false), TreeStatus::Failure);
  EXPECT_EQ(Ai().IsTargetBlockByWall(false, true), TreeStatus::Failure);

  // A friend searches monsters that no wall hides; the taunter comes first.
  Ctrl().Target = nullptr;
  // Success means only that the search was made. The monster is 6 away and the range ends at 5, so
  // no target is set; a tree has to ask HasTarget afterwards.
  EXPECT_EQ(Ai().SearchTarget(3, 5), TreeStatus::Success);
  EXPECT_FALSE(Ctrl().Target);
  Ai().SearchTarget(3, 7);
  EXPECT_EQ(Ctrl().Target, monster);
  // 22 away is well within 30, so it is the wall that rules the monster out. The search also drops
  // the target that the one before it had found.
  monster->SetPosition({25, 0, 4});
  Ai().SearchTarget(3, 30);
  EXPECT_FALSE(Ctrl().Target);
  ally->TauntBattler = monster;
  // A range of 0 and the wall would both exclude the monster, yet the taunter is taken without
  // regard to either.
  Ai().SearchTarget(0, 0);
  EXPECT_EQ(Ctrl().Target, monster);
  // The positions are the same in both calls and only the flags differ: this wall blocks when the
  // second flag is set, and not when only the first is.
  EXPECT_EQ(Ai().IsTargetBlockByWall(false, true), TreeStatus::Success);
  EXPECT_EQ(Ai().IsTargetBlockByWall(true, false), TreeStatus::Failure);
  ally->TauntBattler = nullptr;

  monster->SetHp(0);
  monster->MyCtrl->Die(true);
  // Nobody cleared Ctrl().Target; that the monster is dead is enough for HasTarget to deny it.
  EXPECT_FALSE(Ai().HasTarget());
}

TEST_F(AgentTest, SkillsByIndexAndTheTeamsHitPoints) {
  SetRows("SkillConfig", R"([{"Id": 51, "Tpye": 2, "StartSkillCD": 3}, {"Id": 52, "Tpye": 2}])");
  Ctrl().Init({51, 52}, 5, 0, 4, 0.4f);
  EXPECT_TRUE(Ai().IsSkillCDByIndex(1));
  EXPECT_FALSE(Ai().IsSkillCDByIndex(2));
  EXPECT_TRUE(Ai().HasAIRuning());
  // Being unable to use skills leaves the agent running; being unable to move stops it.
  Ctrl().roleStateCtrl->SetState(RoleStateEnum::ForbidSkill);
  EXPECT_TRUE(Ai().HasAIRuning());
  Ctrl().roleStateCtrl->SetState(RoleStateEnum::ForbidMove);
  EXPECT_FALSE(Ai().HasAIRuning());
  Ctrl().roleStateCtrl->ClearState();

  // 1000 hit points each: one at 40 percent, the other full; together 70 percent.
  ally->SetHp(400);
  // Mode 1 asks for at least the percentage and mode 2 for less than it, so 40 against 40 is true
  // in mode 1 and false in mode 2. Scope 1 is met by any one member, scope 2 by the sum: (400 +
  // 1000) / 2000 is 70 percent. A mode or scope of 3 is answered false.
  const struct {
    float percent;
    int mode, scope;
    bool answer;
  } cases[] = {
      {40, 1, 1, true}, {100, 1, 1, true}, {100.5f, 1, 1, false}, {40, 2, 1, false}, {40.5f, 2, 1, true},
      {70, 1, 2, true}, {70, 2, 2, false}, {70.5f, 2, 2, true},   {10, 3, 1, false}, {10, 1, 3, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Ai().CheckTeamHP(each.percent, each.mode, each.scope), each.answer)
        << each.percent << " " << each.mode << " " << each.scope;
  }
  EXPECT_EQ(Ai().CheckSelfHP(), 40);
}

TEST_F(AgentTest, AMonstersTreeThatAsksForEnergyIsAnsweredNoneAndToldOnce) {
  // Energy belongs to the group in the player's data, not to the unit, so the entry is made under
  // the ally's GroupId.
  Player::Inst().Data.GroupEnergyData.GetOrAdd(ally->GroupId).currentEnergy = 30.0f;
  EXPECT_EQ(Ai().CurrentEnergy(), 30);
  AiController& monsters = *monster->MyCtrl->MyAiController;
  EXPECT_EQ(monsters.CurrentEnergy(), 0);
  // The second question gets the same 0 but must not log again, or a tree asking on every tick
  // would fill the log.
  EXPECT_EQ(monsters.CurrentEnergy(), 0);
  EXPECT_THAT(Logged(LogType::Error),
              ::testing::ElementsAre(
                  fmt::format("MonsterConfig row {}: its tree asks CurrentEnergy, and group 254 has no energy; "
                              "the answer is 0",
                              monster->ID)));
}

TEST_F(AgentTest, AFollowerStandsWhileItIsAboutAsFarFromTheLeaderAsItsSeat) {
  monster->Object().SetActive(false);
  const Vec3 leader = Leader::Instance()->Position();
  ally->OffsetPos = {-2, 0, 0};
  // The seat is 2 from the leader, 4 when squared. The squares of the cases are 4, 4.09, 3.61 and
  // 4.2: an excess of 0.09 is let pass, while 0.39 too near or 0.2 too far makes it walk. Only the
  // distance counts, not the direction: the seat lies along x and the ally is put along z.
  const struct {
    float away;
    bool walks;
  } cases[] = {{2, false}, {std::sqrt(4.09f), false}, {1.9f, true}, {std::sqrt(4.2f), true}};
  for (const auto& each : cases) {
    ally->SetPosition(leader + Vec3(0, 0, each.away));
    Ai().MoveToCaptain();
    EXPECT_EQ(Ctrl().MyNavAgent->HasPath(), each.walks) << each.away;
    EXPECT_EQ(Ctrl().HasState(RoleStateEnum::Run), each.walks) << each.away;
    // Without this the path and the Run state of a walking case would carry over into the next
    // one.
    Ai().StopMoveToPos();
  }
}

TEST_F(AgentTest, AUnitThatIgnoresTheGroundGlidesUntilTheNextTick) {
  RunSeconds(1);
  BattlerCtrl& ctrl = *monster->MyCtrl;
  AiController& ai = *ctrl.MyAiController;
  monster->SetMyMoveType(Battler::MoveType::IgnoreTerrain);
  monster->AiIntervalTime = 0.1f;
  monster->SetPosition({0, 0, 10});
  ctrl.Target = hero;
  const Vec3 start = monster->Position();
  // One call glides for the interval and a frame more, because the next tick comes only after
  // strictly more than the interval; otherwise the unit would halt just before it.
  const float seconds = Time::Delta() + 0.1f;
  const double step =
      seconds * monster->GetAttribute(AttributeEnum::MOVESPD_PCT) * monster->GetAttribute(AttributeEnum::MOVESPD_VAL);
  ai.MoveToTarget();
  EXPECT_TRUE(ctrl.HasState(RoleStateEnum::Run));
  // This is far longer than the glide, so the exact position below also shows that the unit stops
  // by itself once the step is used up.
  RunSeconds(0.5f);
  EXPECT_EQ(monster->Position(), Math::MoveTowards(start, hero->Position(), static_cast<float>(step)));

  // Without speed there is no glide, and no division by it.
  monster->SetMoveSpdVal(0);
  const Vec3 still = monster->Position();
  ai.MoveToCaptain();
  ai.MoveToPos(0, 0, 0, 0, 90, 2, 3);
  RunSeconds(0.5f);
  EXPECT_EQ(monster->Position(), still);
}

// Only one that can move glides to its seat; any other has its agent on exactly when it can move.
TEST_F(AgentTest, AFollowerThatIgnoresTheGroundAndCannotMoveHasItsAgentOff) {
  monster->Object().SetActive(false);
  ally->SetMyMoveType(Battler::MoveType::IgnoreTerrain);
  ally->SetPosition(Leader::Instance()->Position() + Vec3(0, 0, 6));
  // Switched on by hand, so that finding it off below is the work of MoveToCaptain.
  Ctrl().MyNavAgent->SetEnabled(true);
  Ctrl().roleStateCtrl->SetState(RoleStateEnum::ForbidMove);
  Ai().MoveToCaptain();
  EXPECT_FALSE(Ctrl().MyNavAgent->IsEnabled());
  EXPECT_FALSE(Ctrl().HasState(RoleStateEnum::Run));

  Ctrl().roleStateCtrl->ClearState();
  Ai().MoveToCaptain();
  EXPECT_FALSE(Ctrl().MyNavAgent->IsEnabled()) << "a glide needs no agent";
  EXPECT_TRUE(Ctrl().HasState(RoleStateEnum::Run));
}

}  // namespace
}  // namespace darbi::test

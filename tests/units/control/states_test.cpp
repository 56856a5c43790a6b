// What a unit's states allow and what entering and leaving them does; how states become animations.
#include "engine/media/animation/animator.h"
#include "tests/combat/buffs/buff_test.h"
#include "units/control/anim_map_ctrl.h"
#include "units/control/animation_state_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi::test {
namespace {

using enum RoleStateEnum;
using ::testing::Contains;
using ::testing::HasSubstr;

class StatesTest : public BuffTest {
 protected:
  StateMgr& States() const { return *ally->MyCtrl->roleStateCtrl; }
  NavMeshAgent& Agent() const { return *ally->MyCtrl->MyNavAgent; }
  Animator& Model() const { return *ally->MyCtrl->MyAnimator; }
};

TEST_F(StatesTest, OverlappingHoldersShareOneMovementBlock) {
  States().SetState(ForbidMove);
  States().SetState(ForbidMove);
  EXPECT_TRUE(Agent().IsStopped());
  States().SetState(RoleStateEnum::Run);
  EXPECT_TRUE(States().IsIdle());

  // The first to end lifts the block, though the state is still counted and the agent stays stopped.
  States().RemoveState(ForbidMove);
  EXPECT_FALSE(States().CanMove());
  EXPECT_TRUE(States().HasState(ForbidMove));
  EXPECT_TRUE(Agent().IsStopped());
  States().SetState(RoleStateEnum::Run);
  EXPECT_TRUE(States().IsMove());
  States().RemoveState(ForbidMove);
  EXPECT_TRUE(States().CanMove());
  EXPECT_FALSE(Agent().IsStopped());

  States().SetState(Vertigo);
  States().SetState(RoleStateEnum::Run);
  EXPECT_TRUE(States().IsIdle());
  States().RemoveState(Vertigo);

  States().SetState(Damage);
  EXPECT_FALSE(States().CanMove() || States().CanTurn());
  EXPECT_TRUE(States().IsForbidMove());
  EXPECT_TRUE(States().HasState(ForbidTurn));
  States().RemoveState(Damage);
  EXPECT_TRUE(States().CanMove() && States().CanTurn());
}

TEST_F(StatesTest, GivingBackACountedStateThatIsNotHeldChangesNothing) {
  States().SetState(Vertigo);
  States().RemoveState(ForbidMove);
  EXPECT_THAT(Logged(LogType::Error), Contains(HasSubstr("Buff 数据异常 请联系技术ForbidMove")));
  States().SetState(RoleStateEnum::Run);
  EXPECT_TRUE(States().IsIdle());
  EXPECT_TRUE(States().HasState(Vertigo));

  // Another of the blocking states, not held, lifts no block either.
  States().RemoveState(Frozen);
  States().SetState(RoleStateEnum::Run);
  EXPECT_TRUE(States().IsIdle());

  // Nor does it stop a run that was allowed.
  States().RemoveState(Vertigo);
  States().SetState(RoleStateEnum::Run);
  States().RemoveState(ForbidMove);
  EXPECT_TRUE(States().IsMove());
}

TEST_F(StatesTest, StatesWithoutATestLogAndCountAsHeld) {
  for (const RoleStateEnum state : {None, SkillBegin, Fighting, Die, HitBack, Born, static_cast<RoleStateEnum>(40)}) {
    EXPECT_TRUE(States().HasState(state));
  }
  EXPECT_THAT(Logged(LogType::Error), Contains(HasSubstr("   缺失的状态判断请联系技术  _roleState=Born")));
  EXPECT_THAT(Logged(LogType::Error), Contains(HasSubstr("   缺失的状态判断请联系技术  _roleState=40")));
  EXPECT_FALSE(States().HasState(Vertigo));
  EXPECT_FALSE(States().IsDie());

  const RoleStateEnum debuffs[] = {ForbidTurn, ForbidMove, ForbidSkill, HitBack, Vertigo, Taunt, Frozen, ReduceSpd};
  for (int value = -1; value <= 24; ++value) {
    const auto state = static_cast<RoleStateEnum>(value);
    EXPECT_EQ(RoleStateCtrl::IsDeState(state), std::ranges::count(debuffs, state) == 1) << value;
  }
}

TEST_F(StatesTest, TheDeadCountNothing) {
  States().SetState(Die);
  EXPECT_TRUE(States().IsDie());
  States().SetState(Vertigo);
  States().SetState(Frozen);
  EXPECT_FALSE(States().HasState(Vertigo) || States().HasState(Frozen));
  EXPECT_EQ(Model().Speed(), 1);

  States().RemoveState(Die);
  EXPECT_FALSE(States().IsDie());
  States().SetState(Frozen);
  EXPECT_EQ(Model().Speed(), 0);
  // Clearing runs no handler, so the model stays still until something sets its speed.
  States().ClearState();
  EXPECT_FALSE(States().HasState(Frozen));
  EXPECT_EQ(Model().Speed(), 0);
  States().SetState(Frozen);
  States().RemoveState(Frozen);
  EXPECT_EQ(Model().Speed(), 1);
}

TEST_F(StatesTest, ATurnBlockAndAHiddenModel) {
  States().SetState(ForbidTurn);
  EXPECT_EQ(Agent().AngularSpeed, 0);
  States().RemoveState(ForbidTurn);
  EXPECT_EQ(Agent().AngularSpeed, ally->TurnSpeed);

  States().SetState(HideModel);
  EXPECT_TRUE(ally->MyCtrl->IsHideModel());
  ally->SetPosition({8, 0, 8});
  States().RemoveState(HideModel);
  RunFrames(3);
  const Vec3 leader = Leader::Instance()->CurHero->Position();
  EXPECT_FLOAT_EQ(ally->Position().x, leader.x);
  EXPECT_FLOAT_EQ(ally->Position().z, leader.z);
}

TEST_F(StatesTest, AnimationsFollowStatesWithoutRestartsOrFlicker) {
  AnimationStateCtrl mapper(*ally);
  const auto mark = [this] { Model().Play("Mark"); };

  // A new mapper shows `Idle` already, and its last play is long ago.
  mark();
  mapper.CrossFade(Idle);
  EXPECT_EQ(Model().CurrentState(), "Mark");
  mapper.Play(Idle);
  EXPECT_EQ(Model().CurrentState(), "Idle");

  // Within 0.2 seconds of a play, a cross-fade plays at once.
  mapper.CrossFade(Vertigo);
  EXPECT_EQ(Model().CurrentState(), "Stun");
  EXPECT_EQ(Model().FadeWeight(), 1);
  RunSeconds(0.3f);
  mapper.CrossFade(Damage);
  EXPECT_EQ(Model().CurrentState(), "Damage");
  EXPECT_LT(Model().FadeWeight(), 1);
  RunSeconds(0.3f);
  mark();
  mapper.CrossFade(Damage);
  EXPECT_EQ(Model().CurrentState(), "Mark");

  // A state without a name plays nothing; `ForbidMove` has the empty name.
  mapper.Play(SkillRunning);
  EXPECT_EQ(Model().CurrentState(), "Mark");
  mapper.Play(ForbidMove);
  EXPECT_EQ(Model().CurrentState(), "");
}

TEST_F(StatesTest, TheRunAnimationGoesBySpeed) {
  AnimationStateCtrl mapper(*ally);
  const struct {
    std::vector<float> thresholds;
    float speed;
    std::string_view shown;
  } cases[] = {
      {{3, 6}, 2.9f, "Walk"}, {{3, 6}, 3, "Run"}, {{3, 6}, 5.9f, "Run"},  {{3, 6}, 6, "Fast"},
      {{4}, 3.9f, "Run"},     {{4}, 4, "Fast"},   {{1, 2, 3}, 9, "Fast"}, {{}, 9, "Fast"},
  };
  for (const auto& each : cases) {
    ally->SetMoveSpdVal(each.speed);
    mapper.SetRunAnimBySpeed(each.thresholds);
    mapper.Play(RoleStateEnum::Run);
    EXPECT_EQ(Model().CurrentState(), each.shown) << each.speed;
  }

  // A name change while running shows at once, even when the name stays.
  Model().Play("Mark");
  mapper.SetAnimationName(RoleStateEnum::Run, "Fast");
  EXPECT_EQ(Model().CurrentState(), "Fast");
}

TEST_F(StatesTest, ABakedAnimationOfNoneChangesNothing) {
  ally->AnimName = "Idle";
  ally->AnimTime = 0.5f;
  AnimMapCtrl::Inst().Play(*ally, "None");
  EXPECT_EQ(ally->AnimName, "Idle");
  EXPECT_EQ(ally->AnimTime, 0.5f);
}

}  // namespace
}  // namespace darbi::test

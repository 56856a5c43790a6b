#include "tests/ui/fight/display_test.h"
#include "ui/fight/fight_arrow_ctrl.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/state_mgr.h"

namespace darbi::test {
namespace {

class FightStick : public DisplayTest {
 protected:
  /// A free spot of the screen.
  const Vec2 kDown{300, 600};
  /// How far the knob can go.
  static constexpr float kTravel = 65;

  FightStick() {
    SetRows("SkillConfig", R"([{"Id": 11, "Tpye": 2}])");
    StartFight();
  }

  static JoyStickCtrl& Stick() { return *JoyStickCtrl::Instance(); }

  void Press(Vec2 position, int finger = 0) {
    Input::InjectTouchDown(position, finger);
    RunFrames();
  }
  void Drag(Vec2 position, int finger = 0) {
    Input::InjectTouchMove(position, finger);
    RunFrames();
  }
  void Lift(int finger = 0) {
    Input::InjectTouchUp(kDown, finger);
    RunFrames(2);
  }
};

TEST_F(FightStick, MovesTheLeaderAndGoesBackToRest) {
  const Vec2 rest = View().m_n36->Position();
  Press(kDown);
  EXPECT_EQ(View().m_n36->Position(), Vec2(300, 734));
  for (const auto& [offset, angle] : {std::pair{Vec2(0, -1), 180.0f}, {{-9, 0}, 270}, {{-9, 9}, 315}, {{195, 0}, 90}}) {
    Drag(kDown + offset);
    EXPECT_NEAR(Stick().Angle(), angle, 1e-3);
  }
  EXPECT_EQ(Stick().PointPosition(), Vec2(1, 0));
  EXPECT_EQ(View().m_n36->m_Knob->X(), View().m_n36->m_Background->X() + kTravel);
  const Hero& follower = HeroOf(kSecondHero);
  EXPECT_EQ(follower.OffsetPos, follower.OrigOffsetPos * 0.6f);

  const float startX = LeaderHero().Position().x;
  RunSeconds(1);
  EXPECT_GT(std::abs(LeaderHero().Position().x - startX), 4);
  EXPECT_GT(Stick().TouchDurTime(), 1);

  Lift();
  EXPECT_FALSE(Stick().IsMoving());
  EXPECT_EQ(Stick().Angle(), 0);
  EXPECT_EQ(View().m_n36->Position(), rest);
  EXPECT_EQ(follower.OffsetPos, follower.OrigOffsetPos);
}

TEST_F(FightStick, LeavesTouchesOnControlsAloneAndKeepsItsFinger) {
  Display().AddSkillItem(11, LeaderHero());
  const Vec2 skill = FingerAt(MiddleOf(*Display().SkillButton(11)));
  const Vec2 autoSwitch = FingerAt(MiddleOf(*View().m_n48));
  const auto takes = [this](Vec2 position) {
    Press(position);
    const bool isTaken = Stick().IsMoving();
    Input::InjectTouchCancel();
    RunFrames(2);
    return isTaken;
  };
  EXPECT_FALSE(takes(skill));
  EXPECT_FALSE(takes(autoSwitch));
  Input::InjectKey(KeyCode::W, true);
  EXPECT_TRUE(takes(autoSwitch));
  Input::InjectKey(KeyCode::W, false);

  Press(kDown, 4);
  Press(kDown + Vec2(0, 99), 5);
  Lift(5);
  EXPECT_EQ(Stick().PointPosition(), Vec2());
  Drag(skill, 4);
  EXPECT_TRUE(Stick().IsMoving());
}

TEST_F(FightStick, IsReleasedAfterAStopInWhichTheFingerLifted) {
  Press(kDown);
  Arena().IsStop = true;
  Lift();
  EXPECT_TRUE(Stick().IsMoving());
  Arena().IsStop = false;
  RunFrames();
  EXPECT_FALSE(Stick().IsMoving());
}

TEST_F(FightStick, AHeroThatMustRunGoesRightOrTowardsTheLastTouch) {
  LeaderHero().MyCtrl->roleStateCtrl->SetState(RoleStateEnum::AlwaysMove);
  RunFrames();
  EXPECT_EQ(Stick().Angle(), 90);

  Press({375, 900});
  Lift();
  EXPECT_TRUE(Stick().IsMoving());
  EXPECT_EQ(Stick().PointPosition(), Vec2(0, 1));
}

using FightArrows = DisplayTest;

TEST_F(FightArrows, TheBossArrowSitsAtTheBorderOnTheBossSide) {
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
  SetRows("CommonTextConfig", R"([{"CommonTextID": 1023, "Text": "m"}])");
  StartFight();
  const FUI_ArrowGuide& arrow = *View().m_bossArrow;
  Monster& boss = SpawnMonster(2, {0, 0, 3});
  RunFrames();
  EXPECT_FALSE(arrow.IsVisible());

  boss.SetPosition({37.9f, 0, 0});
  RunFrames();
  EXPECT_TRUE(arrow.IsVisible());
  EXPECT_EQ(arrow.m_n1->Text(), "37m");
  EXPECT_EQ(arrow.X(), 660);
  EXPECT_NEAR(arrow.Rotation, -90, 0.1);
  EXPECT_EQ(arrow.m_n1->Rotation, -arrow.Rotation);

  // Behind the camera.
  boss.SetPosition({-10, 0, -38});
  RunFrames();
  EXPECT_TRUE(arrow.IsVisible());
  EXPECT_EQ(arrow.Position(), Vec2(90, 1094));
}

TEST_F(FightArrows, TheMonsterArrowShowsWhileAFewAreLeftAndNoneIsInView) {
  StartFight();
  const auto showsWith = [this](int count, Vec3 position) {
    for (int i = 0; i < count; ++i) SpawnMonster(kMonster, position);
    RunFrames();
    return View().m_MonsterArrow->IsVisible();
  };
  EXPECT_TRUE(showsWith(10, {30, 0, 20}));
  EXPECT_FALSE(showsWith(1, {30, 0, 20}));
  Arena().ArrowMonsters.resize(1);
  EXPECT_FALSE(showsWith(1, {0, 0, 3}));
}

}  // namespace
}  // namespace darbi::test

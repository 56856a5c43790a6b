/*
 * Plays touches and keys into a running fight to check the joystick, and places monsters and drops
 * in the world to check the guide arrows at the border of the screen. Both kinds of test change
 * the input or a position, run frames so that the controllers take it in, and then read the
 * stick's state or the arrow widgets. World positions are chosen by whether the main camera sees
 * them.
 */
#include "arena/spawning/spawn_mgr.h"
#include "engine/media/render/camera.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/props/prop.h"
#include "tests/ui/fight/display_test.h"
#include "ui/fight/fight_arrow_ctrl.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/control/state_mgr.h"

namespace darbi::test {
namespace {

// The fight is already running when a test body starts. The touch helpers run frames themselves,
// so the stick can be read straight after them.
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
  // The finger goes up at the starting spot, wherever it was dragged to; the tests need only the
  // release.
  void Lift(int finger = 0) {
    Input::InjectTouchUp(kDown, finger);
    RunFrames(2);
  }
};

TEST_F(FightStick, MovesTheLeaderAndGoesBackToRest) {
  const Vec2 rest = View().m_n36->Position();
  Press(kDown);
  // The stick comes to the finger: its x is that of the touch, and its y lies 134 below it.
  EXPECT_EQ(View().m_n36->Position(), Vec2(300, 734));
  // Angles start at 0 for straight down and grow by way of right (90) and up (180) to left (270),
  // so down-left is 315. The last offset, 195, is three times the knob's travel: the knob stops at
  // 65 and the direction has length 1.
  for (const auto& [offset, angle] : {std::pair{Vec2(0, -1), 180.0f}, {{-9, 0}, 270}, {{-9, 9}, 315}, {{195, 0}, 90}}) {
    Drag(kDown + offset);
    EXPECT_NEAR(Stick().Angle(), angle, 1e-3);
  }
  EXPECT_EQ(Stick().PointPosition(), Vec2(1, 0));
  EXPECT_EQ(View().m_n36->m_Knob->X(), View().m_n36->m_Background->X() + kTravel);
  const Hero& follower = HeroOf(kSecondHero);
  // The followers close up to 0.6 of their distance while the leader moves, and get the full
  // distance back on release.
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
    // Each try ends with a cancelled touch and two frames, so the next one starts with the stick
    // at rest.
    Press(position);
    const bool isTaken = Stick().IsMoving();
    Input::InjectTouchCancel();
    RunFrames(2);
    return isTaken;
  };
  EXPECT_FALSE(takes(skill));
  EXPECT_FALSE(takes(autoSwitch));
  // With W held down, the same spot on the switch is taken by the stick.
  Input::InjectKey(KeyCode::W, true);
  EXPECT_TRUE(takes(autoSwitch));
  Input::InjectKey(KeyCode::W, false);

  // Finger 4 holds the stick. Neither the press nor the lift of finger 5 may steer or release it,
  // so the direction stays zero.
  Press(kDown, 4);
  Press(kDown + Vec2(0, 99), 5);
  Lift(5);
  EXPECT_EQ(Stick().PointPosition(), Vec2());
  // Controls matter only where a touch begins. A finger that already holds the stick keeps it when
  // dragged over a skill button.
  Drag(skill, 4);
  EXPECT_TRUE(Stick().IsMoving());
}

TEST_F(FightStick, IsReleasedAfterAStopInWhichTheFingerLifted) {
  Press(kDown);
  Arena().IsStop = true;
  // The stick does not follow input during the stop, so it still counts as moving. The first
  // frames after the stop must notice that the finger has gone.
  Lift();
  EXPECT_TRUE(Stick().IsMoving());
  Arena().IsStop = false;
  RunFrames();
  EXPECT_FALSE(Stick().IsMoving());
}

TEST_F(FightStick, AHeroThatMustRunGoesRightOrTowardsTheLastTouch) {
  LeaderHero().MyCtrl->roleStateCtrl->SetState(RoleStateEnum::AlwaysMove);
  RunFrames();
  // Without a touch so far, the forced run goes right.
  EXPECT_EQ(Stick().Angle(), 90);

  // Straight below the leader on the screen, so the run turns to (0, 1) and keeps that direction
  // after the finger has lifted.
  Press({375, 900});
  Lift();
  EXPECT_TRUE(Stick().IsMoving());
  EXPECT_EQ(Stick().PointPosition(), Vec2(0, 1));
}

class FightArrows : public DisplayTest {
 protected:
  /// A point on the ground that the camera sees at that horizontal fraction of the screen.
  static Vec3 AtViewportX(float x, float z) {
    const Camera& camera = *Camera::Main();
    // Walks right from x = 0 in steps of 0.01 until the fraction is reached, so the result lies at
    // most one step past it. A fraction left of the starting point returns x = 0 unchanged.
    Vec3 point{0, 0, z};
    while (camera.WorldToViewport(point).x < x) point.x += 0.01f;
    return point;
  }

  static Prop& Drop(int code, Vec3 position) {
    Prop& prop = *SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(code));
    prop.Object().SetPosition(position);
    return prop;
  }
};

TEST_F(FightArrows, TheBossArrowSitsAtTheBorderOnTheBossSide) {
  SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
  SetRows("CommonTextConfig", R"([{"CommonTextID": 1023, "Text": "m"}])");
  StartFight();
  const FUI_ArrowGuide& arrow = *View().m_bossArrow;
  // In front of the camera and in view, where the boss needs no arrow.
  Monster& boss = SpawnMonster(2, {0, 0, 3});
  RunFrames();
  EXPECT_FALSE(arrow.IsVisible());

  // Far to the right, so the arrow sits at the right border and points there. The distance 37.9 is
  // cut to 37, and the text is turned back by the arrow's angle to stay upright.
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
  // The boss is to the left, and the arrow must be at the left border, 90, even though a point
  // behind the camera would project to the wrong side.
  EXPECT_EQ(arrow.Position(), Vec2(90, 1094));
}

TEST_F(FightArrows, TheMonsterArrowShowsWhileAFewAreLeftAndNoneIsInView) {
  StartFight();
  // Monsters add up over the calls: the first makes ten, which still get an arrow, and the second
  // an eleventh, which ends it.
  const auto showsWith = [this](int count, Vec3 position) {
    for (int i = 0; i < count; ++i) SpawnMonster(kMonster, position);
    RunFrames();
    return View().m_MonsterArrow->IsVisible();
  };
  EXPECT_TRUE(showsWith(10, {30, 0, 20}));
  EXPECT_FALSE(showsWith(1, {30, 0, 20}));
  // Cuts the list to one monster, so that the next call makes two and the count no longer hides
  // the arrow. One of the two in view is enough to do so.
  Arena().ArrowMonsters.resize(1);
  EXPECT_FALSE(showsWith(1, {0, 0, 3}));
}

TEST_F(FightArrows, AnItemInViewHasOnlyItsIconWhileAMonsterAtTheRightEdgeIsNotInView) {
  SetHero(103);
  SetRows("ItemConfig", R"([{"Code": 31, "Type": 3, "Function": [103]}, {"Code": 32, "Type": 13, "Function": [1]}])");
  SetRows("DropConfig", R"([{"Id": 31, "ItemCode": 31}, {"Id": 32, "ItemCode": 32}])");
  StartFight();
  // Close to the right edge, where the two rules differ: a drop counts as in view there, a monster
  // does not. The assertion makes sure that the search did not overshoot.
  const Vec3 edge = AtViewportX(0.95f, 12);
  ASSERT_LT(Camera::Main()->WorldToViewport(edge).x, 0.96f);

  Drop(31, edge);
  SpawnMonster(kMonster, edge);
  RunFrames();
  const FUI_ArrowGuide& hero = *View().m_heroArrow;
  EXPECT_TRUE(hero.IsVisible());
  EXPECT_FALSE(hero.m_n0->IsVisible());
  EXPECT_FALSE(hero.m_n1->IsVisible());
  EXPECT_TRUE(hero.m_add->IsVisible());
  EXPECT_EQ(hero.Rotation, 0);
  EXPECT_TRUE(View().m_MonsterArrow->IsVisible());

  // A box off the screen has the whole arrow, and in view only the arrow's place.
  Prop& box = Drop(32, {37.9f, 0, 0});
  RunFrames();
  const FUI_ArrowGuide& prop = *View().m_PropArrow;
  EXPECT_TRUE(prop.IsVisible());
  EXPECT_TRUE(prop.m_n0->IsVisible());
  EXPECT_TRUE(prop.m_add->IsVisible());
  EXPECT_NEAR(prop.Rotation, -90, 0.1);
  EXPECT_EQ(prop.m_add->Rotation, -prop.Rotation);
  // The same box moved into view keeps the arrow widget visible but hides both of its parts, and
  // the icon's counter-rotation goes back to 0.
  box.Object().SetPosition({0, 0, 8});
  RunFrames();
  EXPECT_TRUE(prop.IsVisible());
  EXPECT_FALSE(prop.m_n0->IsVisible());
  EXPECT_FALSE(prop.m_add->IsVisible());
  EXPECT_EQ(prop.m_add->Rotation, 0);
}

}  // namespace
}  // namespace darbi::test

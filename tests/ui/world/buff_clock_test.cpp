/*
 * Checks the timer that hangs over the leader hero, as a round face and as a bar. Both views sit
 * under one hang point, are made when first needed and are then kept, with only the requested one
 * visible. When the time runs out the whole point is switched off, so a view counts as shown only
 * if the point is active too.
 */
#include "ui/world/buff_clock.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/world_panel.h"
#include "tests/ui/fight/display_test.h"
#include "ui/bindings/world_widgets.h"
#include "units/camera/camera_ctrl.h"

namespace darbi::test {
namespace {

class BuffClockTest : public DisplayTest {
 protected:
  BuffClockTest() { StartFight(); }

  static SceneObject& Point() { return *LeaderHero().MyBuffClock->Go; }
  /// The view of that kind under the hang point, once it is made.
  template <class View = gui::Panel>
  static Handle<View> ViewOf(std::string_view name) {
    // The host object is missing until its kind has been asked for and made, and the result is
    // then an empty handle.
    const Handle<SceneObject> host = Point().Find(name);
    return host ? host->GetComponent<gui::WorldPanel>()->Ui().As<View>() : nullptr;
  }
  static bool Shows(std::string_view name) {
    return Point().IsActiveSelf() && ViewOf(name) && ViewOf(name)->IsVisible();
  }
};

TEST_F(BuffClockTest, TheFaceSweepsInGameTimeAndShakesInItsLastMoments) {
  LeaderHero().ShowBuffClock(5, BuffClock::kClockFace);
  RunFrames();
  ASSERT_TRUE(Shows("BuffClock"));
  const Handle<FUI_BuffClock> face = ViewOf<FUI_BuffClock>("BuffClock");
  // The hang point turns with the camera, while the face itself keeps a pitch of zero.
  EXPECT_EQ(Point().Rotation(), CameraCtrl::Instance()->Object().Rotation());
  EXPECT_EQ(Point().Find("BuffClock")->LocalScale(), Vec3(0.025f));
  EXPECT_NEAR(Math::ToEuler(Point().Find("BuffClock")->Rotation()).x, 0, 1e-3);

  RunSeconds(2.5f);
  const float fill = face->m_n4->FillAmount();
  // Half of the five seconds gives a fill of 0.5 and a hand at 180 degrees. The tolerance of 0.02
  // allows a tenth of a second for the extra frames.
  EXPECT_NEAR(fill, 0.5f, 0.02f);
  EXPECT_NEAR(face->m_n2->Rotation, fill * 360, 1e-3);
  Time::SetScale(0);
  RunSeconds(1);
  EXPECT_EQ(face->m_n4->FillAmount(), fill);
  Time::SetScale(1);

  // About 4.2 seconds of game time have now passed, as the paused second doesn't count. The shake,
  // seen as a scale other than 1, begins before 4.4.
  RunSeconds(1.7f);
  EXPECT_EQ(Point().LocalScale(), Vec3(1));
  RunSeconds(0.2f);
  EXPECT_NE(Point().LocalScale(), Vec3(1));
  ASSERT_TRUE(RunUntil([] { return !Point().IsActiveSelf(); }, 1));
  // The face fills up, so it ends at 1, where the bar ends at 0.
  EXPECT_EQ(face->m_n4->FillAmount(), 1);
}

TEST_F(BuffClockTest, ATimerOfNoTimeIsHiddenInItsFirstPass) {
  LeaderHero().ShowBuffClock(0, BuffClock::kClockFace);
  EXPECT_TRUE(Point().IsActiveSelf());
  RunFrames();
  EXPECT_FALSE(Point().IsActiveSelf());
  EXPECT_FALSE(ViewOf("BuffClock")->IsVisible());
}

TEST_F(BuffClockTest, ABarTimerTakesThePlaceOfTheFaceAndDrains) {
  LeaderHero().ShowBuffClock(5, BuffClock::kClockFace);
  RunSeconds(1);
  // The face still has four seconds left. The bar's own two seconds replace them, so the point
  // must switch off when the bar ends.
  LeaderHero().ShowBuffClock(2, BuffClock::kBar);
  RunFrames();
  EXPECT_FALSE(ViewOf("BuffClock")->IsVisible());
  ASSERT_TRUE(Shows("BuffProgress"));
  EXPECT_EQ(Point().Find("BuffProgress")->LocalPosition(), Vec3(0, -0.3f, 0));
  EXPECT_EQ(Point().Find("BuffProgress")->LocalRotation(), Quat(1, 0, 0, 0));
  RunSeconds(1);
  EXPECT_NEAR(ViewOf<gui::ProgressBar>("BuffProgress")->Value(), 50, 2);
  ASSERT_TRUE(RunUntil([] { return !Point().IsActiveSelf(); }, 1.1f));
  EXPECT_EQ(ViewOf<gui::ProgressBar>("BuffProgress")->Value(), 0);

  // Back to the face, which was kept.
  LeaderHero().ShowBuffClock(3, BuffClock::kClockFace);
  RunFrames();
  EXPECT_TRUE(Shows("BuffClock"));
  EXPECT_FALSE(ViewOf("BuffProgress")->IsVisible());
}

}  // namespace
}  // namespace darbi::test

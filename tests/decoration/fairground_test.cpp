/*
 * Loads the sample's fairground scene from disk and checks that its rides, balloons, doors and
 * garage work as they are set up there. Objects are looked up by path among the active ones, time
 * advances in fixed frames, and expected poses follow from the number of frames run so far.
 */
#include "decoration/decoration.h"
#include "decoration/doors.h"
#include "engine/base/files.h"
#include "engine/device/input.h"
#include "engine/media/animation/animator.h"
#include "engine/media/render/lighting.h"
#include "engine/scene/template.h"
#include "sample_paths.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

/// The sample's decorated scene, in frames of a quarter of a second.
class FairgroundTest : public EngineTest {
 protected:
  FairgroundTest() {
    // The frame length is set before the restart, and the decoration classes are registered before
    // the scene that uses them is parsed.
    settings.virtualFrameSeconds = 0.25f;
    Restart();
    RegisterDecoration();
    const std::string path = fmt::format("{}/scenes/Fairground.json", kSampleContent);
    Template::ParseScene(path, Files::Read(path)).Instantiate();
  }

  static SceneObject& At(std::string_view path) { return *SceneObject::FindActive(path); }
  // Compares rotations rather than angle triples, so whole turns drop out: 262.5 degrees equals
  // -97.5.
  static float AngleTo(std::string_view path, Vec3 angles) {
    return Math::Angle(At(path).LocalRotation(), Math::FromEuler(angles));
  }

  void PressE() {
    Input::InjectKey(KeyCode::E, true);
    RunFrames();
    Input::InjectKey(KeyCode::E, false);
    RunFrames();
  }
};

TEST_F(FairgroundTest, RidesTurnLiftAndSwingByTheirRates) {
  RunFrames(4);
  EXPECT_LT(AngleTo("Autoscooter/wagen_center", {0, 25, 0}), 0.01f);
  EXPECT_LT(AngleTo("Schiffschaukel/plattform/staender/gondel_arm", {0, 0, 80 * std::sin(0.75f)}), 0.01f);

  // The lift waits five seconds at the bottom, and then rises by 2 a second.
  const SceneObject& lift = At("Condor/plattform_typ_02a/mast/hubwerk");
  // With the four frames above this makes twenty, or five seconds. The next frame adds 2 * 0.25 =
  // 0.5, from 3.45 to 3.95.
  RunFrames(16);
  EXPECT_THAT(lift.LocalPosition(), IsNear({0, 3.45f, -1.758529f}));
  RunFrames(1);
  EXPECT_THAT(lift.LocalPosition(), IsNear({0, 3.95f, -1.758529f}));
  // Arm and ring have turned in all 21 frames, 5.25 seconds, also while the lift stood still.
  EXPECT_LT(AngleTo("Condor/plattform_typ_02a/mast/hubwerk/arm_halter", {0, 50 * 5.25f, 0}), 0.01f);
  EXPECT_LT(AngleTo("Condor/plattform_typ_02a/mast/hubwerk/arm_halter/arm4/ring", {0, -120 * 5.25f, 0}), 0.01f);
}

TEST_F(FairgroundTest, TheBalloonsComeAfterTheirDelayAndTurnAFixedStepAFrame) {
  // Seven frames are 1.75 seconds and nine are 2.25, so the delay must end between the two.
  RunFrames(7);
  EXPECT_FALSE(SceneObject::FindActive("Balloons"));
  RunFrames(2);
  ASSERT_TRUE(SceneObject::FindActive("Balloons"));
  const Quat before = At("Balloons").LocalRotation();
  RunFrames(3);
  // Three frames at 5 degrees each.
  EXPECT_NEAR(Math::Angle(before, At("Balloons").LocalRotation()), 15, 0.01f);
}

TEST_F(FairgroundTest, TheVisitorOpensTheKioskDoorAndTheGarage) {
  RunFrames();
  PressE();
  EXPECT_TRUE(At("Kiosk/Door").GetComponent<Animator>()->GetBool("open"));

  At("Visitor").SetEulerAngles({0, 90, 0});
  // Lets a frame pass with the new view before the key goes down, so that the press meets the
  // garage and not the kiosk door.
  RunFrames();
  PressE();
  EXPECT_TRUE(At("Garage").GetComponent<Traffic>()->isOpen);
  EXPECT_TRUE(At("Garage").GetComponent<Animator>()->GetBool("open"));
  EXPECT_EQ(At("Garage/Signal").GetComponent<Light>()->Tint, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(At("Garage/Lamp").GetComponent<Light>()->IsEnabled());
  RunSeconds(3);
  EXPECT_FALSE(At("Garage/Lamp").GetComponent<Light>()->IsEnabled());
  // The second press has left the first door as it was.
  EXPECT_TRUE(At("Kiosk/Door").GetComponent<Animator>()->GetBool("open"));
}

}  // namespace
}  // namespace darbi::test

/*
 * Tries the small scenery scripts one at a time: each test instantiates an object from inline
 * JSON, runs frames or seconds, and reads back materials, poses, sounds or activity. The materials
 * that the scripts ask for by name come from a test package installed before anything is
 * instantiated. The camera vignette is checked through the list of passes it records, once with
 * intact materials and once, in a fixture of its own, with a damaged one.
 */
#include "decoration/scenery.h"

#include "decoration/black_corner.h"
#include "decoration/decoration.h"
#include "decoration/find_object_root.h"
#include "decoration/season_changer.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/media/audio/audio_source.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

class SceneryTest : public EngineTest {
 protected:
  SceneryTest() {
    RegisterDecoration();
    TestPackage().Add("material", "Leaves", "{}").Add("material", "BlackCorner", "{}").Install();
  }
};

TEST_F(SceneryTest, SeasonsPullTheSharedMaterialsTowardsTheirColours) {
  const auto tree = Instantiate(R"({"components": [{"class": "MeshRenderer", "fields": {"Materials": ["Leaves"]}},
      {"class": "SeasonChanger", "fields": {"seasonCounter": 5, "duration": 0.0333333,
       "leavesMat1": "Leaves", "grassMat": {}, "Spring1": [0, 1, 0], "Summer1": [1, 0, 0], "GrassSummer": [0, 0, 0]}}]})");
  const auto seasons = tree->GetComponent<SeasonChanger>();
  // The counter starts beyond the last season and must come back to 1. The duration is about two
  // frames long, so each frame covers half of the way left: towards Spring's red of 0 it goes 1,
  // 0.5, 0.25.
  RunFrames(2);
  EXPECT_EQ(seasons->seasonCounter, 1);
  EXPECT_NEAR(tree->GetComponent<Renderer>()->ShownColor().r, 0.25f, 1e-4f);
  seasons->changeSeason();
  // One frame towards Summer's red of 1 gives 0.25 + 0.75 / 2 = 0.625.
  RunFrames();
  // With a duration of zero the colours must stay where they are, without a jump to the target or
  // a division by zero showing up in them.
  seasons->duration = 0;
  RunFrames();
  EXPECT_NEAR(tree->GetComponent<Renderer>()->ShownColor().r, 0.625f, 1e-4f);
  EXPECT_NEAR(seasons->grassMat->MainColor().r, 0.25f, 1e-4f);
}

TEST_F(SceneryTest, TurningAndScrollingGoOnOnlyWhileSeen) {
  const auto camera = Instantiate(R"({"position": [0, 0, -5], "components": [{"class": "Camera"}]})");
  const auto mill = Instantiate(R"({"rotation": [90, 0, 0], "components": [{"class": "MeshRenderer"},
      {"class": "AutoRotation", "fields": {"RotationSpeed": [0, 45, 0]}}, {"class": "MainTexOffset"}]})");
  RunFrames(59);
  // Turned away from the mill, the camera lets 100 frames go by that must not count. The 59 and 61
  // others make two seconds, a quarter turn at 45 degrees a second.
  camera->SetEulerAngles({0, 180, 0});
  RunFrames(100);
  camera->SetEulerAngles({});
  RunFrames(61);
  // Tilted by 90 degrees, the mill's own up axis points forwards. It can reach the right only by
  // turning about the world's y axis, since a turn about its own would leave it in place.
  EXPECT_THAT(mill->Up(), IsNear(Math::kRight));
  EXPECT_NEAR(mill->GetComponent<Renderer>()->SharedMaterial()->MainTextureOffset.x, 1, 1e-4f);
}

TEST_F(SceneryTest, RotatingScriptTurnsByTheFrameEvenWhenPaused) {
  const auto sign = Instantiate(
      R"({"rotation": [90, 0, 0], "components": [{"class": "RotatingScript", "fields": {"yRotation": 3}}]})");
  Time::SetScale(0);
  RunFrames(18);
  // Eighteen frames make a quarter turn, 5 degrees each, although game time stands still. Here the
  // turn is about the object's own up axis, which therefore still points forwards.
  EXPECT_THAT(sign->Forward(), IsNear(Math::kRight));
  EXPECT_THAT(sign->Up(), IsNear(Math::kForward));
}

TEST_F(SceneryTest, LampFlipsForwardsAlsoAtANegativeSpeed) {
  const auto lamp = Instantiate(R"({"components": [{"class": "LightAnimator", "fields": {"speed": -2, "material": {},
      "textures": [{"Width": 1}, {"Width": 2}, {"Width": 3}]}}]})")
                        ->GetComponent<LightAnimator>();
  // Moves the checks to the middle between two flips. At two flips a second they fall at 0.75,
  // 1.25 and 1.75 seconds, well away from the flips at 0.5, 1 and 1.5.
  RunSeconds(0.25f);
  for (const int width : {2, 3, 1}) {
    RunSeconds(0.5f);
    EXPECT_EQ(lamp->material->MainTexture()->Width, width);
    EXPECT_EQ(lamp->material->GetTexture("_Illum")->Width, width);
  }
}

TEST_F(SceneryTest, StepsSoundWhileWalkingWithoutRestarting) {
  const auto source = Instantiate(R"({"components": [{"class": "StepSounds"},
      {"class": "AudioSource", "fields": {"Clip": {"Length": 1}}}]})")
                          ->GetComponent<AudioSource>();
  // A slight push backwards already counts as walking.
  Input::InjectAxis("Vertical", -0.1f);
  RunSeconds(1.5f);
  // The clip lasts one second, so in 1.5 seconds it starts twice. Starting it anew in each frame
  // would give a far higher number.
  EXPECT_EQ(source->UseNumber(), 2);
  Input::InjectAxis("Vertical", 0);
  RunFrames();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SceneryTest, DelayHidesItsObjectForAWhile) {
  const auto late = Instantiate(R"({"components": [{"class": "Delay"}, {"class": "ShadowDistance"}]})");
  // Read before any frame has run, so the shadow distance is set as the object is created, even
  // though the object is hidden for the first second.
  EXPECT_EQ(Quality().shadowDistance, 2000);
  RunSeconds(0.9f);
  EXPECT_FALSE(late->IsActiveSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(late->IsActiveSelf());
}

TEST_F(SceneryTest, ToolHidesAndDeletesOnlyLeavesThatDrawNothing) {
  const auto map = Instantiate(R"({"components": [{"class": "FindObjectRoot"}], "children": [
      {"name": "Rock", "components": [{"class": "MeshRenderer"}]},
      {"name": "Group", "children": [{"name": "Empty"},
          {"name": "Off", "components": [{"class": "MeshRenderer", "enabled": false}]}]}]})");
  const auto tool = map->GetComponent<FindObjectRoot>();
  tool->FindDisableObject();
  // A second search must not upset the deletion below, for instance by listing the same object
  // twice.
  tool->FindDisableObject();
  tool->HideDisableObject();
  EXPECT_FALSE(map->Find("Group/Off")->IsActiveSelf());
  // Hiding touches the leaf with the disabled renderer and leaves the one without a renderer
  // active. Deleting then removes both.
  EXPECT_TRUE(map->Find("Group/Empty")->IsActiveSelf());
  tool->DelDisableObject();
  // "Group" loses its children but stays, as it was no leaf when the search ran.
  EXPECT_EQ(map->Children().size(), 2u);
  EXPECT_TRUE(map->Find("Group")->Children().empty());
}

TEST_F(SceneryTest, VignetteBlursAtAQuarterOfTheSizeOnlyWhenAskedTo) {
  Screen::SetResolution(1920, 1080, true);
  const auto vignette = Instantiate(R"({"components": [{"class": "Camera"}, {"class": "RDCenter.BlackCorner",
      "fields": {"mode": 1, "blurIntensity": 0.75, "blurSpread": 16}}]})")
                            ->GetComponent<BlackCorner>();
  // Bound once and read again after later frames, when the list holds the passes of the latest
  // one.
  const std::vector<EffectPass>& passes = vignette->Passes();
  RunFrames();
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_THAT((std::array{passes[0].pass, passes[1].pass, passes[2].pass, passes[3].pass}),
              testing::ElementsAre(1, 2, 2, 3));
  EXPECT_EQ(Vec2(passes[0].destination->Width, passes[0].destination->Height), Vec2(480, 270));
  // The two blur passes run along one axis each. The vertical one takes the spread of 16 as it is,
  // and the horizontal one scales it by the screen's shape: 16 * 1080 / 1920 = 9.
  EXPECT_EQ(passes[1].material->GetVector("_BlurAxis"), Vec4(0, 16, 0, 0));
  EXPECT_FLOAT_EQ(passes[2].material->GetVector("_BlurAxis").x, 9);
  const Material& corners = *passes[3].material;
  EXPECT_TRUE(corners.IsKeywordEnabled("USE_BLUR"));
  EXPECT_EQ(corners.GetTexture("_VignetteTex"), passes[2].destination);
  EXPECT_EQ(corners.GetFloat("_CornerIntensity"), 1);
  EXPECT_EQ(corners.GetFloat("_BlurIntensity"), 3);
  EXPECT_EQ(corners.GetVector("_EllipseAxis"), Vec4(1, 4, 0, 0));
  // The pictures used for blurring must have been given back by the end of the frame.
  EXPECT_EQ(TemporaryPicture::CountInUse(), 0);

  // Without a spread there is nothing to blur, so a single pass remains and the blur keyword must
  // be off.
  vignette->blurSpread = 0;
  vignette->mode = BlackCorner::MaskMode::Auto;
  RunFrames();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].pass, 0);
  EXPECT_FALSE(passes[0].material->IsKeywordEnabled("USE_BLUR"));
}

// A separate fixture, because the other one already installs an intact "BlackCorner".
class VignetteMaterialTest : public EngineTest {
 protected:
  VignetteMaterialTest() { RegisterDecoration(); }
};

TEST_F(VignetteMaterialTest, ADamagedMaterialIsNamedWithTheCameraEveryFrameAndThePictureStillPasses) {
  // The text breaks off after the colon, so the material exists by name but cannot be parsed.
  TestPackage().Add("material", "BlackCorner", "{\"MainColor\": ").Install();
  const auto vignette = Instantiate(R"({"name": "Eye", "components": [{"class": "Camera"},
      {"class": "RDCenter.BlackCorner"}]})")
                            ->GetComponent<BlackCorner>();
  RunFrames(2);
  const std::vector<EffectPass>& passes = vignette->Passes();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_FALSE(passes[0].material) << "a plain copy";
  const std::vector<std::string> errors = Logged(LogType::Error);
  // Two frames ran, so at least two errors must be there. The check is also needed because the one
  // on each message would pass with an empty list.
  EXPECT_GE(errors.size(), 2u);
  EXPECT_THAT(
      errors,
      testing::Each(testing::StartsWith("failed to load shader Eye, error=asset \"BlackCorner\": malformed JSON")));
}

}  // namespace
}  // namespace darbi::test

/*
 * Checks the camera blur by the passes it records for a frame, and the helper that puts effects
 * into holders on a panel. Render runs the frame and turns each pass into a short text, so that
 * one list shows order, strength and width together. The holder tests install effect templates
 * first and then follow the holder's name, position and shown object from one call to the next.
 */
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"
#include "ui/effects/rapid_blur.h"
#include "ui/effects/ui_effect_utils.h"

namespace darbi::test {
namespace {

using testing::ElementsAre;

class UiEffectsTest : public EngineTest {
 protected:
  static Handle<RapidBlur> AddBlur() {
    return SceneObject::Create("Camera")->AddComponent<Camera>()->Object().AddComponent<RapidBlur>();
  }

  /// Runs a frame, and tells each pass with the width it drew at.
  std::vector<std::string> Render(const RapidBlur& blur) {
    RunFrames();
    std::vector<std::string> passes;
    for (const EffectPass& each : blur.Passes()) {
      const std::string how =
          each.material ? fmt::format("{} by {}", each.pass, each.material->GetFloat("_DownSampleValue")) : "copy";
      passes.push_back(fmt::format("{} at {}", how, each.destination->Width));
    }
    return passes;
  }
};

TEST_F(UiEffectsTest, BlurSamplesWiderInEachIteration) {
  TestPackage().Add("material", "NaiveGaussian", "{}").Install();
  const auto blur = AddBlur();
  // The width of 750 is halved twice and cut to 187, and the strength of 3 is scaled by the same
  // quarter to 0.75. Pass 0 runs once; passes 1 and 2 run in each of three iterations, the
  // strength growing by 1 each time; a plain copy ends the frame at full width.
  EXPECT_THAT(Render(*blur), ElementsAre("0 by 0.75 at 187", "1 by 0.75 at 187", "2 by 0.75 at 187", "1 by 1.75 at 187",
                                         "2 by 1.75 at 187", "1 by 2.75 at 187", "2 by 2.75 at 187", "copy at 750"));
  EXPECT_EQ(TemporaryPicture::CountInUse(), 0);
  blur->DownSampleNum = 0;
  blur->BlurIterations = 0;
  EXPECT_THAT(Render(*blur), ElementsAre("0 by 3 at 750", "copy at 750"));
  blur->SetEnabled(false);
  EXPECT_THAT(Render(*blur), ElementsAre());
}

TEST_F(UiEffectsTest, PictureStaysSharpWithoutTheMaterialOrTheDevicesSupport) {
  EXPECT_THAT(Render(*AddBlur()), ElementsAre("copy at 750"));
  Device::Facts().supportsImageEffects = false;
  EXPECT_THAT(Render(*AddBlur()), ElementsAre());
}

TEST_F(UiEffectsTest, OnlyAHoldersFirstEffectIsCentredAndFittedToTheScreen) {
  const std::string effect = R"({"children": [{"name": "Sparks"}]})";
  TestPackage().AddTemplate("Stars", effect).AddTemplate("Smoke", effect).Install();
  Screen::SetResolution(500, 1000, true);
  const auto panel = gui::Create<gui::Panel>();
  panel->SetSize({400, 600});
  const auto anchor = UiEffectUtils::AddHolder(*panel, -1);
  const auto holder = UiEffectUtils::AddHolder(*panel, 0, anchor, std::array{gui::Relation::Left});
  anchor->SetX(160);
  // A holder starts centred, at (150, 250) in this panel of 400 by 600, and its left relation
  // carries it along when the anchor moves by 10. The first effect then shifts it by (50, 50) to
  // (210, 300), and the second adds nothing.
  EXPECT_EQ(holder->Position(), Vec2(160, 250));

  const auto stars = UiEffectUtils::AddUiEffect(*holder, "Stars");
  EXPECT_THAT(stars->Find("Sparks")->LocalScale(), IsNear(Vec3(0.889f)));
  // Stars has to come first: it is refused because the holder bears its name, and the failed
  // Missing later replaces that name.
  for (const char* name : {"Stars", "", "Missing"}) EXPECT_FALSE(UiEffectUtils::AddUiEffect(*holder, name)) << name;
  EXPECT_EQ(holder->NativeObject(), stars);

  EXPECT_EQ(UiEffectUtils::AddUiEffect(*holder, "Smoke")->Find("Sparks")->LocalScale(), Math::kOne);
  // The replaced effect is checked for its end only after a frame has run.
  RunFrames();
  EXPECT_FALSE(stars);
  EXPECT_EQ(holder->Position(), Vec2(210, 300));
}

TEST_F(UiEffectsTest, AHolderTakesTheNameOfAnEffectBeforeItIsLoaded) {
  TestPackage().AddTemplate("Stars", R"({"children": [{"name": "Sparks"}]})").Install();
  const auto panel = gui::Create<gui::Panel>();
  panel->SetSize({400, 600});
  const auto holder = UiEffectUtils::AddHolder(*panel, -1);

  EXPECT_FALSE(UiEffectUtils::AddUiEffect(*holder, "Missing"));
  EXPECT_EQ(holder->Name, "Missing");
  EXPECT_FALSE(holder->NativeObject());
  EXPECT_EQ(holder->Position(), Vec2(150, 250));

  const auto stars = UiEffectUtils::AddUiEffect(*holder, "Stars");
  ASSERT_TRUE(stars);
  EXPECT_EQ(holder->Position(), Vec2(200, 300));
  // A missing effect leaves the shown one in place, yet the holder no longer carries its name.
  EXPECT_FALSE(UiEffectUtils::AddUiEffect(*holder, "Missing"));
  EXPECT_EQ(holder->Name, "Missing");
  EXPECT_EQ(holder->NativeObject(), stars);
  EXPECT_TRUE(UiEffectUtils::AddUiEffect(*holder, "Stars"));
}

}  // namespace
}  // namespace darbi::test

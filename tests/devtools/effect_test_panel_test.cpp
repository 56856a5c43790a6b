#include "devtools/effect_test/effect_test_panel.h"

#include "devtools/performance/fps_statistics.h"
#include "engine/base/files.h"
#include "engine/scene/template.h"
#include "sample_paths.h"
#include "tests/game_support/fight_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

MATCHER_P2(IsNear, expected, tolerance, "") { return glm::distance(arg, expected) <= tolerance; }

/// The sample's effect test scene on the fight's map, with effects that the fight's content has templates for.
class EffectTestPanelTest : public FightTest {
 protected:
  EffectTestPanelTest() {
    SetRows("EffectConfig", R"([{"ID": 141, "Effect": "Spark"}, {"ID": 198, "Effect": "Arrow"},
                                {"ID": 512, "Effect": "Crate"}])");
  }

  void OpenScene() {
    StartFight();
    const std::string path = fmt::format("{}/scenes/ParticleScene.json", kSampleContent);
    Template::ParseScene(path, Files::Read(path)).Instantiate();
    testPanel = SceneObject::FindActive("EffectTest")->GetComponent<EffectTestPanel>();
    RunFrames();
  }

  void Tick(int row) { testPanel->effectRenderlist.at(row)->SetHasSelect(true); }
  void Press(std::string_view button) {
    SceneObject::FindActive(fmt::format("EffectTest/{}", button))->GetComponent<gui::PlainButton>()->Click();
  }

  static std::vector<int> FiredIds() {
    std::vector<int> ids;
    for (const Handle<MoveStraight>& fired : EffectTestPanel::effObjList()) ids.push_back(fired->EffectConfig->ID);
    return ids;
  }

  Handle<EffectTestPanel> testPanel;
};

TEST_F(EffectTestPanelTest, OneRowForEachEffectOfTheTable) {
  OpenScene();
  ASSERT_THAT(testPanel->effectRenderlist, SizeIs(6));
  EXPECT_EQ(testPanel->effectRenderlist[0]->text->text, "141:Spark");
  EXPECT_EQ(testPanel->effectRenderlist[1]->text->text, "198:Arrow");
  EXPECT_FALSE(testPanel->panel->IsActiveSelf());
  // 130 high for each child of the list, the hidden template row among them, and no width beyond the list's own.
  EXPECT_EQ(testPanel->grid->GetComponent<gui::PlainBox>()->size, Vec2(0, 7 * 130));
  Press("Open");
  EXPECT_TRUE(testPanel->panel->IsActiveSelf());
  Press("Panel/Close");
  EXPECT_FALSE(testPanel->panel->IsActiveSelf());
}

TEST_F(EffectTestPanelTest, TheChosenEffectsLeaveInTurnInAFanAfterTheWarmUp) {
  OpenScene();
  Press("Open");
  Tick(0);
  Tick(1);
  Tick(2);
  Press("Panel/OK");
  ASSERT_THAT(testPanel->chooseList, SizeIs(3));
  RunSeconds(4.95f);
  EXPECT_THAT(EffectTestPanel::effObjList(), IsEmpty());
  FpsStatistics::Instance().LowFps = 3;
  RunSeconds(0.45f);
  // Lowest from the warm-up's end on, which the scene's frame-rate view shows.
  EXPECT_NEAR(FpsStatistics::Instance().LowFps, 60, 0.01);
  EXPECT_THAT(FiredIds(), ElementsAre(141, 198, 512, 141, 198));

  // The second left 30 degrees on from the first, towards +x, and is heading for the end of its 100 units.
  const MoveStraight& second = *EffectTestPanel::effObjList()[1];
  EXPECT_THAT(second.endPos, IsNear(Vec3(50, 0.5f, 86.60254f), 1e-3f));
  EXPECT_EQ(second.Object().Parent()->Name, "Effect");
  EXPECT_EQ(EffectTestPanel::effectCount(), 5);

  // At 15 units a second the first, 0.4 seconds out, needs 6.27 seconds more for its 100 units.
  const MoveStraight& first = *EffectTestPanel::effObjList()[0];
  const Vec3 end = first.endPos;
  EXPECT_THAT(end, IsNear(Vec3(0, 0.5f, 100), 1e-3f));
  RunSeconds(6.2f);
  EXPECT_TRUE(first.IsEnabled());
  EXPECT_THAT(first.Object().Position(), IsNear(Vec3(0, 0.5f, 99), 0.6f));
  ASSERT_TRUE(RunUntil([&] { return !first.IsEnabled() || first.endPos != end; }, 0.2f));
  EXPECT_FALSE(first.IsEnabled());
  EXPECT_EQ(first.Object().Position(), end);
}

TEST_F(EffectTestPanelTest, ClearingStopsTheFiringAndTheSpeedTakesOnlyWholeNumbers) {
  OpenScene();
  const Handle<gui::PlainInput> speed = SceneObject::FindActive("EffectTest/Speed")->GetComponent<gui::PlainInput>();
  speed->SetValue("30");
  EXPECT_EQ(EffectTestPanel::speed(), 30);
  speed->SetValue("fast");
  speed->SetValue("2.5");
  EXPECT_EQ(EffectTestPanel::speed(), 30);

  Press("Open");
  Tick(0);
  Press("Panel/OK");
  RunSeconds(5.25f);
  EXPECT_THAT(EffectTestPanel::effObjList(), SizeIs(3));
  Press("Panel/Clear");
  EXPECT_FALSE(testPanel->effectRenderlist[0]->HasSelect());
  EXPECT_THAT(EffectTestPanel::effObjList(), IsEmpty());
  RunSeconds(6);
  EXPECT_THAT(EffectTestPanel::effObjList(), IsEmpty());

  // With nothing chosen the routine ends after its warm-up, and the frames go on.
  Press("Panel/OK");
  RunSeconds(6);
  EXPECT_THAT(EffectTestPanel::effObjList(), IsEmpty());

  // The fan goes on where it stopped: the fourth effect of the process leaves at 90 degrees, towards +x.
  ASSERT_EQ(EffectTestPanel::effectCount(), 3);
  Tick(1);
  Press("Panel/OK");
  RunSeconds(5.05f);
  ASSERT_THAT(FiredIds(), ElementsAre(198));
  EXPECT_THAT(EffectTestPanel::effObjList()[0]->endPos, IsNear(Vec3(100, 0.5f, 0), 1e-3f));

  // Opening the list again clears what was fired.
  Press("Open");
  EXPECT_THAT(EffectTestPanel::effObjList(), IsEmpty());
}

}  // namespace
}  // namespace darbi::test

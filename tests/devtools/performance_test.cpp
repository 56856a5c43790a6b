#include "devtools/performance/fps_score.h"
#include "devtools/performance/fps_statistics.h"
#include "devtools/performance/register.h"
#include "engine/loop/frame_clock.h"
#include "engine/media/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/plain_widgets.h"
#include "engine/widgets/root.h"
#include "tests/startup/test_package.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class Performance : public ScriptTest {
 protected:
  Performance() { RegisterPerformanceTools(); }

  static FpsStatistics& Statistics() { return FpsStatistics::Instance(); }

  static void Measure(int frames, float secondsEach) {
    for (int i = 0; i < frames; ++i) {
      Global<FrameClock>().Advance(secondsEach);
      Statistics().Update();
    }
  }

  /// Until the next window ends.
  static void MeasureWindow(float rate) {
    for (const float before = Statistics().CurFps(); Statistics().CurFps() == before;) Measure(1, 1 / rate);
  }

  void StartBenchmark() {
    gui::SetDesignWidth(750);
    RunLua("scores = {}; FPSScore.StartTest(function(score) table.insert(scores, score) end)");
  }
};

TEST_F(Performance, ADropIsMoreThanEightBelowTheWindowBefore) {
  Statistics().FightStart();
  for (const float rate : {60.0f, 55.0f, 51.0f, 60.0f}) MeasureWindow(rate);
  EXPECT_EQ(Statistics().DropFpsCount(), 0);
  MeasureWindow(51);
  EXPECT_EQ(Statistics().DropFpsCount(), 1);
  EXPECT_THAT(Statistics().DisplayValue(), MatchesRegex(R"(51\.00 DropCount:1 Jank:0,0,0 AvgFps:55\.[0-9]{2})"));
  Statistics().FightEnd();
  EXPECT_THAT(Statistics().DisplayValue(), MatchesRegex(R"(.* VarFps:1[6-8]\.[0-9]{2})"));
}

TEST_F(Performance, StuttersAreGradedAgainstTheThreeFramesBefore) {
  Statistics().FightStart();
  Measure(4, 1 / 60.0f);
  Measure(1, 0.2f);
  EXPECT_EQ(Statistics().SmallJankCount(), 0);
  for (const float slow : {0.05f, 0.1f, 0.13f}) {
    Measure(3, 1 / 60.0f);
    Measure(1, slow);
  }
  Statistics().FightEnd();
  EXPECT_THAT(Statistics().DisplayValue(), HasSubstr(" Jank:3,2,1 "));
  EXPECT_THAT(Statistics().DisplayValue(), EndsWith(" VarFps:NaN"));
}

TEST_F(Performance, AViewShowsTheRateAlsoInAPause) {
  AddScene("Tools", R"({"objects": [{"name": "Fps", "components": [
      {"class": "PlainText"}, {"class": "MissionFpsViewNew", "fields": {"text": "."}}]}]})");
  Scenes::Load("Tools");
  Time::SetScale(0);
  RunSeconds(2.5f);
  EXPECT_EQ(SceneObject::FindActive("Fps")->GetComponent<gui::PlainText>()->text,
            "60.00 DropCount:0 Jank:0,0,0 AvgFps:0.00 _lowFps:0 VarFps:0.00");
}

TEST_F(Performance, TheBenchmarkDrawsItsCrowdReportsOnceAndGoes) {
  TestPackage()
      .AddTemplate("Character01_Soldier",
                   R"({"name": "Soldier", "children": [{"components": [{"class": "SkinnedRenderer"}]}]})")
      .Install();
  StartBenchmark();
  RunSeconds(1.5f);
  ASSERT_EQ(Graphics::MeshDraws().size(), 45u);
  EXPECT_EQ(Graphics::MeshDraws()[7].position, Vec3(3, -1.2f - 1.5f, 10));
  RunSeconds(1);
  EXPECT_THAT(Eval<std::vector<int>>("scores"), ElementsAre(44263));
  EXPECT_FALSE(SceneObject::FindActive("Soldier"));
  EXPECT_TRUE(FindActiveComponents<FPSScore>().empty());
}

TEST_F(Performance, WithoutItsModelTheBenchmarkGivesNoScore) {
  StartBenchmark();
  RunSeconds(3);
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("Character01_Soldier")));
  EXPECT_EQ(Eval<int>("#scores"), 0);
}

}  // namespace
}  // namespace darbi::test

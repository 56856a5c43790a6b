/*
 * Checks the questions that C++ puts to Lua functions: camera placement, costs, counts and
 * resource use. The fixture installs stub functions whose answers reveal their arguments, and the
 * tests then replace or delete them. This separates functions looked up at each call from those
 * kept until the VM restarts. A function that cannot be found raises an error with its name.
 */
#include "foundation/toolkits/script_questions.h"

#include "engine/scene/scenes.h"
#include "tests/support/script_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScriptQuestionsTest : public ScriptTest {
 protected:
  ScriptQuestionsTest() {
    // An index below 2 gets its arguments back as a list, and others get nil. CheckResUseState
    // records its argument in `calls`, so a test can see which reports arrived.
    RunLua(R"(
      calls = {}
      Config = {
        GetAdOrPayCostData = function(id, index) return index < 2 and { id, index } or nil end,
        GetAdOrPayMaxCount = function(id) return id * 2 end,
      }
      ToolManager = { GetToolCount = function(toolId) return toolId + 1 end }
      ClassifyRes = { CheckResUseState = function(url) table.insert(calls, url) end })");
  }
};

TEST_F(ScriptQuestionsTest, TheCameraTakesPositionThenRotation) {
  RunLua("function CameraParamPos() return { 1, 2, 3 } end function CameraRotation() return { 4, 5 } end");
  EXPECT_THAT(ToolKits::GetPVPCameraPos(), ElementsAre(1, 2, 3, 4, 5));
  // Looked up at every call.
  RunLua("function CameraRotation() return { 6 } end");
  // The two lists are joined at whatever length they have, so a rotation of one number gives four
  // in total.
  EXPECT_THAT(ToolKits::GetPVPCameraPos(), ElementsAre(1, 2, 3, 6));
  RunLua("CameraRotation = nil");
  EXPECT_THAT(ToolKits::GetPVPCameraPos, RaisesError("CameraRotation"));
}

TEST_F(ScriptQuestionsTest, TheCostsAndCountsAreKeptUntilTheVmGoes) {
  EXPECT_THAT(ToolKits::GetAdorPayData(7, 1), ElementsAre(7, 1));
  // The stub answers nil here, which arrives as an empty list and not as an error.
  EXPECT_THAT(ToolKits::GetAdorPayData(7, 2), IsEmpty());
  EXPECT_EQ(ToolKits::GetAdorPayDataMaxNum(4), 8);
  EXPECT_EQ(ToolKits::GetToolCount(4), 5);

  // The functions found first stay, whatever the scripts then put in their place.
  RunLua("Config.GetAdOrPayMaxCount = nil; ToolManager = nil");
  EXPECT_EQ(ToolKits::GetAdorPayDataMaxNum(4), 8);
  EXPECT_EQ(ToolKits::GetToolCount(4), 5);

  // A new VM is asked again, and one without the functions fails the question.
  RestartLua();
  RunLua("ToolManager = { GetToolCount = function() return 42 end }");
  EXPECT_EQ(ToolKits::GetToolCount(4), 42);
  // The fixture's stubs went with the old VM and Config was not defined again, so a function kept
  // from before would show up here as an answer of 8.
  EXPECT_THAT([] { ToolKits::GetAdorPayDataMaxNum(4); }, RaisesError("Config.GetAdOrPayMaxCount"));
  EXPECT_THAT([] { ToolKits::GetAdorPayData(1, 1); }, RaisesError("Config.GetAdOrPayCostData"));
}

TEST_F(ScriptQuestionsTest, ResourcesInUseAreReportedOutsideTheStartAndTheLogin) {
  AddScene("Client", R"({"objects": []})");
  AddScene("Lobby", R"({"objects": []})");
  Scenes::Load("Client");
  ToolKits::CheckResUseState("ui://start");
  Scenes::Load("Lobby");
  ToolKits::CheckResUseState("ui://lobby");
  // The report made in the "Client" scene is missing: there the call returns without asking the
  // script.
  EXPECT_THAT(Eval<std::vector<std::string>>("calls"), ElementsAre("ui://lobby"));
  RunLua("ClassifyRes = nil");
  // This function was found a moment ago, yet removing it counts at once, so it is not kept as the
  // costs and counts are.
  EXPECT_THAT([] { ToolKits::CheckResUseState("ui://lobby"); }, RaisesError("ClassifyRes.CheckResUseState"));
}

}  // namespace
}  // namespace darbi::test

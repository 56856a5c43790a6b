#include "devtools/register.h"
#include "devtools/social/game_center_mgr.h"
#include "engine/base/files.h"
#include "engine/device/device.h"
#include "engine/device/facilities.h"
#include "engine/scene/template.h"
#include "sample_paths.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

/// The sample's panel, on a device whose social service answers as a test says.
class GameCenterTest : public EngineTest {
 protected:
  GameCenterTest() { RegisterSocialTest(); }

  void OpenPanel() {
    const std::string path = fmt::format("{}/assets/templates/devtools/GameCenterPanel.json", kSampleContent);
    panel = Template::Parse(path, Files::Read(path)).Instantiate();
    RunFrames(3);
  }

  std::string Text(std::string_view widget) const { return panel->Find(widget)->GetComponent<gui::PlainText>()->text; }
  void Type(std::string_view input, std::string text) {
    panel->Find(input)->GetComponent<gui::PlainInput>()->SetValue(std::move(text));
  }
  void Press(std::string_view button) {
    panel->Find(button)->GetComponent<gui::PlainButton>()->Click();
    RunFrames(2);
  }
  static int SignIns(const std::vector<std::string>& calls) {
    return static_cast<int>(std::ranges::count(calls, "Social.SignIn()"));
  }

  Handle<SceneObject> panel;
};

TEST_F(GameCenterTest, ASignedInPlayerSeesTheListsAndReports) {
  Social::Scripted() = {.acceptsSignIn = true,
                        .friends = {"Ann", "Bo"},
                        .achievements = {"first"},
                        .achievementDescriptions = {"win", "lose"}};
  OpenPanel();
  EXPECT_EQ(Text("connectStr"), "success");
  EXPECT_EQ(Text("friendList"), "HandleFriendsLoaded: Ann    Bo    ");
  EXPECT_EQ(Text("achevementList"), "HandleAchievementsLoad: first    ");
  EXPECT_EQ(Text("achevementDesList"), "achievementDescription: win     lose     ");
  EXPECT_THAT(Logged(LogType::Error), Contains("      HandleFriendsLoaded     Bo"));
  EXPECT_THAT(Logged(LogType::Error), Contains("achievementDescription       lose"));
  Device::TakeRecordedCalls();

  Type("AchievementId", "first");
  Type("Progress", "50.5");
  Press("BtnProgress");
  Type("LeaderboardId", "best");
  Type("LeaderScore", "9000000000");
  Press("BtnScore");
  Press("BtnShowUI");
  Press("BtnScoreUI");
  EXPECT_THAT(Device::TakeRecordedCalls(),
              ElementsAre(R"(Social.ReportProgress("first",50.5))", R"(Social.ReportScore("best",9000000000))",
                          "Social.ShowAchievements()", "Social.ShowLeaderboard()"));
  EXPECT_THAT(Logged(LogType::Error), Contains("      HandleReportProgressed    True"));
  EXPECT_THAT(Logged(LogType::Error), Contains("      HandleScoreProgressed    True"));
}

TEST_F(GameCenterTest, WithoutAServiceSignInIsAskedAgainAtAPace) {
  OpenPanel();
  EXPECT_EQ(Text("connectStr"), "fail");
  RunSeconds(3.5f);
  // One at the start and one a second after each refusal: neither once a frame nor never again.
  EXPECT_EQ(SignIns(Device::TakeRecordedCalls()), 4);

  Press("BtnScore");
  EXPECT_THAT(Device::TakeRecordedCalls(), IsEmpty());
  Type("Progress", "1");
  Press("BtnProgress");
  Press("BtnShowUI");
  const std::vector<std::string> calls = Device::TakeRecordedCalls();
  EXPECT_EQ(SignIns(calls), 2);
  EXPECT_THAT(calls, Not(Contains("Social.ShowAchievements()")));

  Social::Scripted().acceptsSignIn = true;
  RunSeconds(1.5f);
  EXPECT_EQ(Text("connectStr"), "success");
}

TEST_F(GameCenterTest, WithoutAPanelTheInstanceMakesItsOwnObject) {
  Social::Scripted() = {.acceptsSignIn = true, .friends = {"Ann"}};
  GameCenterMgr& made = GameCenterMgr::Instance();
  EXPECT_EQ(made.Object().Name, "GameCenterMgr");
  EXPECT_EQ(&GameCenterMgr::Instance(), &made);
  // With no widgets to fill, its answers still arrive, in the log.
  RunFrames(3);
  EXPECT_THAT(Logged(LogType::Error), Contains("      HandleFriendsLoaded     Ann"));
}

}  // namespace
}  // namespace darbi::test

/*
 * Tests the loading view and its message box, built from the sample's own package. The box is
 * shown with a row of the tip table or with texts given directly, and each answer runs an action
 * that the test notes by name. The list of notes shows which actions ran, in what order and how
 * often.
 */
#include "startup/entry/start_loading_view.h"

#include "engine/device/device.h"
#include "engine/widgets/packages/packages.h"
#include "sample_paths.h"
#include "tests/game_support/interface.h"
#include "tests/game_support/tables.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// The sample's loading view, with a pair of tips: one with both buttons and one with only the confirm button.
class StartLoadingViewTest : public EngineTest {
 protected:
  StartLoadingViewTest() {
    gui::Packages::Add(kStartLoadingPackage,
                       gui::Packages::ReadSource(std::filesystem::path(kSampleContent) / "ui/StartLoading.json"));
    // The package and the bindings must both be in place before the view is created, or its parts
    // would not be made as the FUI classes used here.
    StartLoadingBinder::BindAll();
    Tables().Add("SystemTipConfig", R"([
        {"ID": 1, "Title": "Rules", "Content": "[url=https://rules.test]rules[/url]", "ConfirmName": "Yes",
         "CancelName": "No"},
        {"ID": 2, "Title": "Upgrade", "Content": "Now", "ConfirmName": "OK"}])");
    view = Require(FUI_StartLoadingView::CreateInstance(), "the view");
    box().Init();
  }
  // The view is made by hand, so it is disposed of by hand after each test.
  ~StartLoadingViewTest() override { gui::Dispose(view); }

  FUI_MessageView& box() const { return *view->m_n11; }
  // Gives an action that appends its name to `actions`. It holds a pointer to the fixture, so it
  // must not outlive the test.
  std::function<void()> Note(std::string what) {
    return [this, what] { actions.push_back(what); };
  }

  Handle<FUI_StartLoadingView> view;
  std::vector<std::string> actions;
};

TEST_F(StartLoadingViewTest, TheViewFindsItsPartsAndHidesTheSpareVersion) {
  EXPECT_TRUE(view->m_n8 && view->m_LoadProgress->m_bar && view->m_n10 && view->m_HideAction);
  // The version field is bound to the part n17, not to the child called version, which stays
  // hidden.
  EXPECT_EQ(view->m_version->Name, "n17");
  EXPECT_FALSE(view->GetChild("version")->IsVisible());
  EXPECT_TRUE(box().m_n85->m_button && box().m_n84->m_n16 && box().m_t0);
  EXPECT_FALSE(box().IsVisible());
}

TEST_F(StartLoadingViewTest, ATipLaysOutTheButtonsThatItsRowNames) {
  // Row 1 names both answers, so the pair of buttons shows and the single one hides.
  box().Show(1, Note("confirm"), Note("cancel"));
  EXPECT_TRUE(box().IsVisible());
  EXPECT_EQ(box().m_n65->Text(), "Rules");
  EXPECT_TRUE(box().m_n84->IsVisible() && box().m_n85->IsVisible() && !box().m_n86->IsVisible());
  EXPECT_EQ(box().m_n84->m_n16->Text(), "No");
  EXPECT_EQ(box().m_n85->m_n11->Text(), "Yes");

  // Row 2 has no CancelName, which swaps the pair for the single button. The same box is used
  // again, so what row 1 left visible must be hidden.
  box().Show(2, Note("confirm"), nullptr);
  EXPECT_TRUE(!box().m_n84->IsVisible() && !box().m_n85->IsVisible() && box().m_n86->IsVisible());
  EXPECT_EQ(box().m_n86->m_n11->Text(), "OK");
  EXPECT_EQ(box().m_n66->Text(), "Now");
}

TEST_F(StartLoadingViewTest, AnAnswerHidesTheBoxAndRunsOnlyItsOwnActionOnce) {
  box().Show(1, Note("confirm"), Note("cancel"));
  box().OnConfirm();
  // The first answer uses the action up, so a second one finds nothing to run.
  box().OnConfirm();
  EXPECT_FALSE(box().IsVisible());
  EXPECT_THAT(actions, ElementsAre("confirm"));
  // The cancel action stays until the next `Show`.
  box().OnCancel();
  EXPECT_THAT(actions, ElementsAre("confirm", "cancel"));

  // An action that shows the box again leaves it open, with the new actions.
  box().Show(
      "Offline", "Try again?", "Retry", "", [&] { box().Show(2, Note("again"), nullptr); }, nullptr);
  // The box has to hide before it runs the action: in the other order, hiding would undo the Show
  // made inside it.
  box().OnConfirm();
  EXPECT_TRUE(box().IsVisible());
  box().OnConfirm();
  EXPECT_THAT(actions, ElementsAre("confirm", "cancel", "again"));
}

TEST_F(StartLoadingViewTest, AMissingTipStaysHiddenButKeepsItsActions) {
  // The table has no row 99. The box stays hidden, but its answer still works, so a caller waiting
  // for it is not left hanging.
  box().Show(99, Note("confirm"), nullptr);
  EXPECT_FALSE(box().IsVisible());
  box().OnConfirm();
  EXPECT_THAT(actions, ElementsAre("confirm"));
}

TEST_F(StartLoadingViewTest, ALinkInATipOpensInTheWebView) {
  AddWebView();
  box().Show(1, nullptr, nullptr);
  // Raises the click by hand, with the address that the link in row 1 carries.
  box().m_n66->OnClickLink.Raise({box().m_n66, box().m_n66, Vec2(), "https://rules.test"});
  RunFrames(3);
  const std::vector<std::string> calls = Device::TakeRecordedCalls();
  EXPECT_THAT(calls, Contains(HasSubstr("https://rules.test")));
  EXPECT_THAT(calls, ::testing::Not(Contains(HasSubstr("SystemBrowser"))));
}

}  // namespace
}  // namespace darbi::test

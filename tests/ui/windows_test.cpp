/*
 * Checks the message windows and the toast. WindowMgr queues requests by kind and opens them as
 * frames run, so the tests run frames between a request and a look at its window. Button actions
 * write to a shared list, which proves both that they ran and in what order. The toast belongs to
 * TipsWindow, which lives apart from WindowMgr and ends with the hub object.
 */
#include "engine/device/device.h"
#include "engine/device/web_page.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/plain_widgets.h"
#include "foundation/runtime/union_mono_mgr.h"
#include "services/tips.h"
#include "tests/game_support/interface.h"
#include "tests/game_support/tables.h"
#include "tests/support/engine_test.h"
#include "tests/support/taps.h"
#include "ui/bindings/common.h"
#include "ui/windows/tips_window.h"
#include "ui/windows/window_mgr.h"

namespace darbi {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

/// The frame of the window of that component, while it is showing.
template <class View>
Handle<View> Shown() {
  // std::size counts the closing null, so it is 4 here and cuts the underscore as well:
  // "FUI_ConfirmView" becomes "ConfirmView", the name looked up under the root.
  return gui::Cast<View>(gui::Root().GetChildEx(RecordName<View>().substr(std::size("FUI"))));
}

class WindowsTest : public test::EngineTest {
 protected:
  WindowsTest() { test::LoadInterface(); }

  void Tap(Handle<gui::Widget> widget) { test::Tap(*engine, *widget); }
  // The returned action holds a pointer to the fixture, so it must not run after the test has
  // ended.
  WindowMgr::Action Note(std::string what) {
    return [this, what] { actions.push_back(what); };
  }
  static std::string Toast() {
    const Handle<FUI_TipsWindow> view = TipsWindow::Instance().View;
    return view->IsOnScreen() ? view->m_n62->Text() : "";
  }

  std::vector<std::string> actions;
};

// The final flag says whether the confirm button closes the window. The first request passes true
// and makes way for the second in the same view; the second passes false, so it stays after "yes
// 2" until the other button is tapped.
TEST_F(WindowsTest, RequestsOfOneKindShowOneAfterAnother) {
  WindowMgr::ShowConfirmWindow("first", "", "Yes", "No", Note("yes 1"), Note("no 1"), true);
  WindowMgr::ShowConfirmWindow("second", "", "Yes", "No", Note("yes 2"), Note("no 2"), false);
  RunFrames(3);
  const Handle<FUI_ConfirmView> view = Shown<FUI_ConfirmView>();
  EXPECT_EQ(view->m_n65->Text(), "first");
  Tap(view->m_n78);
  RunFrames();
  EXPECT_EQ(view->m_n65->Text(), "second");
  Tap(view->m_n78);
  EXPECT_TRUE(view->IsOnScreen());
  Tap(view->m_n77);
  EXPECT_FALSE(view->IsOnScreen() || WindowMgr::Instance().IsShowConfirmView);
  EXPECT_THAT(actions, ElementsAre("yes 1", "yes 2", "no 2"));
}

TEST_F(WindowsTest, ClosingAllLeavesTheScrollingNoticeAndTheQueues) {
  // Closing before anything was shown must not create the manager.
  WindowMgr::CloseAllWindows();
  EXPECT_FALSE(WindowMgr::IsInit());
  WindowMgr::ShowNoticeWindow("stays", "", "OK", Note("ok"), false);
  WindowMgr::ShowNoticeWindow("waits", "", "OK");
  RunFrames();
  // With false as its last argument the notice runs its action but stays open, so "waits" remains
  // in the queue behind it.
  Tap(Shown<FUI_NoticeView>()->m_n67);
  WindowMgr::ShowConfirmWindow("", "", "Yes", "No", nullptr, nullptr, true);
  WindowMgr::ShowNotice2Window("", "", "OK", Note("read"));
  RunFrames();
  EXPECT_EQ(Shown<FUI_NoticeView>()->m_n65->Text(), "stays");
  EXPECT_TRUE(Shown<FUI_ConfirmView>());

  // Closes the notice and the confirm window on screen but keeps the queue, which is why "waits"
  // opens a frame later.
  WindowMgr::CloseAllWindows();
  EXPECT_FALSE(Shown<FUI_NoticeView>() || Shown<FUI_ConfirmView>());
  RunFrames();
  EXPECT_EQ(Shown<FUI_NoticeView>()->m_n65->Text(), "waits");

  Tips::DestroyWindowMgr();
  EXPECT_FALSE(WindowMgr::IsInit() || Shown<FUI_NoticeView>());
  // The scrolling notice outlives the manager, and its button still runs the action and closes it.
  Tap(Shown<FUI_Notice_2View>()->m_n67);
  EXPECT_FALSE(Shown<FUI_Notice_2View>());
  EXPECT_THAT(actions, ElementsAre("ok", "read"));
}

// The action destroys the manager in the middle of that manager's own click and asks for a new
// notice at once. The new request must survive the end of the old click.
TEST_F(WindowsTest, AnActionMayDestroyTheManager) {
  WindowMgr::ShowNoticeWindow("", "", "OK", [] {
    Tips::DestroyWindowMgr();
    WindowMgr::ShowNoticeWindow("afterwards", "", "OK");
  });
  RunFrames();
  Tap(Shown<FUI_NoticeView>()->m_n67);
  RunFrames();
  EXPECT_EQ(Shown<FUI_NoticeView>()->m_n65->Text(), "afterwards");
}

TEST_F(WindowsTest, ASystemTipBecomesWhatItsButtonNamesSay) {
  test::Tables().Add("SystemTipConfig", R"([
      {"ID": 1, "Content": "ask", "ConfirmName": "Yes", "CancelName": "No"},
      {"ID": 2, "Content": "tell", "ConfirmName": "OK"},
      {"ID": 3, "Content": "toast"},
      {"ID": 4, "Content": "nothing", "CancelName": "No"}])");
  // Two names give a question, a confirm name alone a notice, no names a toast, and a cancel name
  // alone nothing. Id 4 follows the toast of id 3, so a toast from it would replace the text
  // checked below. Id 5 has no row.
  for (const int id : {1, 3, 4, 5}) Tips::ShowSystemTips(id);
  // The text passed in takes the place of the row's "tell".
  Tips::ShowSystemTips(2, nullptr, nullptr, "instead");
  RunFrames();
  EXPECT_EQ(Shown<FUI_ConfirmView>()->m_n66->Text(), "ask");
  EXPECT_EQ(Shown<FUI_ConfirmView>()->m_n77->Text(), "No");
  EXPECT_EQ(Shown<FUI_NoticeView>()->m_n66->Text(), "instead");
  EXPECT_EQ(Toast(), "toast");
  // The toast stays the topmost child even though the windows open after it was asked for.
  EXPECT_EQ(gui::Root().Children().back(), TipsWindow::Instance().View);
  EXPECT_THAT(Logged(LogType::Error), Contains("SystemTipConfig配表找不到id = 5"));
}

TEST_F(WindowsTest, ANewToastReplacesTheOldAndFadesAtTimeScaleZero) {
  test::Tables().Add("ErrorCodeConfig", R"([{"Id": 14, "Content": "Not enough"}])");
  Time::SetScale(0);
  const float length = TipsWindow::Instance().View->m_t0->Length();
  Tips::ShowTips(14);
  // Stops just before the first toast ends, so the next one must restart the animation. With a
  // length of 1.5 seconds the second is still up at 2.8 and gone at 3.0.
  RunSeconds(length - 0.1f);
  EXPECT_EQ(Toast(), "Not enough");
  Tips::ShowTips(15);
  RunSeconds(length - 0.1f);
  EXPECT_EQ(Toast(), "异常");
  RunSeconds(0.2f);
  EXPECT_EQ(Toast(), "");
  EXPECT_THAT(Logged(LogType::Error), Contains("no ErrorCode in config:15"));

  // Without an instance the call shows nothing and must not create one.
  TipsWindow::Destroy();
  Tips::ShowTips("before Init");
  EXPECT_EQ(gui::Root().ChildCount(), 0);
  EXPECT_THAT(Logged(LogType::Error), Not(Contains("Singleton Must implement OnDestroy")));
}

TEST_F(WindowsTest, TheToastGoesWithTheHub) {
  ASSERT_TRUE(TipsWindow::HasInstance());
  Destroy(UnionMonoMgr::Instance().Object());
  RunFrames();
  EXPECT_TRUE(TipsWindow::IsNull());
  EXPECT_EQ(gui::Root().ChildCount(), 0);
  EXPECT_THAT(Logged(LogType::Error), ::testing::IsEmpty());
}

TEST_F(WindowsTest, OnlyTheScrollingNoticeOpensLinksInTheBrowser) {
  test::AddWebView();
  const std::string link = "[url=https://rules.test]" + std::string(33, 'x') + "[/url]";
  WindowMgr::ShowNoticeWindow("", link, "OK");
  RunFrames();
  Tap(Shown<FUI_NoticeView>()->m_n66);
  RunFrames(3);
  const std::vector<std::string> calls = Device::TakeRecordedCalls();
  // The address must turn up among the recorded calls, but not in one to the system browser, so
  // this notice opens its link inside the game.
  EXPECT_THAT(calls, Contains(HasSubstr("https://rules.test")));
  EXPECT_THAT(calls, Not(Contains(HasSubstr("SystemBrowser"))));

  WindowMgr::ShowNotice2Window("", link, "OK");
  RunFrames();
  Tap(Shown<FUI_Notice_2View>()->m_n75->GetChildAt(0));
  EXPECT_THAT(Device::TakeRecordedCalls(), Contains(R"(SystemBrowser.Open("https://rules.test"))"));
}

// Opening must be finished by 0.35 seconds, and closing ends between 0.25 and 0.35. The window
// still counts as showing while it shrinks. As the scale is 0, the animation can't run on game
// time.
TEST_F(WindowsTest, AnAnimatedWindowScalesItsFrameWhileTheFightIsPaused) {
  Time::SetScale(0);
  const Handle<ConfirmWindow> window = gui::Create<ConfirmWindow>();
  window->animation = true;
  window->Show();
  EXPECT_EQ(window->Frame()->Scale, Vec2(0.1f));
  RunSeconds(0.35f);
  EXPECT_EQ(window->Frame()->Scale, Vec2(1));
  window->Hide();
  RunSeconds(0.25f);
  EXPECT_TRUE(window->IsShowing());
  RunSeconds(0.1f);
  EXPECT_FALSE(window->IsShowing());
}

}  // namespace
}  // namespace darbi

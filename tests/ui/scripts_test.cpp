/*
 * Drives the GUI from Lua through the bindings that RegisterUi() sets up: views and their fields,
 * windows, toasts and timed calls. Most checks are Lua asserts inside the scripts; results that
 * need taps or passing time are kept in Lua globals and read back with Eval after the engine has
 * run.
 */
#include "engine/device/screen.h"
#include "tests/game_support/interface.h"
#include "tests/game_support/tables.h"
#include "tests/support/script_test.h"
#include "tests/support/taps.h"
#include "ui/register.h"

namespace darbi {
namespace {

using ::testing::HasSubstr;

class InterfaceScriptsTest : public test::ScriptTest {
 protected:
  InterfaceScriptsTest() {
    RegisterUi();
    test::LoadInterface();
  }

  // The expression is evaluated at the moment of the tap, so it can name a global or look up a
  // window that has only just opened.
  void Tap(std::string_view expression) { test::Tap(*engine, *Eval<Handle<gui::Widget>>(expression)); }
};

// SetOnClick replaces the earlier handler, so error("replaced") must never run, while
// OnTouchBegin:Add adds a listener. The touch comes before the click, which gives "Go" and then
// "red". ShownText is the text without its colour tags.
TEST_F(InterfaceScriptsTest, AScriptBuildsAViewAndDisposesItInItsClick) {
  RunLua(R"(
    view = Gui.Packages.Create("CommonBoth", "Notice_2View")
    Gui.Root:AddChild(view)
    view:Center()
    view.m_n75:AddItemFromPool().m_n66.Text = "[color=#FF0000]red[/color]"
    button = view:GetChild("n67")
    button.Text = "Go"
    seen = {}
    button.OnTouchBegin:Add(function(context) seen[#seen + 1] = context.sender.Text end)
    button:SetOnClick(function() error("replaced") end)
    button:SetOnClick(function()
      seen[#seen + 1] = view.m_n75:GetChildAt(0):GetChild("n66").ShownText
      view.m_t0:Play(function() view:Dispose() end)
    end))");
  Tap("button");
  // Leaves time for transition t0 to end, as its callback disposes the view. The button goes with
  // its parent, so the script's reference then raises an error instead of reaching a dead widget.
  RunSeconds(1);
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ' ')"), "Go red");
  EXPECT_THAT(LuaError("button.Text = 'gone'"), HasSubstr("destroyed"));
  EXPECT_THAT(LuaError("Gui.Root:GetChildAt(99)"), HasSubstr("99"));
}

TEST_F(InterfaceScriptsTest, ScriptsReachTheBoundFieldsAndTheAdditions) {
  // A 3:4 display, the shape for which NotchIpadAdapt changes scales. The last argument is the
  // scale applied, as 0.25 and 0.75 show. Child 0, listed in the first call, gets 1 / 0.5 = 2,
  // which cancels the shrinking of its parent.
  Screen::SetDisplay(1536, 2048, 300);
  RunLua(R"(
    local view = VIZO.Fight.FUI_FightView.CreateInstance()
    assert(view["m_mechaBtn"] == view:GetChild("n124") and view.ResourceUrl == VIZO.Fight.FUI_FightView.URL)
    view.m_n48.m_c1.SelectedIndex = 1
    assert(view.m_n48.m_c1.SelectedPage == "on" and view.m_n48.m_button.SelectedPage == "up")

    view:NotchIpadAdapt({0}, 0.5, 0.5, 0.5)
    view.m_n16:NotchIpadAdapt(nil, 0.5, 0.5, 0.25)
    view.m_n37:NotchIpadAdapt(0.5, 0.5, 0.75)
    assert(view:GetChildAt(0).Scale.x == 2 and view.m_n16.Scale.x == 0.25 and view.m_n37.Scale.x == 0.75)

    local shared = {}
    view:SetNilObject(shared)
    assert(Gui.Panel.GetNilObject() == shared and view.m_n16:GetNilObject() == shared))");
}

TEST_F(InterfaceScriptsTest, ScriptsShowWindowsAndToasts) {
  test::Tables()
      .Add("ErrorCodeConfig", R"([{"Id": 14, "Content": "Not enough"}])")
      .Add("SystemTipConfig", R"([{"ID": 3, "Content": "tip"}])");
  // The Lua type of the argument decides: the number 14 is looked up in ErrorCodeConfig, while the
  // string "14" is shown as it stands.
  RunLua(R"(
    local toast = Assets.Script.Outer.Common.TipsWindow.Instance.View.m_n62
    WindowMgr.ShowTips(14)
    assert(toast.Text == "Not enough")
    WindowMgr.ShowTips("14")
    assert(toast.Text == "14")
    WindowMgr.ShowSystemTips(3)
    assert(toast.Text == "tip")
    WindowMgr.ShowNoticeWindow("Title", "Text", "OK", function() clicked = true end)
    WindowMgr.ShowNotice2Window("Title", "Text", "OK"))");
  // Window requests wait in a queue until a frame runs, so there is nothing to tap before this.
  RunFrames();
  Tap("Gui.Root:GetChildEx('Notice_2View').m_n67");
  Tap("Gui.Root:GetChildEx('NoticeView').m_n67");
  EXPECT_TRUE(Eval<bool>("clicked and not WindowMgr.Instance.IsShowNoticeView"));
}

TEST_F(InterfaceScriptsTest, AScriptsTimedCallIsNamedByWhereItsFunctionWasWritten) {
  // A timed call is named by source and line, and both closures made by Note come from one line,
  // so they share a name. Moving another of these functions onto that line would make the cancel
  // take it too.
  RunLua(R"(
    tips = Assets.Script.Outer.Common.TipsWindow.Instance
    calls = {}
    local function Note(what) return function() calls[#calls + 1] = what end end
    tips:Invoke(function() end, 0.5)
    tips:Invoke(Note("soon"), 0.25)
    tips:Invoke(Note("dropped"), 0.75)
    tips:Invoke(function() calls[#calls + 1] = "late" end, 0.75)
    local place = debug.getinfo(Note("any"), "S")
    noteName = place.short_src .. ":" .. place.linedefined)");
  // Both calls of one piece of code go with one cancel, and the others stay.
  RunLua("tips:CancelInvoke(noteName)");
  // Goes past 0.25 seconds, when the first "soon" would have run. The new one is due at 0.5 and
  // "late" at 0.75, both before the 0.9 reached below.
  RunSeconds(0.4f);
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ' ')"), "");
  RunLua("tips:Invoke(function() calls[#calls + 1] = 'soon' end, 0.1)");
  RunSeconds(0.5f);
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ' ')"), "soon late");
  EXPECT_THAT(LuaError("tips:Invoke(nil, 1)"), HasSubstr("no action"));
}

}  // namespace
}  // namespace darbi

/*
 * Exposes the window manager and the toast to scripts. Most entries go straight to the C++
 * functions, while `Instance` goes through a lambda that wraps the reference in a handle. The
 * toast's timed calls take a detour through a helper, because a script function must first be
 * split into a key and something to call.
 */
#include "engine/script/module.h"
#include "engine/script/value.h"
#include "ui/bindings/common.h"
#include "ui/register.h"
#include "ui/windows/tips_window.h"
#include "ui/windows/window_mgr.h"

namespace darbi {

namespace {

/// A script's timed call goes by the place where its function was written, which is what `CancelInvoke` is given.
void InvokeScriptCallback(TipsWindow& window, script::Function action, float time) {
  // An empty function is refused here, before its place of definition is asked for, so the script
  // hears of it at the call and not when the time is up.
  if (!action) Fail("there is no action to call");
  // The lambda holds its own copy of `action`, since it runs after this function has returned.
  // Closures written at one place in a script share one key.
  window.Invoke(
      action.DefinitionPlace(), [action] { action.CallIfPresent(); }, time);
}

}  // namespace

void BindWindows(script::Module& module) {
  module.Class<WindowMgr, Component>("WindowMgr")
      .StaticProperty("Instance", [] { return Handle(WindowMgr::Instance()); })
      .Static("IsInit", WindowMgr::IsInit)
      .Static("ShowConfirmWindow", WindowMgr::ShowConfirmWindow)
      .Static("ShowNoticeWindow", WindowMgr::ShowNoticeWindow, true)
      .Static("ShowNotice2Window", WindowMgr::ShowNotice2Window, true)
      .Static("ShowSystemTips", WindowMgr::ShowSystemTips, true)
      .Static("ShowTips", script::Overload<int>(WindowMgr::ShowTips))
      .Static("ShowTips", script::Overload<std::string_view>(WindowMgr::ShowTips))
      .Static("CloseAllWindows", WindowMgr::CloseAllWindows)
      .Property("IsShowConfirmView", &WindowMgr::IsShowConfirmView)
      .Property("IsShowNoticeView", &WindowMgr::IsShowNoticeView)
      .Property("IsShowNotice2View", &WindowMgr::IsShowNotice2View);

  // The same class under the name of its singleton base.
  module.Class<TipsWindow>("Assets.Script.Utils.Singleton_TipsWindow");
  // `Invoke` is bound to the free function above, which takes the window as its first parameter in
  // place of `this`.
  module.Class<TipsWindow>("Assets.Script.Outer.Common.TipsWindow")
      .StaticProperty("Instance", [] { return Handle(TipsWindow::Instance()); })
      .Static("HasInstance", TipsWindow::HasInstance)
      .Static("Destroy", TipsWindow::Destroy)
      .Method("Initialized", &TipsWindow::Initialized)
      .Method("IsInit", &TipsWindow::IsInit)
      .Method("StartCoroutine", &TipsWindow::StartCoroutine)
      .Method("StopCoroutine", &TipsWindow::StopCoroutine)
      .Method("StopAllCoroutines", &TipsWindow::StopAllCoroutines)
      .Method("Invoke", InvokeScriptCallback)
      .Method("CancelInvoke", &TipsWindow::CancelInvoke)
      .Property("NeedUpdate", &TipsWindow::NeedUpdate, &TipsWindow::SetNeedUpdate)
      .Property("enabled", &TipsWindow::enabled)
      .Property("View", &TipsWindow::View)
      .Method("Init", &TipsWindow::Init)
      .Method("Show", &TipsWindow::Show);
}

}  // namespace darbi

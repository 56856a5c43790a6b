/*
 * Queues message requests and feeds them to three windows, one for each kind. The static functions
 * for windows only append to a queue; `OnFrame` makes the windows once their package is loaded and
 * hands the oldest request to each window that isn't busy. Showing sets that kind's busy flag, and
 * the window's `OnHidden` clears it, which lets the next request through. Toasts skip the queues
 * and go straight to TipsWindow.
 */
#include "ui/windows/window_mgr.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"
#include "ui/bindings/binding.h"
#include "ui/windows/tips_window.h"

namespace darbi {
namespace {

Handle<WindowMgr>& Slot() { return Global<Handle<WindowMgr>>(); }

// The request leaves the queue before the window is filled, so one that fails in `Set` isn't tried
// again in every frame. With A and B waiting, A is shown now and B stays queued until A's window
// has raised `OnHidden`.
template <class Window, class Info>
void ShowNext(Handle<Window> window, std::deque<Info>& queue, bool& isBusy) {
  if (isBusy || queue.empty()) return;
  const Info info = std::move(queue.front());
  queue.pop_front();
  window->Set(info);
  window->Show();
  isBusy = true;
}

}  // namespace

WindowMgr& WindowMgr::Instance() {
  // The slot is empty before the first use and again after the manager was destroyed; both lead to
  // a new one.
  if (!Slot()) {
    const Handle<SceneObject> object = SceneObject::Create("WindowMgr");
    object->KeepAcrossScenes();
    Slot() = object->AddComponent<WindowMgr>();
  }
  return *Slot();
}

bool WindowMgr::IsInit() { return static_cast<bool>(Slot()); }

void WindowMgr::ShowConfirmWindow(std::string title, std::string content, std::string agreeName,
                                  std::string disagreeName, Action agreeAction, Action disagreeAction,
                                  bool isClickHide) {
  Instance()._confirmQueue.push_back({std::move(title), std::move(content), std::move(agreeName),
                                      std::move(disagreeName), std::move(agreeAction), std::move(disagreeAction),
                                      isClickHide});
}

void WindowMgr::ShowNoticeWindow(std::string title, std::string content, std::string btnName, Action clickAction,
                                 bool isClickHide) {
  Instance()._noticeQueue.push_back(
      {std::move(title), std::move(content), std::move(btnName), std::move(clickAction), isClickHide});
}

void WindowMgr::ShowNotice2Window(std::string title, std::string content, std::string btnName, Action clickAction,
                                  bool isClickHide) {
  Instance()._notice2Queue.push_back(
      {std::move(title), std::move(content), std::move(btnName), std::move(clickAction), isClickHide});
}

void WindowMgr::ShowSystemTips(int tipsId, Action confirmAction, Action cancelAction,
                               const std::optional<std::string>& content, bool isClickHide) {
  const ConfigRef<SystemTipConfig> tip = ConfigDataMgr::GetConfigData<SystemTipConfig>(tipsId);
  if (!tip) return Log::Error("SystemTipConfig配表找不到id = {}", tipsId);

  // The caller's text wins over the row's, even when it is an empty string; only a missing one
  // falls back to the table.
  const std::string text = content.value_or(tip->Content);
  const bool canConfirm = !tip->ConfirmName.empty();
  const bool canCancel = !tip->CancelName.empty();
  // The button names choose the form. Both give a confirm window, ConfirmName alone gives a notice
  // that drops `cancelAction`, and neither gives a toast that drops both actions. A row with
  // CancelName alone shows nothing.
  if (canConfirm && canCancel) {
    ShowConfirmWindow(tip->Title, text, tip->ConfirmName, tip->CancelName, std::move(confirmAction),
                      std::move(cancelAction), isClickHide);
  } else if (canConfirm) {
    ShowNoticeWindow(tip->Title, text, tip->ConfirmName, std::move(confirmAction), isClickHide);
  } else if (!canCancel) {
    ShowTips(text);
  }
}

void WindowMgr::ShowTips(std::string_view tips) { TipsWindow::Instance().Show(tips); }

void WindowMgr::ShowTips(int status) {
  // A status without a row is logged and still gets a general text, so the player sees that
  // something happened.
  if (const auto error = ConfigDataMgr::GetConfigData<ErrorCodeConfig>(status)) return ShowTips(error->Content);
  Log::Error("no ErrorCode in config:{}", status);
  ShowTips("异常");
}

void WindowMgr::CloseAllWindows() {
  // Reads the slot and not `Instance`, so that closing doesn't make a manager. The window handles
  // are checked too, as they stay empty until the package is loaded.
  const Handle<WindowMgr> manager = Slot();
  if (manager && manager->_noticeWindow) manager->_noticeWindow->Hide();
  if (manager && manager->_confirmWindow) manager->_confirmWindow->Hide();
}

// Tries at once in case the package is already loaded; otherwise `OnFrame` tries again in each
// frame.
void WindowMgr::OnCreate() { MakeWindows(); }

void WindowMgr::OnFrame() {
  if (!MakeWindows()) return;
  ShowNext(_confirmWindow, _confirmQueue, IsShowConfirmView);
  ShowNext(_noticeWindow, _noticeQueue, IsShowNoticeView);
  ShowNext(_notice2Window, _notice2Queue, IsShowNotice2View);
}

void WindowMgr::OnDestroy() {
  gui::Dispose(_noticeWindow);
  gui::Dispose(_confirmWindow);
  // The scrolling notice stays on purpose: one that is being read outlasts a restart of the game.
}

template <class Window>
Handle<Window> WindowMgr::MakeWindow(bool& isBusy) {
  const Handle<Window> window = gui::Create<Window>();
  // The flag is captured by reference and written long after this call, so the caller must pass a
  // field of the manager and not a local variable.
  window->OnHidden.Add(*this, [&isBusy] { isBusy = false; });
  // A damaged component costs only the messages of its own kind.
  Guarded([&] { window->Init(); });
  return window;
}

bool WindowMgr::MakeWindows() {
  // The confirm window is the last of the three to be made, so once its handle was set the other
  // two were made as well. Keep it last if the order below changes.
  if (_confirmWindow.WasSet()) return true;
  if (!gui::Packages::Has(kCommonBothPackage)) return false;
  _noticeWindow = MakeWindow<NoticeWindow>(IsShowNoticeView);
  _notice2Window = MakeWindow<Notice2Window>(IsShowNotice2View);
  _confirmWindow = MakeWindow<ConfirmWindow>(IsShowConfirmView);
  return true;
}

}  // namespace darbi

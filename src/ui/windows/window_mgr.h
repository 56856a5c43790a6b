#pragma once

#include <deque>
#include <optional>

#include "engine/scene/component.h"
#include "ui/windows/message_windows.h"

namespace darbi {

/// Shows messages one at a time for each kind of window, so that none overwrites another. Requests that come before
/// the package "CommonBoth" is loaded wait for it.
class WindowMgr : public Component {
 public:
  using Action = std::function<void()>;

  /// Made on first use, on an object that outlives scenes.
  static WindowMgr& Instance();
  static bool IsInit();

  static void ShowConfirmWindow(std::string title, std::string content, std::string agreeName, std::string disagreeName,
                                Action agreeAction, Action disagreeAction, bool isClickHide);
  static void ShowNoticeWindow(std::string title, std::string content, std::string btnName,
                               Action clickAction = nullptr, bool isClickHide = true);
  static void ShowNotice2Window(std::string title, std::string content, std::string btnName,
                                Action clickAction = nullptr, bool isClickHide = true);

  /// Shows a row of the system tip table: as a confirm window, a notice window or a toast, by the button names it has.
  static void ShowSystemTips(int tipsId, Action confirmAction = nullptr, Action cancelAction = nullptr,
                             const std::optional<std::string>& content = std::nullopt, bool isClickHide = true);
  static void ShowTips(std::string_view tips);
  /// A toast of the error-code table's text for a status of the server.
  static void ShowTips(int status);

  /// Hides the notice and confirm windows. The scrolling notice stays on purpose, and so do the queued requests.
  static void CloseAllWindows();

  /// Whether that kind's window is busy with a request.
  bool IsShowConfirmView = false;
  bool IsShowNoticeView = false;
  bool IsShowNotice2View = false;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class Window>
  Handle<Window> MakeWindow(bool& isBusy);
  /// Answers whether the windows are there.
  bool MakeWindows();

  Handle<ConfirmWindow> _confirmWindow;
  Handle<NoticeWindow> _noticeWindow;
  Handle<Notice2Window> _notice2Window;
  std::deque<ConfirmInfo> _confirmQueue;
  std::deque<NoticeInfo> _noticeQueue;
  std::deque<NoticeInfo> _notice2Queue;
};

}  // namespace darbi

#include "services/tips.h"

#include "engine/scene/scene_object.h"
#include "ui/windows/tips_window.h"
#include "ui/windows/window_mgr.h"

namespace darbi {

void Tips::ShowSystemTips(int tipsId, Action confirmAction, Action cancelAction,
                          const std::optional<std::string>& content, bool isClickHide) {
  WindowMgr::ShowSystemTips(tipsId, std::move(confirmAction), std::move(cancelAction), content, isClickHide);
}

void Tips::ShowTips(std::string_view tips) { WindowMgr::ShowTips(tips); }
void Tips::ShowTips(int status) { WindowMgr::ShowTips(status); }

void Tips::InitTipsWindow() {
  if (!TipsWindow::HasInstance()) TipsWindow::Instance().Init();
}

void Tips::DestroyWindowMgr() {
  // At once, so that a message asked for later in this frame reaches the new manager.
  if (WindowMgr::IsInit()) DestroyNow(Handle(WindowMgr::Instance().Object()));
}

}  // namespace darbi

/*
 * Carries the message requests of the service layer over to the window manager and the toast, and
 * controls when these two are set up and torn down.
 */
#include "services/tips.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"
#include "ui/windows/tips_window.h"
#include "ui/windows/window_mgr.h"

namespace darbi {

void Tips::ShowSystemTips(int tipsId, Action confirmAction, Action cancelAction,
                          const std::optional<std::string>& content, bool isClickHide) {
  WindowMgr::ShowSystemTips(tipsId, std::move(confirmAction), std::move(cancelAction), content, isClickHide);
}

// Tells a caller beforehand whether the row would put up a button to confirm with. An empty
// CancelName doesn't matter, as such a row still becomes a notice window.
bool Tips::CanAsk(int tipsId, std::string_view asker) {
  const ConfigRef<SystemTipConfig> tip = ConfigDataMgr::GetConfigData<SystemTipConfig>(tipsId);
  if (!tip) {
    Log::Error("SystemTipConfig has no row {}, so {} asks nothing", tipsId, asker);
  } else if (tip->ConfirmName.empty()) {
    Log::Error("SystemTipConfig row {}: ConfirmName: without a button to answer with, {} asks nothing", tipsId, asker);
  }
  return tip && !tip->ConfirmName.empty();
}

void Tips::ShowTips(std::string_view tips) { WindowMgr::ShowTips(tips); }
void Tips::ShowTips(int status) { WindowMgr::ShowTips(status); }

void Tips::InitTipsWindow() {
  // A toast that is already there is left as it is, instead of having its view built anew.
  if (!TipsWindow::HasInstance()) TipsWindow::Instance().Init();
}

// Asks `IsInit` first, because `Instance` would make a manager only to have it destroyed.
void Tips::DestroyWindowMgr() {
  // At once, so that a message asked for later in this frame reaches the new manager.
  if (WindowMgr::IsInit()) DestroyNow(Handle(WindowMgr::Instance().Object()));
}

}  // namespace darbi

/*
 * Keeps one toast view in the interface's tree and replays its transition for each text. `Init`
 * builds the view hidden, `Show` fills and plays it, and `OnDestroy` disposes of it.
 */
#include "ui/windows/tips_window.h"

#include "foundation/runtime/union_mono_mgr.h"
#include "ui/bindings/common.h"

namespace darbi {
namespace {

/// Over the message windows.
constexpr int kSortingOrder = 5;

}  // namespace

TipsWindow::TipsWindow() {
  UnionMonoMgr::Instance().OnHubDestroyed.Add(*this, [] { Destroy(); });
}

void TipsWindow::Init() {
  // The exchange stores the new view and disposes of the former one, so a repeated `Init` leaves
  // no second toast in the tree.
  gui::Dispose(std::exchange(View, FUI_TipsWindow::CreateInstance()));
  Require(View, "the component Common/TipsWindow").SetSortingOrder(kSortingOrder);
  View->MakeFullScreen();
  View->SetVisible(false);
  gui::Root().AddChild(*View);
  Initialized();
}

void TipsWindow::Show(std::string_view tips) {
  if (!View) return;
  View->SetVisible(true);
  View->m_n62->SetText(tips);
  // The callback holds its own handle to the view and not `this`, so it doesn't need the window
  // when the transition ends.
  View->GetTransitionAt(0)->Play(*View, [view = View] { view->SetVisible(false); });
}

void TipsWindow::OnDestroy() { gui::Dispose(std::exchange(View, nullptr)); }

}  // namespace darbi

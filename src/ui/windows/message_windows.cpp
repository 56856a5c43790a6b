/*
 * Builds three message windows on one base that fits the pane to the screen, wires the buttons and
 * can scale the frame in and out. Each `Set` calls `Init` before it writes texts and actions,
 * because these go into the view that `OnInit` fetches. Hiding ends in `OnHidden`, on which the
 * window manager relies to show its next message.
 */
#include "ui/windows/message_windows.h"

#include "engine/device/facilities.h"
#include "engine/tweens/tween.h"
#include "services/platform/kit/sdk_mgr.h"
#include "ui/bindings/common.h"

namespace darbi {
namespace {

/// Under the toast.
constexpr int kSortingOrder = 3;
// The share of full size from which the frame grows and to which it shrinks.
constexpr float kSmallScale = 0.1f;
constexpr float kAnimationSeconds = 0.3f;
constexpr std::string_view kScrollingText = "ui://CommonBoth/Text_1";

}  // namespace

void BaseWindow::InitUi(Handle<gui::Panel> pane) {
  SetContentPane(Require(pane, "a window's component"));
  pane->MakeFullScreen();
  Center();
  SetSortingOrder(kSortingOrder);
}

void BaseWindow::WatchLinks(gui::RichText& text) { text.OnClickLink.Add(*this, &BaseWindow::OnClickLink); }

void BaseWindow::SetAction(gui::Widget& button, std::function<void()> action, bool hides) {
  // The action runs first and the window hides second. An empty action is allowed: the button then
  // only hides the window, or does nothing when `hides` is false.
  button.OnClick.Set(*this, [this, action = std::move(action), hides] {
    if (action) action();
    if (hides) Hide();
  });
}

void BaseWindow::OnClickLink(const gui::EventContext& context) {
  SdkMgr::OpenUrl("", context.data, SdkMgr::kOpenInWebView, false);
}

void BaseWindow::DoShowAnimation() {
  if (!animation) return OnShown();
  // With the pivot in the middle the frame grows from its centre and not from a corner.
  Frame()->SetPivot({0.5f, 0.5f});
  ScaleFrame(kSmallScale, 1, [this] { OnShown(); });
}

void BaseWindow::DoHideAnimation() {
  if (!animation) return HideImmediately();
  // Starts from the scale the frame has now, so that hiding a window that is still growing makes
  // no jump: a frame at 0.6 shrinks from 0.6 to 0.1.
  ScaleFrame(Frame()->Scale.x, kSmallScale, [this] { HideImmediately(); });
}

void BaseWindow::OnShown() { Frame()->SetVisible(true); }

void BaseWindow::OnHide() {
  // The event below goes out even when there is no frame, so that whoever waits for the window to
  // close isn't left waiting.
  if (Frame()) Frame()->SetVisible(false);
  OnHidden.Raise();
}

void BaseWindow::ScaleFrame(float from, float to, std::function<void()> onComplete) {
  // Ends this window's earlier tween first, as two at once would both write the frame's scale.
  Tweens::KillOwnedBy(*this);
  const auto setScale = [this](float scale) { Frame()->Scale = Vec2(scale); };
  setScale(from);
  // In the world's group on purpose: the end of a fight stops the interface's tweens, and would strand the window.
  Tweens::Value(*this, from, to, kAnimationSeconds, setScale).IgnoreTimeScale().OnComplete(std::move(onComplete));
}

void ConfirmWindow::OnInit() {
  const Handle<FUI_ConfirmWindow> pane = FUI_ConfirmWindow::CreateInstance();
  InitUi(pane);
  _view = pane->m_frame;
  WatchLinks(*_view->m_n66);
}

void ConfirmWindow::Set(const ConfirmInfo& info) {
  Init();
  _view->m_n65->SetText(info.Title);
  _view->m_n66->SetText(info.Content);
  _view->m_n78->m_n11->SetText(info.AgreeName);
  _view->m_n77->m_title->SetText(info.DisagreeName);
  SetAction(*_view->m_n78, info.AgreeAction, info.IsClickHide);
  SetAction(*_view->m_n77, info.DisagreeAction, true);
}

void NoticeWindow::OnInit() {
  const Handle<FUI_NoticeWindow> pane = FUI_NoticeWindow::CreateInstance();
  InitUi(pane);
  _view = pane->m_frame;
  WatchLinks(*_view->m_n66);
  animation = false;
}

void NoticeWindow::Set(const NoticeInfo& info) {
  Init();
  _view->m_n65->SetText(info.Title);
  _view->m_n66->SetText(info.Content);
  _view->m_n67->m_title->SetText(info.AgreeName);
  SetAction(*_view->m_n67, info.AgreeAction, info.IsClickHide);
}

void Notice2Window::OnInit() {
  const Handle<FUI_Notice_2Window> pane = FUI_Notice_2Window::CreateInstance();
  InitUi(pane);
  _view = pane->m_frame;
  // Empties the list first, so that the text item added next is its only one. That item is kept in
  // `_content`, and each `Set` writes into it again.
  _view->m_n75->RemoveChildrenToPool();
  _content = gui::Cast<FUI_Text_1>(_view->m_n75->AddItemFromPool(kScrollingText))->m_n66;
  WatchLinks(*_content);
}

void Notice2Window::Set(const NoticeInfo& info) {
  Init();
  _view->m_n65->SetText(info.Title);
  _content->SetText(info.Content);
  // Back to the start, or a new text would open at the place where the last one was left.
  _view->m_n75->SetScrollOffset({});
  _view->m_n67->m_title->SetText(info.AgreeName);
  SetAction(*_view->m_n67, info.AgreeAction, info.IsClickHide);
}

void Notice2Window::OnClickLink(const gui::EventContext& context) { SystemBrowser::Open(context.data); }

}  // namespace darbi

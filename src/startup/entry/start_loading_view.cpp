/*
 * Binds the start-up package's components and runs its message box. Both Show overloads store the
 * two actions, and a button hides the box and passes the matching one to Answer. Init must run
 * once before the first Show, since it connects the buttons.
 */
#include "startup/entry/start_loading_view.h"

#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"
#include "services/platform/kit/sdk_mgr.h"

namespace darbi {

void StartLoadingBinder::BindAll() {
  BindingList<FUI_StartLoadingView, FUI_Progress, FUI_MessageView, FUI_CancelBtn, FUI_ConfirmBtn>::Register();
}

void FUI_StartLoadingView::OnConstruct() {
  Binding::OnConstruct();
  // `m_version` is bound to the child "n17", so a child that is really named "version" is a spare
  // one.
  if (const auto spare = GetChild("version")) spare->SetVisible(false);
}

void FUI_MessageView::Init() {
  SetVisible(false);
  m_n84->OnClick.Set(*this, [this] { OnCancel(); });
  // Both confirm buttons lead to the same action, as only one of them is visible at a time.
  m_n85->OnClick.Set(*this, [this] { OnConfirm(); });
  m_n86->OnClick.Set(*this, [this] { OnConfirm(); });
}

void FUI_MessageView::Show(std::string_view title, std::string_view content, std::string_view confirmName,
                           std::string_view cancelName, Action confirm, Action cancel) {
  _confirm = std::move(confirm);
  _cancel = std::move(cancel);
  // With an empty cancel name only `m_n86` is shown and gets the confirm text; otherwise `m_n84`
  // and `m_n85` are.
  const bool isPair = !cancelName.empty();
  m_n84->SetVisible(isPair);
  m_n85->SetVisible(isPair);
  m_n86->SetVisible(!isPair);
  if (isPair) m_n84->m_n16->SetText(cancelName);
  (isPair ? m_n85 : m_n86)->m_n11->SetText(confirmName);
  m_n65->SetText(title);
  m_n66->SetText(content);
  SetVisible(true);
}

void FUI_MessageView::Show(int tipsId, Action confirm, Action cancel) {
  _confirm = std::move(confirm);
  _cancel = std::move(cancel);
  const auto tip = ConfigDataMgr::GetConfigData<SystemTipConfig>(tipsId);
  if (!tip) return;
  m_n66->OnClickLink.Set(*this, OnClickLink);
  // The actions go over as copies, because the other overload assigns its parameters to these same
  // fields.
  Show(tip->Title, tip->Content, tip->ConfirmName, tip->CancelName, _confirm, _cancel);
}

void FUI_MessageView::Answer(Action& slot) {
  SetVisible(false);
  TakeAndCall(slot);
}

void FUI_MessageView::OnClickLink(const gui::EventContext& context) {
  SdkMgr::OpenUrl("", context.data, SdkMgr::kOpenInWebView, false);
}

}  // namespace darbi

#pragma once

#include <functional>

#include "ui/bindings/binding.h"

// The components of the package "StartLoading", which is loaded before the rest of the interface.
namespace darbi {

inline constexpr std::string_view kStartLoadingPackage = "StartLoading";

struct FUI_Progress : Binding<FUI_Progress, gui::ProgressBar> {
  DARBI_BINDING(FUI_Progress, kStartLoadingPackage, "ui://ml5ojxwzdf9yz");
  DARBI_FIELD(Handle<gui::Image>, m_n0);
  DARBI_FIELD(Handle<gui::Image>, m_bar);
};

struct FUI_CancelBtn : Binding<FUI_CancelBtn, BoundButton> {
  DARBI_BINDING(FUI_CancelBtn, kStartLoadingPackage, "ui://ml5ojxwzomfj26");
  DARBI_FIELD(Handle<gui::Image>, m_n15);
  DARBI_FIELD(Handle<gui::TextField>, m_n16);
};

struct FUI_ConfirmBtn : Binding<FUI_ConfirmBtn, BoundButton> {
  DARBI_BINDING(FUI_ConfirmBtn, kStartLoadingPackage, "ui://ml5ojxwzomfj27");
  DARBI_FIELD(Handle<gui::Image>, m_n13);
  DARBI_FIELD(Handle<gui::TextField>, m_n11);
};

/// The start-up's message box. Either button hides it before its action runs, so the action may show it again.
class FUI_MessageView : public Binding<FUI_MessageView, gui::Panel> {
 public:
  using Action = std::function<void()>;

  DARBI_BINDING(FUI_MessageView, kStartLoadingPackage, "ui://ml5ojxwzomfj1x");
  DARBI_FIELD(Handle<gui::Image>, m_n81);
  DARBI_FIELD(Handle<gui::Image>, m_n71);
  /// The title and the content.
  DARBI_FIELD(Handle<gui::TextField>, m_n65);
  DARBI_FIELD(Handle<gui::RichText>, m_n66);
  /// The pair of buttons, and the single one.
  DARBI_FIELD(Handle<FUI_CancelBtn>, m_n84);
  DARBI_FIELD(Handle<FUI_ConfirmBtn>, m_n85);
  DARBI_FIELD(Handle<FUI_ConfirmBtn>, m_n86);
  DARBI_FIELD(Handle<gui::Transition>, m_t0);

  void Init();
  /// Without a `cancelName` it has the single button.
  void Show(std::string_view title, std::string_view content, std::string_view confirmName, std::string_view cancelName,
            Action confirm, Action cancel);
  /// Shows a row of the system tip table; stays hidden when there is none.
  void Show(int tipsId, Action confirm, Action cancel);
  void OnConfirm() { Answer(_confirm); }
  void OnCancel() { Answer(_cancel); }

 private:
  void Answer(Action& slot);
  static void OnClickLink(const gui::EventContext& context);

  Action _confirm;
  Action _cancel;
};

struct FUI_StartLoadingView : Binding<FUI_StartLoadingView, gui::Panel> {
  DARBI_BINDING(FUI_StartLoadingView, kStartLoadingPackage, "ui://ml5ojxwzdf9y0");
  static constexpr FieldSource kSources[] = {{"m_version", "n17"}};

  /// The background.
  DARBI_FIELD(Handle<gui::Image>, m_n8);
  DARBI_FIELD(Handle<FUI_Progress>, m_LoadProgress);
  DARBI_FIELD(Handle<gui::TextField>, m_version);
  /// The tip line.
  DARBI_FIELD(Handle<gui::TextField>, m_n10);
  DARBI_FIELD(Handle<FUI_MessageView>, m_n11);
  DARBI_FIELD(Handle<gui::Transition>, m_HideAction);

 protected:
  void OnConstruct() override;
};

namespace StartLoadingBinder {
void BindAll();
}

}  // namespace darbi

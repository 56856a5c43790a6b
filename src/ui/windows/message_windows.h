#pragma once

#include <functional>
#include <string>

#include "engine/widgets/tree/text_field.h"
#include "engine/widgets/tree/window.h"

namespace darbi {

struct FUI_ConfirmView;
struct FUI_Notice_2View;
struct FUI_NoticeView;

struct ConfirmInfo {
  std::string Title;
  std::string Content;
  std::string AgreeName;
  std::string DisagreeName;
  std::function<void()> AgreeAction;
  std::function<void()> DisagreeAction;
  /// Whether agreeing hides the window. Disagreeing always does.
  bool IsClickHide = true;
};

struct NoticeInfo {
  std::string Title;
  std::string Content;
  std::string AgreeName;
  std::function<void()> AgreeAction;
  bool IsClickHide = true;
};

/// A full-screen window with a message in its frame.
class BaseWindow : public gui::Window {
 public:
  /// Whether showing and hiding scale the frame.
  bool animation = false;
  Event<> OnHidden;

 protected:
  /// Raises when the package did not have the pane.
  void InitUi(Handle<gui::Panel> pane);
  /// Sends the clicks on the text's links to `OnClickLink`.
  void WatchLinks(gui::RichText& text);
  /// Replaces what a click on the button does.
  void SetAction(gui::Widget& button, std::function<void()> action, bool hides);

  /// Opens the link in the game's own web view.
  virtual void OnClickLink(const gui::EventContext& context);

  void DoShowAnimation() override;
  void DoHideAnimation() override;
  void OnShown() override;
  void OnHide() override;

 private:
  void ScaleFrame(float from, float to, std::function<void()> onComplete);
};

class ConfirmWindow : public BaseWindow {
 public:
  void Set(const ConfirmInfo& info);

 private:
  void OnInit() override;

  Handle<FUI_ConfirmView> _view;
};

class NoticeWindow : public BaseWindow {
 public:
  void Set(const NoticeInfo& info);

 private:
  void OnInit() override;

  Handle<FUI_NoticeView> _view;
};

/// A notice whose text scrolls, and whose links open in the system's browser.
class Notice2Window : public BaseWindow {
 public:
  void Set(const NoticeInfo& info);

 private:
  void OnInit() override;
  void OnClickLink(const gui::EventContext& context) override;

  Handle<FUI_Notice_2View> _view;
  Handle<gui::RichText> _content;
};

}  // namespace darbi

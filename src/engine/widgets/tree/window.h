#pragma once

#include "engine/widgets/tree/panel.h"

namespace darbi::gui {

/// A panel that is on the root only while it is showing. It has the size of its content pane.
class Window : public Panel {
 public:
  Handle<Panel> ContentPane() const { return _contentPane; }
  /// An earlier pane is disposed.
  void SetContentPane(Panel& pane);
  /// The content pane's child "frame".
  Handle<Panel> Frame() const;

  /// Runs `OnInit`, unless it has run. `Show` does so too.
  void Init();
  /// Puts it on the root, above those of its sorting order.
  void Show();
  void Hide();
  void HideImmediately() { RemoveFromParent(); }
  bool IsShowing() const { return static_cast<bool>(Parent()); }

 protected:
  virtual void OnInit() {}
  /// These end by calling `OnShown` and `HideImmediately`.
  virtual void DoShowAnimation() { OnShown(); }
  virtual void DoHideAnimation() { HideImmediately(); }
  virtual void OnShown() {}
  /// It has left the root, in whatever way.
  virtual void OnHide() {}

 private:
  void OnRemovedFromParent() override { OnHide(); }

  Handle<Panel> _contentPane;
  bool _isInitialised = false;
};

}  // namespace darbi::gui

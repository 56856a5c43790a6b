/*
 * Swaps a window's content pane and puts the window on the root or starts hiding it.
 */
#include "engine/widgets/tree/window.h"

#include "engine/widgets/root.h"

namespace darbi::gui {

void Window::SetContentPane(Panel& pane) {
  if (_contentPane == &pane) return;
  AddChild(pane);
  gui::Dispose(std::exchange(_contentPane, Handle(pane)));
  SetSize(pane.Size());
  AddRelation(pane, Relation::Size);
}

Handle<Panel> Window::Frame() const { return _contentPane ? _contentPane->GetChild("frame").As<Panel>() : nullptr; }

void Window::Init() {
  if (_isInitialised) return;
  OnInit();
  // Set last, so an `OnInit` that throws runs again next time.
  _isInitialised = true;
}

void Window::Show() {
  Init();
  // Asked before `AddChild` gives it a parent; a window already showing is not animated again.
  const bool wasShowing = IsShowing();
  Root().AddChild(*this);
  if (!wasShowing) DoShowAnimation();
}

void Window::Hide() {
  if (IsShowing()) DoHideAnimation();
}

}  // namespace darbi::gui

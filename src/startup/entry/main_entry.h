#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace darbi {

namespace gui {
class PlainSlider;
class PlainText;
}  // namespace gui

/// The first scene's component. It reads the start-up configuration, fetches the expansion file when that asks for
/// one, and goes on to the scene "Client". No interface package is loaded yet, so it shows plain widgets.
class Main final : public Component {
 public:
  static Handle<Main> instance();

  void ShowTips(std::string content);
  void GotoClientScene();

  /// Why it will go no further, once that is so; for a host that nobody watches.
  const std::optional<std::string>& StopReason() const { return _stopReason; }

 private:
  void OnCreate() override;
  void OnPause(bool paused) override;

  void CheckObb();
  void OnObbProgress(bool complete, bool success, float progress);
  void Stop(std::string reason);

  Handle<gui::PlainText> _display;
  Handle<gui::PlainText> _progressText;
  Handle<gui::PlainSlider> _progressSlider;
  /// The expansion file is complete, and the next resume goes on.
  bool _isWaitingFocus = false;
  std::optional<std::string> _stopReason;
};

}  // namespace darbi

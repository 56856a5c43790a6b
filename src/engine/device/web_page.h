#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace darbi {

/// The stand-in for the platform's embedded web view. It fetches nothing: it keeps a history of addresses and notes
/// its calls with `Device::RecordCall`.
class WebPage : public Component {
 public:
  /// Asked when the user wants the page gone; answers whether it may close.
  std::function<bool()> ShouldClose;

  /// Forgets the pages that lay ahead in the history.
  void Load(std::string_view url);
  void Reload();
  /// Empty before the first page.
  std::string Url() const;

  bool CanGoBack() const { return _position > 1; }
  bool CanGoForward() const { return _position < _history.size(); }
  /// At the end of the history these do nothing.
  void GoBack();
  void GoForward();

  /// Fades in while it slides up from the bottom edge.
  void Show(float seconds);
  bool IsShown() const { return _isShown; }
  /// For the host: the user closes the page by the platform's own means.
  void RequestClose();

 private:
  void OnDisable() override { _isShown = false; }

  std::vector<std::string> _history;
  /// How many pages there are up to and including the present one.
  size_t _position = 0;
  bool _isShown = false;
};

/// Lets scenes and templates hold a "WebPage".
void RegisterDeviceComponents();

}  // namespace darbi

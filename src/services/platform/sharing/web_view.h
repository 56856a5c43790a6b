#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace darbi {

class WebPage;

/// The in-game window for web pages. Its object has a `WebPage` at "Panel/WebView", and the buttons "btnGoback",
/// "btnReturn", "btnRefreash" and "btnGoForward" below "Image".
class WebView final : public Component {
 public:
  /// The scene's own window, "WebRoot/WebView", which closing only hides; or else a copy of the asset "WebView", which
  /// closing destroys. Raises when there is neither.
  static WebView& CreateWebView();

  /// The callback gets true when the window closes.
  void OpenUrl(std::string_view url, std::function<void(bool)> callBack);

  void OnGoBack();
  void OnGoForward();
  void OnRefreash();
  void OnReturn() { OnClose(); }
  /// Always true: the page may close.
  bool OnClose();

 private:
  void OnCreate() override;

  std::function<void(bool)> _callBack;
  Handle<WebPage> _pageView;
  bool _destroy = false;
  int _pagesOpened = 0;
};

}  // namespace darbi

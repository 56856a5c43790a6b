/*
 * Imitates a browser's history with a list and a count: moving back or forward changes only the
 * count, and loading cuts the list there.
 */
#include "engine/device/web_page.h"

#include "engine/device/device.h"
#include "engine/scene/component_classes.h"

namespace darbi {
namespace {
constexpr std::string_view kWebPage = "WebPage";
}  // namespace

void WebPage::Load(std::string_view url) {
  Device::RecordCall(kWebPage, "Load", {url});
  // With pages A, B, C and the position back at 1, loading D keeps A, drops B and C, and ends at
  // position 2 with A, D.
  _history.resize(_position++);
  _history.emplace_back(url);
}

void WebPage::Reload() { Device::RecordCall(kWebPage, "Reload", {Url()}); }

std::string WebPage::Url() const { return _position > 0 ? _history[_position - 1] : ""; }

void WebPage::GoBack() {
  Device::RecordCall(kWebPage, "GoBack");
  if (CanGoBack()) --_position;
}

void WebPage::GoForward() {
  Device::RecordCall(kWebPage, "GoForward");
  if (CanGoForward()) ++_position;
}

void WebPage::Show(float seconds) {
  Device::RecordCall(kWebPage, "Show", {seconds});
  _isShown = true;
}

void WebPage::RequestClose() {
  // A page that is not shown closes without asking.
  if (!std::exchange(_isShown, false)) return;
  // A copy, since whoever is asked may put another in its place, and show the next page.
  if (const auto shouldClose = ShouldClose; shouldClose && !shouldClose()) _isShown = true;
}

void RegisterDeviceComponents() { RegisterComponent<WebPage>(kWebPage); }

}  // namespace darbi

#include "services/platform/sharing/web_view.h"

#include "engine/device/web_page.h"
#include "engine/scene/template.h"
#include "engine/widgets/plain_widgets.h"
#include "startup/assets/res_mgr.h"

namespace darbi {
namespace {

constexpr float kSlideInSeconds = 0.4f;

template <class T>
T& PartOf(const SceneObject& window, std::string_view path) {
  const Handle<SceneObject> child = window.Find(path);
  return Require(child ? child->GetComponent<T>() : nullptr, fmt::format("the web view's \"{}\"", path));
}

}  // namespace

WebView& WebView::CreateWebView() {
  const Handle<SceneObject> root = SceneObject::FindActive("WebRoot");
  Handle<SceneObject> window = root ? root->Find("WebView") : nullptr;
  const bool isCopy = !window;
  if (isCopy) {
    window = Require(ResMgr::Load<Template>("WebView"), "the asset \"WebView\"").Instantiate();
  } else {
    window->SetActive(true);
  }
  WebView& view = *window->GetOrAddComponent<WebView>();
  view._destroy = isCopy;
  return view;
}

void WebView::OnCreate() {
  PartOf<gui::PlainButton>(Object(), "Image/btnGoback").OnClick.Add(*this, &WebView::OnGoBack);
  PartOf<gui::PlainButton>(Object(), "Image/btnReturn").OnClick.Add(*this, &WebView::OnReturn);
  PartOf<gui::PlainButton>(Object(), "Image/btnRefreash").OnClick.Add(*this, &WebView::OnRefreash);
  PartOf<gui::PlainButton>(Object(), "Image/btnGoForward").OnClick.Add(*this, &WebView::OnGoForward);
}

void WebView::OpenUrl(std::string_view url, std::function<void(bool)> callBack) {
  _pageView = PartOf<WebPage>(Object(), "Panel/WebView");
  _pageView->ShouldClose = [self = Handle(this)] { return !self || self->OnClose(); };
  _pageView->Load(url);
  _pageView->Show(kSlideInSeconds);
  _callBack = std::move(callBack);
  ++_pagesOpened;
}

void WebView::OnGoBack() {
  if (_pageView && _pageView->CanGoBack()) _pageView->GoBack();
}

void WebView::OnGoForward() {
  if (_pageView && _pageView->CanGoForward()) _pageView->GoForward();
}

void WebView::OnRefreash() {
  if (_pageView) _pageView->Reload();
}

bool WebView::OnClose() {
  const int pagesBefore = _pagesOpened;
  // A failing receiver must not leave the window covering the game.
  Guarded([this] { TakeAndCall(_callBack, true); });
  // The receiver may have replaced the scene, or opened its next page in this very window.
  if (IsDestroyed() || _pagesOpened != pagesBefore) return true;
  if (_destroy) {
    Destroy(Handle(Object()));
  } else {
    Object().SetActive(false);
  }
  return true;
}

}  // namespace darbi

/*
 * Sets what figures show: a fill share, an owned scene object, or the content at an address. A
 * loader either copies an image's picture or builds a panel that it holds without having a list of
 * children, so it disposes and hit-tests that panel itself.
 */
#include "engine/widgets/tree/figures.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/packages/builder.h"
#include "engine/widgets/packages/description.h"

namespace darbi::gui {

// The comparison comes first because it is false for NaN, which std::min(amount, 1.0f) would let
// through.
void Figure::SetFillAmount(float amount) { _fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0; }

void Figure::Configure(const WidgetDescription& description) {
  Widget::Configure(description);
  TakeLook(Picture, description);
  Take(Fill, description.fill);
  if (description.amount) SetFillAmount(*description.amount);
}

void Graph::SetNativeObject(Handle<SceneObject> object) {
  // Setting the same object again must not destroy it.
  if (object != _nativeObject) Destroy(std::exchange(_nativeObject, object));
}

void Loader::SetUrl(std::string_view url) {
  if (url == _url) return;
  _url = url;
  // The old content goes before the lookup, so an address where nothing is leaves the loader
  // empty.
  gui::Dispose(std::exchange(_content, nullptr));
  Picture = {};

  const std::shared_ptr<PackageItem> item = Packages::FindItem(Redirected(_url));
  if (!item) return;
  if (item->type == ItemType::Image) {
    Picture = item->picture;
  } else {
    _content = Cast<Panel>(Builder::Build(item));
    // This link lets touches climb from the content to the loader, and makes Panel::AddChildAt
    // refuse the content.
    _content->_holder = this;
  }
  if (Size() == Vec2()) SetSize(item->size);
}

void Loader::Configure(const WidgetDescription& description) {
  Figure::Configure(description);
  if (description.url) SetUrl(*description.url);
}

void Loader::OnDispose() { gui::Dispose(_content); }

Handle<Widget> Loader::HitContent(Vec2 pointInBox) { return _content ? _content->HitTest(pointInBox) : nullptr; }

}  // namespace darbi::gui

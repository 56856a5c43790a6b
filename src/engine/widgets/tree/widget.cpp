/*
 * Owns the widgets and handles their lifetime, place in the tree, visibility and touches.
 * Disposing takes a widget off its parent, retires it and marks the store; `ReleaseDisposed`
 * destroys it later. Whether a widget is shown, and how opaque it is, is worked out on each
 * request from its own fields, its groups and, for being on screen, its holders.
 */
#include "engine/widgets/tree/widget.h"

#include <algorithm>
#include <iterator>

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/widgets/packages/description.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/root.h"

namespace darbi::gui {
namespace {

struct Store {
  std::vector<std::unique_ptr<Widget>> widgets;
  bool hasDisposed = false;
};

struct VisibilityHook {
  std::function<void(Widget&, bool)> callback;
};

/// In a widget's user data, it asks for the visibility hook.
constexpr std::string_view kReportsVisibility = "E";

}  // namespace

void Listeners::Set(const Tracked& owner, Callback callback) {
  // Clearing comes first, so an empty callback just removes the listeners.
  Clear();
  if (callback) Add(owner, std::move(callback));
}

void Listeners::Set(const Tracked& owner, std::function<void()> callback) {
  Clear();
  if (callback) Add(owner, [callback = std::move(callback)](const EventContext&) { callback(); });
}

Handle<Widget> Adopt(std::unique_ptr<Widget> widget) {
  // The handle refers to the widget itself, which stays where it is when the vector grows.
  return Global<Store>().widgets.emplace_back(std::move(widget)).get();
}

void Dispose(Handle<Widget> widget) {
  if (widget) widget->Dispose();
}

void ReleaseDisposed() {
  Store& store = Global<Store>();
  if (!store.hasDisposed) return;
  // The disposed ones move to the end, keeping their order, and out of the store before any is destroyed, since a
  // destructor may dispose or make other widgets. When the memory runs out on the way, the store stays whole, with
  // every widget in it, and they go at the next frame's end.
  const auto disposed =
      std::ranges::stable_partition(store.widgets, [](const auto& widget) { return !widget->IsDestroyed(); }).begin();
  std::vector<std::unique_ptr<Widget>> released(std::make_move_iterator(disposed),
                                                std::make_move_iterator(store.widgets.end()));
  store.widgets.erase(disposed, store.widgets.end());
  // Cleared before `released` is destroyed on return, so a widget disposed by a destructor sets it
  // again and is found by the next call.
  store.hasDisposed = false;
}

void Widget::Dispose() {
  // Leaving the parent or `OnDispose` may lead back here; the second call returns at once.
  if (std::exchange(_isDisposing, true)) return;
  Guarded([this] { RemoveFromParent(); });
  Guarded([this] { OnDispose(); });
  Retire();
  if (Store* store = GlobalIfMade<Store>()) store->hasDisposed = true;
}

std::string Widget::ResourceUrl() const { return _item ? _item->Url() : ""; }

Handle<Panel> Widget::Parent() const { return _holder.As<Panel>(); }

void Widget::RemoveFromParent() {
  if (const Handle<Panel> parent = Parent()) parent->RemoveChild(*this);
}

bool Widget::IsWithin(const Widget& ancestor) const {
  return this == &ancestor || (_holder && _holder->IsWithin(ancestor));
}

void Widget::SetSortingOrder(int order) {
  if (std::exchange(_sortingOrder, order) == order) return;
  // Adding it again to the same parent updates its place, so the new order has to be stored
  // before.
  if (const Handle<Panel> parent = Parent()) parent->AddChild(*this);
}

void Widget::SetVisible(bool visible) {
  if (std::exchange(_isVisible, visible) == visible) return;
  TellHolder();
  if (!UserDataHas(kReportsVisibility)) return;
  // The hook is copied, so it may replace itself while it runs.
  if (const auto hook = onVisibleChanged()) hook(*this, visible);
}

bool Widget::IsShown() const { return _isVisible && _isOnShownPage && (!MemberOf || MemberOf->IsShown()); }

// The chain of holders has to end at the root: a visible widget in a detached tree is not on
// screen.
bool Widget::IsOnScreen() const { return IsShown() && (_holder ? _holder->IsOnScreen() : this == &Root()); }

// 0.5 in a group of 0.5 gives 0.25. The parent's alpha is not included.
float Widget::ShownAlpha() const { return MemberOf ? Alpha * MemberOf->ShownAlpha() : Alpha; }

void Widget::SetEnabled(bool enabled) {
  Touchable = enabled;
  Grayed = !enabled;
}

Handle<Widget> Widget::HitTest(Vec2 pointInParent) {
  // `ParentToBox` divides by the scale, so a zero has to be turned away first.
  if (!Touchable || !IsShown() || Scale.x == 0 || Scale.y == 0) return nullptr;
  const Vec2 point = ParentToBox(pointInParent);
  // The content is asked even when the point lies outside this box, and it comes before the widget
  // itself.
  if (const Handle<Widget> inner = HitContent(point)) return inner;
  const bool catches = Solid || !OnClick.IsEmpty() || !OnTouchBegin.IsEmpty() || !OnTouchEnd.IsEmpty();
  return catches && BoxContains(point) ? this : nullptr;
}

void Widget::FireClick() { OnClick.Raise({this, this, LocalToGlobal({})}); }

bool Widget::UserDataHas(std::string_view key) const { return UserData && darbi::Text::Contains(*UserData, key); }

void Widget::Clone(Widget& newObj) const {
  newObj.Scale = Scale;
  // Only the pivot's fractions are copied; whether it is the anchor stays as `newObj` has it.
  newObj.SetPivot(_pivot, newObj._isPivotAnchor);
  newObj.SetSize(_size);
  newObj.SetVisible(_isVisible);
}

std::function<void(Widget&, bool)>& Widget::onVisibleChanged() { return Global<VisibilityHook>().callback; }

void Widget::Configure(const WidgetDescription& description) {
  if (description.pivot) SetPivot(*description.pivot);
  if (description.anchor) SetPivot(*description.anchor, true);
  if (description.size) SetSize(*description.size);
  if (description.at) SetPosition(*description.at);
  if (const auto& box = description.box) {
    SetSize({box->z, box->w});
    // Needs the pivot and size set above. A box at (10, 20) of 100 by 40 with the anchor (0.5,
    // 0.5) gives the position (60, 40), which keeps the top left at (10, 20).
    SetPosition(Vec2(box->x, box->y) + LocalOrigin());
  }
  if (description.scale) Scale = Vec2(*description.scale);
  Take(Rotation, description.rotation);
  Take(Alpha, description.alpha);
  // Written straight to the field, unlike `SetVisible`, so neither the holder nor the hook is
  // told.
  Take(_isVisible, description.visible);
  Take(Touchable, description.touchable);
  Take(_sortingOrder, description.order);
  Take(Solid, description.solid);
  Take(UserData, description.data);
}

void Widget::TellHolder() {
  if (_holder) _holder->OnContentChanged();
}

}  // namespace darbi::gui

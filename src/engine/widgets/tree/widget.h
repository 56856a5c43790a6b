#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/fields.h"
#include "engine/math/math.h"

namespace darbi::gui {

class Group;
class Panel;
class Widget;
struct PackageItem;
struct WidgetDescription;

/// What a listener learns of a touch. It goes to the touched widget first, and then to each of its ancestors.
struct EventContext {
  DARBI_RECORD(EventContext);
  /// The widget whose listeners are being called.
  DARBI_FIELD(Handle<Widget>, sender);
  /// The widget that was touched.
  DARBI_FIELD(Handle<Widget>, target);
  /// In screen pixels from the top left.
  DARBI_FIELD(Vec2, position);
  /// The address of a clicked link.
  DARBI_FIELD(std::string, data);
};

class Listeners : public Event<const EventContext&> {
 public:
  /// Makes this the only listener. It ends with its owner.
  void Set(const Tracked& owner, Callback callback);
  void Set(const Tracked& owner, std::function<void()> callback);
};

/// What a widget keeps in step with another: an edge or a middle line moves it, and a length resizes it.
enum class Relation { Left, Center, Right, Top, Middle, Bottom, Width, Height, Size };

/// A node of the interface. The toolkit owns it from `Create` until `Dispose`, whether it has a parent or not.
/// Lengths are interface units, y grows downward, and a position counts from the top left of the parent's box.
class Widget : public Tracked {
 public:
  std::string Name;
  /// A second name, free for the scripts.
  std::string CustomName;
  std::optional<std::string> UserData;
  /// Marks a copy that was made to be shown over its original.
  bool handlerNoScale = false;

  /// From 0 to 1; it multiplies down the tree.
  float Alpha = 1;
  /// Degrees, clockwise about the pivot.
  float Rotation = 0;
  /// About the pivot.
  Vec2 Scale{1};
  /// Drawn without colour, with all below it.
  bool Grayed = false;
  /// When false, touches pass through it and through all below it.
  bool Touchable = true;
  /// Its whole box catches touches. A widget that is not solid does so only while it has a listener of its own.
  bool Solid = false;

  Listeners OnTouchBegin;
  Listeners OnTouchEnd;
  Listeners OnClick;

  /// Takes it off its parent and ends it with all below it. The memory stays until the end of the frame, so a
  /// widget may be disposed inside its own listener.
  void Dispose();

  /// The package item that it was made from, or null.
  const std::shared_ptr<PackageItem>& Item() const { return _item; }
  /// That item's address, or "".
  std::string ResourceUrl() const;

  // The tree

  Handle<Panel> Parent() const;
  /// Its parent, or the loader that shows it.
  Handle<Widget> Holder() const { return _holder; }
  void RemoveFromParent();
  /// True also for the widget itself.
  bool IsWithin(const Widget& ancestor) const;
  /// Among siblings, a higher number lies on top.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  /// The sibling that moves, hides and fades it together with others.
  Handle<Group> MemberOf;

  // The box

  /// Of the box's top left, or of the pivot when that is the anchor.
  Vec2 Position() const { return _position; }
  float X() const { return _position.x; }
  float Y() const { return _position.y; }
  void SetPosition(Vec2 position);
  void SetX(float x) { SetPosition({x, Y()}); }
  void SetY(float y) { SetPosition({X(), y}); }
  Vec2 TopLeft() const { return _isPivotAnchor ? _position - _pivot * _size : _position; }

  Vec2 Size() const { return _size; }
  float Width() const { return _size.x; }
  float Height() const { return _size.y; }
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Height()}); }
  void SetHeight(float height) { SetSize({Width(), height}); }
  /// The size that the package gave it.
  Vec2 InitialSize() const { return _initialSize; }

  /// As fractions of the size.
  Vec2 Pivot() const { return _pivot; }
  bool IsPivotAnchor() const { return _isPivotAnchor; }
  void SetPivot(Vec2 pivot, bool asAnchor = false);

  /// From now on it follows the target's changes. A widget has one target for each relation.
  void AddRelation(Widget& target, Relation relation);
  /// Takes the root's size, now and whenever that changes.
  void MakeFullScreen();
  /// Moves it to the middle of its parent, or of the root when it has none.
  void Center();

  /// Its edges belong to it.
  bool BoxContains(Vec2 point) const {
    return point.x >= 0 && point.y >= 0 && point.x <= _size.x && point.y <= _size.y;
  }
  /// From a point of its box, counted from the top left, to the parent's box, and back.
  Vec2 BoxToParent(Vec2 point) const;
  Vec2 ParentToBox(Vec2 point) const;
  /// Local points count from where `Position` is. Global ones are screen pixels from the top left.
  Vec2 LocalToGlobal(Vec2 point) const;
  Vec2 GlobalToLocal(Vec2 point) const;
  Vec2 LocalToRoot(Vec2 point) const;

  // Its state

  /// Its own flag.
  bool IsVisible() const { return _isVisible; }
  void SetVisible(bool visible);
  /// Visible, on a page that its controller shows, and in no hidden group. The parent is not asked.
  bool IsShown() const;
  /// Shown, under parents that are, and on the root.
  bool IsOnScreen() const;
  /// Its alpha times that of its groups.
  float ShownAlpha() const;

  /// A disabled widget is greyed and takes no touches.
  bool IsEnabled() const { return Touchable && !Grayed; }
  void SetEnabled(bool enabled);

  /// The text that stands for it: a text field's own, or the title of a button or label. Others have none.
  virtual std::string Text() const { return {}; }
  virtual void SetText(std::string_view /*text*/) {}

  /// The topmost widget here or below that catches a touch at a point of the parent's box.
  Handle<Widget> HitTest(Vec2 pointInParent);
  /// Calls its click listeners as a tap would, but not those of its ancestors.
  void FireClick();

  bool UserDataHas(std::string_view key) const;
  /// Gives `newObj` this widget's visibility, scale, pivot and size; a panel does so for its children too.
  virtual void Clone(Widget& newObj) const;

  /// Called when a widget whose user data has an "E" in it is shown or hidden.
  static std::function<void(Widget&, bool)>& onVisibleChanged();

 protected:
  /// Takes from a description what applies to this kind of widget.
  virtual void Configure(const WidgetDescription& description);
  /// Runs when a component has been built from its package, with its children in place.
  virtual void OnConstruct() {}
  virtual void OnDispose() {}
  virtual void OnMoved(Vec2 /*offset*/) {}
  virtual void OnResized(Vec2 /*change*/) {}
  /// A widget that it holds was added, removed, resized, shown or hidden.
  virtual void OnContentChanged() {}
  virtual void OnRemovedFromParent() {}

  virtual Handle<Widget> HitContent(Vec2 /*pointInBox*/) { return nullptr; }
  /// How far what it holds is scrolled.
  virtual Vec2 ContentOffset() const { return {}; }
  /// These come before the listeners, for the touched widget and its ancestors.
  virtual void OnPressed(bool /*down*/) {}
  virtual void OnTapped(const EventContext& /*context*/) {}
  /// Answers whether it used the drag, which is then no tap.
  virtual bool OnDragged(Vec2 /*from*/, Vec2 /*to*/) { return false; }

 private:
  friend class Builder;
  friend class Controller;
  friend class Loader;
  friend class Panel;
  friend class TouchRouter;

  struct Tie {
    Handle<Widget> target;
    Relation relation;
  };

  Vec2 LocalOrigin() const { return _isPivotAnchor ? _pivot * _size : Vec2(); }
  Vec2 HolderScroll() const { return _holder ? _holder->ContentOffset() : Vec2(); }
  void MoveFollowers(Vec2 offset, Vec2 growth);
  void Follow(const Widget& target, Vec2 offset, Vec2 growth);
  void TellHolder();

  std::shared_ptr<PackageItem> _item;
  /// Keeps the description of a child that was written in place, which its transitions point into.
  std::shared_ptr<const WidgetDescription> _source;
  Handle<Widget> _holder;
  std::vector<Tie> _ties;
  std::vector<Handle<Widget>> _followers;
  Vec2 _position;
  Vec2 _size;
  Vec2 _initialSize;
  Vec2 _pivot;
  int _sortingOrder = 0;
  bool _isPivotAnchor = false;
  bool _isVisible = true;
  bool _isOnShownPage = true;
  bool _isDisposing = false;
  bool _isFollowing = false;
};

/// Hands a widget to the toolkit.
Handle<Widget> Adopt(std::unique_ptr<Widget> widget);

/// A new widget without a parent. Those of a package come from `Packages::Create`.
template <std::derived_from<Widget> T>
Handle<T> Create() {
  return Adopt(std::make_unique<T>()).template As<T>();
}

/// Disposing what is already gone does nothing.
void Dispose(Handle<Widget> widget);

/// Frees the memory of the widgets that have been disposed.
void ReleaseDisposed();

/// The widget as a T: none stays none, and one of another class raises.
template <class T>
Handle<T> Cast(Handle<Widget> widget) {
  const Handle<T> cast = widget.template As<T>();
  if (Widget* found = widget.Get(); found && !cast) {
    Fail("invalid cast: \"{}\" is a {}, not a {}", found->Name, TypeName(typeid(*found)), TypeName(typeid(T)));
  }
  return cast;
}

}  // namespace darbi::gui

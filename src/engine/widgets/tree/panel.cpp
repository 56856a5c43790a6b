/*
 * Manages a panel's children, and looks up its controllers and transitions. The list of children
 * is kept in ascending sorting order, bottom first: adding and reordering both end in Insert,
 * which keeps that order, and hit tests walk the list backwards. A child's _holder must agree with
 * its place in the list, so both change together. Changes to the list call OnContentChanged, by
 * which a List lays itself out again.
 */
#include "engine/widgets/tree/panel.h"

#include "engine/base/scope_exit.h"
#include "engine/widgets/packages/description.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/tree/window.h"

namespace darbi::gui {
namespace {

// An empty handle or a widget without an item answers false, so callers need not check.
bool IsMadeFrom(Handle<Widget> widget, std::string_view itemName) {
  return widget && widget->Item() && widget->Item()->name == itemName;
}

// The first match wins. The handle does not own what it points to; the panel's list does.
template <class T>
Handle<T> FindNamed(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
  const auto found = std::ranges::find(list, name, &T::Name);
  return found == list.end() ? nullptr : found->get();
}

}  // namespace

int Panel::ChildCount() const { return CountOf(_children); }

Handle<Widget> Panel::GetChildAt(int index) const { return At(_children, index, "the list of children"); }

int Panel::GetChildIndex(const Widget& child) const { return IndexOf(_children, &child); }

Handle<Widget> Panel::GetChild(std::string_view name) const {
  for (const Handle<Widget> child : _children) {
    if (child->Name == name) return child;
  }
  return nullptr;
}

Handle<Widget> Panel::RequireChild(std::string_view name) const {
  const Handle<Widget> child = GetChild(name);
  if (!child) Fail("\"{}\" has no child \"{}\"", Item() ? Item()->name : Name, name);
  return child;
}

Handle<Widget> Panel::GetChildEx(std::string_view name) const {
  for (const Handle<Widget> child : _children) {
    if (child->Name == name || IsMadeFrom(child, name)) return child;
    // A window's pane and frame are compared by item only, and before the next child is looked at.
    if (const Handle<Window> window = child.As<Window>()) {
      if (IsMadeFrom(window->ContentPane(), name)) return window->ContentPane();
      if (IsMadeFrom(window->Frame(), name)) return window->Frame();
    }
  }
  return nullptr;
}

// For a widget that is already a child, this moves it to the top of those that share its sorting
// order.
void Panel::AddChild(Widget& child) { AddChildAt(child, ChildCount()); }

void Panel::AddChildAt(Widget& child, int index) {
  if (child._holder == this) return SetChildIndex(child, index);
  if (IsWithin(child)) Fail("a widget cannot be put inside itself");
  child.RemoveFromParent();
  // A holder that is still set after the removal is not a parent panel but something like a
  // Loader, which keeps its content outside any list of children.
  if (child._holder) Fail("the widget is held elsewhere");
  if (_isDisposing || child._isDisposing) Fail("the widget has been disposed");
  child._holder = this;
  Insert(child, index);
}

void Panel::SetChildIndex(Widget& child, int index) {
  // The child is taken out first, so the index counts the others: moving A to 1 in A, B, C gives
  // B, A, C.
  if (!RemoveFirst(_children, &child)) Fail("\"{}\" is not a child of \"{}\"", child.Name, Name);
  Insert(child, index);
}

void Panel::Insert(Widget& child, int index) {
  // The binary search relies on the children being sorted already. With orders 0, 0, 5, a new
  // child of order 0 asked for at 3 is placed at 2, below the 5. One of order 3 also lands at 2,
  // whatever index is asked for.
  const auto equals = std::ranges::equal_range(_children, child.SortingOrder(), {},
                                               [](Handle<Widget> each) { return each->SortingOrder(); });
  const auto wanted = _children.begin() + Math::Clamp(index, 0, ChildCount());
  _children.insert(Math::Clamp(wanted, equals.begin(), equals.end()), child);
  OnContentChanged();
}

void Panel::RemoveChild(Widget& child) {
  if (!RemoveFirst(_children, &child)) return;
  child._holder = nullptr;
  // A group moves only siblings, so membership ends with the parent.
  child.MemberOf = nullptr;
  OnContentChanged();
  // Called last, when the child is detached and the panel has already dealt with its new content.
  child.OnRemovedFromParent();
}

void Panel::DisposeChildren() {
  // Disposing a child can change the list, so a copy is walked, and its handles turn empty for
  // children that are already gone.
  for (const Handle<Widget> child : Snapshot(_children)) gui::Dispose(child);
}

Handle<Controller> Panel::GetController(std::string_view name) const { return FindNamed(_controllers, name); }
Handle<Controller> Panel::GetControllerAt(int index) const {
  return At(_controllers, index, "the list of controllers").get();
}
int Panel::ControllerCount() const { return CountOf(_controllers); }

Handle<Transition> Panel::GetTransition(std::string_view name) const { return FindNamed(_transitions, name); }
Handle<Transition> Panel::GetTransitionAt(int index) const {
  return At(_transitions, index, "the list of transitions").get();
}
// Counts the transitions, despite its name, and gives the bound for GetTransitionAt.
int Panel::NumOfTransactions() const { return CountOf(_transitions); }

// Empty for a panel without an item and for an item without data.
std::string Panel::baseUserData() const { return Item() ? Item()->description->data.value_or("") : ""; }

void Panel::Clone(Widget& newObj) const {
  Widget::Clone(newObj);
  const auto* copy = dynamic_cast<const Panel*>(&newObj);
  // Children are paired by index down to the shorter list; none are created. If the other widget
  // is not a panel, the loop does not run.
  for (int i = 0; copy && i < std::min(ChildCount(), copy->ChildCount()); ++i)
    GetChildAt(i)->Clone(*copy->GetChildAt(i));
}

void Panel::Configure(const WidgetDescription& description) {
  Widget::Configure(description);
  Take(Clips, description.clip);
}

void Panel::OnDispose() {
  for (const auto& transition : _transitions) transition->Retire();
  for (const auto& controller : _controllers) controller->Retire();
  DisposeChildren();
}

Handle<Widget> Panel::HitContent(Vec2 pointInBox) {
  if (Clips && !BoxContains(pointInBox)) return nullptr;
  // Later children lie on top, so the first hit from the back is the one that is seen.
  for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
    if (const Handle<Widget> hit = (*child)->HitTest(pointInBox)) return hit;
  }
  return nullptr;
}

void Group::OnMoved(Vec2 offset) {
  if (!Parent()) return;
  _isMovingMembers = true;
  // Lowers the flag even if moving a member raises an error.
  const ScopeExit leave([this] { _isMovingMembers = false; });
  for (const Handle<Widget> sibling : Parent()->Children()) {
    // Members are shifted by the same offset, so they keep their distances to the group: a move by
    // 10 takes a member from 35 to 45.
    if (sibling->MemberOf == this) sibling->SetPosition(sibling->Position() + offset);
  }
}

}  // namespace darbi::gui

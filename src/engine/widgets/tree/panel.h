#pragma once

#include "engine/widgets/tree/controller.h"
#include "engine/widgets/tree/transition.h"
#include "engine/widgets/tree/widget.h"

namespace darbi::gui {

/// A widget with children, controllers and transitions: what a package calls a component.
class Panel : public Widget {
 public:
  /// What lies outside its box is neither drawn nor touched.
  bool Clips = false;

  /// Bottom first.
  const std::vector<Handle<Widget>>& Children() const { return _children; }
  int ChildCount() const;
  /// Raises for an index that it does not have.
  Handle<Widget> GetChildAt(int index) const;
  /// -1 for a widget that is not its child.
  int GetChildIndex(const Widget& child) const;
  /// The first child of that name, or none.
  Handle<Widget> GetChild(std::string_view name) const;
  /// The same, but it raises when the child is missing or of another class.
  template <class T = Widget>
  T& Child(std::string_view name) const {
    return *Cast<T>(RequireChild(name));
  }
  /// The first child that has the name or was made from an item of that name; for a window, its content pane or
  /// frame when that was.
  Handle<Widget> GetChildEx(std::string_view name) const;

  /// These take the widget from where it is. An index is brought into the range that its sorting order allows.
  void AddChild(Widget& child);
  void AddChildAt(Widget& child, int index);
  void SetChildIndex(Widget& child, int index);
  /// The child lives on. One of another parent is left alone.
  void RemoveChild(Widget& child);
  void DisposeChildren();

  /// By name, or none. By index they raise.
  Handle<Controller> GetController(std::string_view name) const;
  Handle<Controller> GetControllerAt(int index) const;
  int ControllerCount() const;
  Handle<Transition> GetTransition(std::string_view name) const;
  Handle<Transition> GetTransitionAt(int index) const;
  int NumOfTransactions() const;

  /// The user data that its package item was written with.
  std::string baseUserData() const;
  void Clone(Widget& newObj) const override;

 protected:
  void Configure(const WidgetDescription& description) override;
  void OnDispose() override;
  Handle<Widget> HitContent(Vec2 pointInBox) override;

 private:
  friend class Builder;

  Handle<Widget> RequireChild(std::string_view name) const;
  void Insert(Widget& child, int index);

  std::vector<Handle<Widget>> _children;
  std::vector<std::unique_ptr<Controller>> _controllers;
  std::vector<std::unique_ptr<Transition>> _transitions;
};

/// Moves, hides and fades the siblings that are its members. It draws nothing.
class Group : public Widget {
 public:
  bool IsMovingMembers() const { return _isMovingMembers; }

 protected:
  void OnMoved(Vec2 offset) override;

 private:
  bool _isMovingMembers = false;
};

}  // namespace darbi::gui

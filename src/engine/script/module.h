#pragma once

#include "engine/script/binders.h"
#include "engine/script/convert.h"

// Offering classes to the scripts, one line a member; see docs/scripting.md.
namespace darbi::script {

namespace detail {

struct ClassInfo;

/// The part of binding a class that does not depend on its type.
class ClassEditor {
 public:
  /// Without a type it is a table of statics.
  ClassEditor(State* state, std::string_view path, const ObjectType* type);

  void SetBase(const ObjectType& base, Cast toBase);
  /// Takes the default values from the stack.
  void AddMethod(std::string_view name, Callable callable);
  void AddProperty(std::string_view name, bool isStatic, Callable get, Callable set);
  void AddField(const FieldType& field);
  /// Takes the value from the stack.
  void AddConstant(std::string_view name);

  State* state;

 private:
  ClassInfo* _info;
};

/// The setter that goes with a getter which answers a changeable value or container by reference.
template <class Self, class Getter, class... Object>
Callable ImpliedSetter([[maybe_unused]] Getter getter) {
  using Result = std::invoke_result_t<Getter, Object&...>;
  using Type = std::remove_reference_t<Result>;
  if constexpr (!std::is_lvalue_reference_v<Result> || std::is_const_v<Type>) {
    return {};
  } else if constexpr (kIsStorable<Type> && (!detail::Object<Type> || IsContainer<Type>)) {
    return MakeCallable<Self>(
        [getter](Object&... self, Type value) { std::invoke(getter, self...) = std::move(value); });
  } else {
    return {};
  }
}

}  // namespace detail

/// Adds members to a class. Wherever it takes a function it takes a pointer to one, or a lambda whose parameters are
/// not `auto`; a method that is not a member function takes the object first.
template <class T>
class ClassBinder {
 public:
  explicit ClassBinder(detail::ClassEditor editor) : _editor(editor) {}

  /// Binding a name again adds an overload. `defaults` are the values of the last parameters, for calls that leave
  /// them out.
  template <class Function, class... Defaults>
  ClassBinder& Method(std::string_view name, Function function, const Defaults&... defaults) {
    (Push(_editor.state, defaults), ...);
    _editor.AddMethod(name, detail::MakeCallable<T>(std::move(function)));
    return *this;
  }

  template <class Function, class... Defaults>
  ClassBinder& Static(std::string_view name, Function function, const Defaults&... defaults) {
    static_assert(!std::is_member_pointer_v<Function>);
    return Method(name, std::move(function), defaults...);
  }

  /// `Class.New(...)`, which may also be written `Class(...)`. The scripts own what they make.
  template <class... Parameters>
  ClassBinder& Constructor() {
    return Static("New", [](Parameters... arguments) { return std::make_shared<T>(arguments...); });
  }

  /// A field, or a getter. Scripts may write a field, and what a getter answers by non-const reference.
  template <class Getter>
  ClassBinder& Property(std::string_view name, Getter getter) {
    if constexpr (std::is_member_object_pointer_v<Getter>) {
      _editor.AddField(FieldOf(name, getter));
    } else {
      _editor.AddProperty(name, false, detail::MakeCallable<T>(getter), detail::ImpliedSetter<T, Getter, T>(getter));
    }
    return *this;
  }

  template <class Getter, class Setter>
  ClassBinder& Property(std::string_view name, Getter getter, Setter setter) {
    _editor.AddProperty(name, false, detail::MakeCallable<T>(getter), detail::MakeCallable<T>(setter));
    return *this;
  }

  /// A field that scripts cannot replace.
  template <class Owner, class Type>
  ClassBinder& ReadOnly(std::string_view name, Type Owner::*member) {
    detail::FieldType field = FieldOf(name, member);
    field.slot.assign = nullptr;
    _editor.AddField(field);
    return *this;
  }

  /// Every field of a tracked class's field list. Other records have theirs without asking.
  ClassBinder& Fields() {
    for (const detail::FieldType& field : detail::Operations<T>::Fields()) _editor.AddField(field);
    return *this;
  }

  template <class Getter>
  ClassBinder& StaticProperty(std::string_view name, Getter getter) {
    _editor.AddProperty(name, true, detail::MakeCallable<T>(getter), detail::ImpliedSetter<T, Getter>(getter));
    return *this;
  }

  template <class Getter, class Setter>
  ClassBinder& StaticProperty(std::string_view name, Getter getter, Setter setter) {
    _editor.AddProperty(name, true, detail::MakeCallable<T>(getter), detail::MakeCallable<T>(setter));
    return *this;
  }

  template <class Type>
  ClassBinder& Constant(std::string_view name, const Type& value) {
    Push(_editor.state, value);
    _editor.AddConstant(name);
    return *this;
  }

 private:
  template <class Owner, class Type>
  static detail::FieldType FieldOf(std::string_view name, Type Owner::*member) {
    return detail::DescribeField<T, Type>(name, member);
  }

  detail::ClassEditor _editor;
};

/// One VM while it is being bound. Paths are dotted: "Assets.Script.Patch.VersionManager". Naming a class again, as
/// another file may, adds to it; a base class may be bound before or after those derived from it.
class Module {
 public:
  explicit Module(State* state) : _state(state) {}

  template <class T, class Base = void>
  ClassBinder<T> Class(std::string_view path) {
    detail::ClassEditor editor(_state, path, &detail::kObjectType<T>);
    if constexpr (!std::is_void_v<Base>) {
      editor.SetBase(detail::kObjectType<Base>,
                     [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); });
    }
    return ClassBinder<T>(editor);
  }

  /// A table of static functions, static properties and constants: a namespace, or an enumeration.
  ClassBinder<void> Statics(std::string_view path) { return ClassBinder<void>({_state, path, nullptr}); }

  State* Stack() const { return _state; }

 private:
  State* _state;
};

/// Picks one of a function's overloads by its parameters: `Overload<int, bool>(&Torch::Light)`.
template <class... Parameters>
struct OverloadPicker {
  template <class Result>
  constexpr auto operator()(Result (*function)(Parameters...)) const {
    return function;
  }
  template <class Result, class Owner>
  constexpr auto operator()(Result (Owner::*method)(Parameters...)) const {
    return method;
  }
  template <class Result, class Owner>
  constexpr auto operator()(Result (Owner::*method)(Parameters...) const) const {
    return method;
  }
};

template <class... Parameters>
inline constexpr OverloadPicker<Parameters...> Overload;

}  // namespace darbi::script

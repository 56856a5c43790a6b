#pragma once

#include <memory>
#include <utility>

#include "engine/script/stack.h"

// Calling the scripts. This header passes numbers and texts; for objects, lists and callbacks also include
// "engine/script/convert.h". A script error arrives as an `Error` with the script's message and a traceback.
namespace darbi::script {

namespace detail {

/// A borrowed callback that works on the stack.
class Work {
 public:
  template <class Callback>
  Work(const Callback& callback)
      : _callback(&callback),
        _run([](const void* each, State* state) { (*static_cast<const Callback*>(each))(state); }) {}
  void operator()(State* state) const { _run(_callback, state); }

 private:
  const void* _callback;
  void (*_run)(const void*, State*);
};

struct Reference;
void CallPushed(State* state, int argumentCount);
/// Pushes the field of the value at index 1 whose key is on top.
void ReadField(State* state);
void WriteField(State* state);

}  // namespace detail

/// Any script value, kept alive for as long as it is held. It tests false when it is nil, and once its VM has gone.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  /// Takes hold of a value on the stack.
  Value(State* state, int index);

  explicit operator bool() const;

  template <class T>
  bool Is() const {
    bool fits = false;
    if (*this) Use([&](State* state) { fits = Converter<T>::Is(state, 1); });
    return fits;
  }
  /// Raises when it is missing or of another kind.
  template <class T>
  T As() const {
    return Answer<T>(1, [](State*) {});
  }

  /// True for a C++ object that has not been destroyed.
  bool IsLiveObject() const;

  /// Pushes nil when it is missing or belongs to another VM.
  void PushTo(State* state) const;
  bool operator==(const Value& other) const;

 protected:
  /// Runs the work under the VM's protection, on a stack that holds only this value. Raises when it is missing.
  void Use(detail::Work work) const;

  /// Runs the work and reads what it has left at that index.
  template <class Result>
  Result Answer(int index, detail::Work work) const {
    if constexpr (std::is_void_v<Result>) {
      Use(work);
    } else {
      static_assert(!std::same_as<Result, std::string_view>, "the text would be gone: ask for a std::string");
      std::optional<Result> result;
      Use([&](State* state) {
        work(state);
        result.emplace(Converter<Result>::Get(state, index));
      });
      return std::move(*result);
    }
  }

 private:
  std::shared_ptr<const detail::Reference> _reference;
};

class Function : public Value {
 public:
  using Value::Value;

  /// Answers the first result. Raises when the function is missing.
  template <class Result = void, class... Args>
  Result Call(const Args&... args) const {
    return Answer<Result>(1, [&](State* state) {
      (Push(state, args), ...);
      detail::CallPushed(state, sizeof...(Args));
    });
  }

  /// Does nothing when the function is missing.
  template <class... Args>
  void CallIfPresent(const Args&... args) const {
    if (*this) Call(args...);
  }

  /// Where its code was written, "chunk:line" ("Outer/Common/Tips:12"), or "[C]" for one of C++: a name that every
  /// function made by the same piece of code shares. Raises when the function is missing.
  std::string DefinitionPlace() const;
};

class Table : public Value {
 public:
  using Value::Value;

  template <class T = Value, class Key>
  T Get(const Key& key) const {
    return Answer<T>(2, [&](State* state) {
      Push(state, key);
      detail::ReadField(state);
    });
  }

  template <class Key, class T>
  void Set(const Key& key, const T& value) const {
    Use([&](State* state) {
      Push(state, key);
      Push(state, value);
      detail::WriteField(state);
    });
  }

  /// Calls the function in that field, without the table as an argument. Raises when either is missing.
  template <class Result = void, class... Args>
  Result Call(std::string_view field, const Args&... args) const {
    return RequiredFunction(field).Call<Result>(args...);
  }

  template <class... Args>
  void CallIfPresent(std::string_view field, const Args&... args) const {
    if (*this) Get<Function>(field).CallIfPresent(args...);
  }

 private:
  Function RequiredFunction(std::string_view field) const;
};

DARBI_SCRIPT_CONVERTER(Value);
/// These take nil too.
DARBI_SCRIPT_CONVERTER(Function);
DARBI_SCRIPT_CONVERTER(Table);

// Lookups in the running VM, by a global's name or a dotted one ("Config.GetCost"). A name that is not there is
// logged and reads as missing, and without a VM every name does.

Value Find(std::string_view name);
Function FindFunction(std::string_view name);
Table FindTable(std::string_view name);
/// Raises, with the name, when the function is missing.
Function RequireFunction(std::string_view name);

template <class Result = void, class... Args>
Result Call(std::string_view name, const Args&... args) {
  return RequireFunction(name).Call<Result>(args...);
}

template <class... Args>
void CallIfPresent(std::string_view name, const Args&... args) {
  FindFunction(name).CallIfPresent(args...);
}

/// A function that is looked up on first use and then kept, until its VM goes.
class KeptFunction {
 public:
  /// The name has to outlive it, as a literal does.
  explicit KeptFunction(std::string_view name) : _name(name) {}

  /// The function, which may be missing.
  const Function& Find();
  /// Whether a function was found and its VM is still there.
  bool IsKept() const { return static_cast<bool>(_function); }
  void Forget() { _function = {}; }

  template <class Result = void, class... Args>
  Result Call(const Args&... args) {
    if (!_function) _function = RequireFunction(_name);
    return _function.Call<Result>(args...);
  }

 private:
  std::string_view _name;
  Function _function;
};

}  // namespace darbi::script

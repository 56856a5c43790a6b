#pragma once

#include <cstring>
#include <functional>

#include "engine/script/detail/objects.h"

// Calls in both directions. Include "engine/script/convert.h" instead.
namespace darbi::script {
namespace detail {

/// One argument of a call from a script, for as long as the call lasts.
template <class Parameter>
struct Argument {
  using Type = std::remove_cvref_t<Parameter>;
  static constexpr Check kCheck = &Converter<Type>::Is;

  Argument(State* state, int index) : value(Converter<Type>::Get(state, index)) {}
  Type&& Pass() { return std::move(value); }
  int PushResult(State*) { return 0; }

  Type value;
};

template <Object T>
struct Argument<T&> {
  static constexpr Check kCheck = &Converter<std::remove_const_t<T>>::Is;

  Argument(State* state, int index) : object(ObjectAt<T>(state, index)) {}
  T& Pass() { return object; }
  int PushResult(State*) { return 0; }

  T& object;
};

/// An out-parameter: the script may leave it nil, and gets its final value as a further result.
template <class T>
  requires(!std::is_const_v<T> && !Object<T>)
struct Argument<T&> {
  static constexpr Check kCheck = &Converter<std::optional<T>>::Is;

  Argument(State* state, int index) : value(Converter<std::optional<T>>::Get(state, index).value_or(T{})) {}
  T& Pass() { return value; }
  int PushResult(State* state) {
    Push(state, value);
    return 1;
  }

  T value;
};

/// A list or map to fill is an out-parameter too. One that the script holds is changed in place.
template <Object T>
  requires(!std::is_const_v<T> && IsContainer<T>)
struct Argument<T&> {
  static constexpr Check kCheck = &Converter<T*>::Is;

  Argument(State* state, int at) : index(at), given(Converter<T*>::Get(state, at)) {}
  T& Pass() { return given ? *given : fresh; }
  int PushResult(State* state) {
    given ? PushAgain(state, index) : Converter<T>::Push(state, std::move(fresh));
    return 1;
  }

  int index;
  T* given;
  T fresh{};
};

// A target is often a pointer, and then the size of the pointer itself is the one meant: hence the NOLINTs.

template <class Target>
Target TargetOf(const Callable& callable) {
  Target target;
  std::memcpy(&target, callable.target, sizeof(Target));  // NOLINT(bugprone-sizeof-expression)
  return target;
}

template <class Result>
Result* AddressOf(Result& result) {
  return &result;
}
template <class Result>
Result* AddressOf(Result* result) {
  return result;
}

/// What a result of reference or pointer type refers to; void for any other.
template <class Result>
using Referent = std::conditional_t<std::is_pointer_v<Result> || std::is_lvalue_reference_v<Result>,
                                    std::remove_pointer_t<std::remove_reference_t<Result>>, void>;

template <class Result>
concept LiveResult = std::is_class_v<Referent<Result>> && Slot<std::remove_const_t<Referent<Result>>>::kIsLive;

/// Calls a function of that signature; for a method, the object is the first parameter. It is instantiated once a
/// signature, not once a function.
template <class Target, class Result, class... Parameters>
struct Invoker {
  static constexpr std::array<Check, sizeof...(Parameters)> kChecks{Argument<Parameters>::kCheck...};

  static int Invoke(const Callable& callable, State* state) {
    return Spread(callable, state, std::make_integer_sequence<int, sizeof...(Parameters)>{});
  }

  template <int... Index>
  static int Spread(const Callable& callable, State* state, std::integer_sequence<int, Index...>) {
    return Run(callable, state, Argument<Parameters>(state, Index + 1)...);
  }

  static int Run(const Callable& callable, [[maybe_unused]] State* state, Argument<Parameters>&&... arguments) {
    int count = std::is_void_v<Result> ? 0 : 1;
    if constexpr (std::is_void_v<Result>) {
      Apply(callable, arguments.Pass()...);
    } else if constexpr (LiveResult<Result>) {
      PushReferent(callable, state, AddressOf(Apply(callable, arguments.Pass()...)), arguments...);
    } else {
      Converter<std::remove_cvref_t<Result>>::Push(state, Apply(callable, arguments.Pass()...));
    }
    ((count += arguments.PushResult(state)), ...);
    return count;
  }

  template <class First, class... Rest>
    requires std::is_member_function_pointer_v<Target>
  static Result Apply(const Callable& callable, First& self, Rest&&... rest) {
    return (self.*TargetOf<Target>(callable))(std::forward<Rest>(rest)...);
  }
  template <class... Args>
    requires std::is_pointer_v<Target>
  static Result Apply(const Callable& callable, Args&&... args) {
    return (*TargetOf<Target>(callable))(std::forward<Args>(args)...);
  }

  /// A member of the first argument stays live, and so does what a getter answers, which is asked again at every use.
  /// Of anything else nothing says how long it lasts, so the script gets a copy to read.
  template <class T, class... Arguments>
  static void PushReferent(const Callable& callable, State* state, T* referent, Arguments&... arguments) {
    using Plain = std::remove_const_t<T>;
    if (!referent) return PushNil(state);
    std::optional<Place> place = Locate(callable, state, referent, arguments...);
    if constexpr (kIsCopyable<Plain>) {
      if (!place) place = Place::Owned(std::make_shared<Plain>(*referent)).ReadOnly();
    }
    if (!place) Fail("scripts cannot hold a {}", TypeName(typeid(T)));
    Slot<Plain>::PushLive(state, std::move(*place).ReadOnly(std::is_const_v<T>));
  }

  template <class... Args>
  static void* AskAgain(const Callable& callable, Args&... args) {
    return const_cast<void*>(static_cast<const void*>(AddressOf(Apply(callable, args...))));
  }

  static std::optional<Place> Locate(const Callable& callable, State*, const void*) {
    return Place::Sought([callable] { return AskAgain(callable); });
  }

  template <class First, class... Rest>
  static std::optional<Place> Locate([[maybe_unused]] const Callable& callable, [[maybe_unused]] State* state,
                                     [[maybe_unused]] const void* referent, [[maybe_unused]] First& first, Rest&...) {
    if constexpr (requires { first.object; }) {
      using Self = std::remove_reference_t<decltype(first.object)>;
      Self* self = &first.object;
      if (!std::less<const void*>()(referent, self) && std::less<const void*>()(referent, self + 1)) {
        return PlaceWithin(state, 1, referent);
      }
      if constexpr (sizeof...(Rest) == 0) {
        return PlaceWithin(state, 1, self).Via([callable](void* each) {
          return AskAgain(callable, *static_cast<Self*>(each));
        });
      }
    }
    return std::nullopt;
  }
};

template <class Result, class... Parameters, class Target>
Callable MakeCallableOf(Target target) {
  static_assert(sizeof(Target) <= sizeof(Callable::target));  // NOLINT(bugprone-sizeof-expression)
  using Caller = Invoker<Target, Result, Parameters...>;
  Callable callable{&Caller::Invoke, Caller::kChecks};
  std::memcpy(callable.target, &target, sizeof(Target));  // NOLINT(bugprone-sizeof-expression)
  return callable;
}

// `Self` is the class that is being bound, which may have inherited the method.

template <class Self, class Result, class... Parameters>
Callable MakeCallable(Result (*function)(Parameters...)) {
  return MakeCallableOf<Result, Parameters...>(function);
}

template <class Self, class Result, class Owner, class... Parameters>
Callable MakeCallable(Result (Owner::*method)(Parameters...)) {
  return MakeCallableOf<Result, Self&, Parameters...>(method);
}

template <class Self, class Result, class Owner, class... Parameters>
Callable MakeCallable(Result (Owner::*method)(Parameters...) const) {
  return MakeCallableOf<Result, const Self&, Parameters...>(method);
}

template <class Self, class Result, class... Parameters>
Callable MakeCallable(std::function<Result(Parameters...)> function) {
  const auto closure = std::make_shared<decltype(function)>(std::move(function));
  Callable callable = MakeCallableOf<Result, Parameters...>(closure.get());
  callable.closure = closure;
  return callable;
}

template <class Self, class Lambda>
  requires requires { &Lambda::operator(); }
Callable MakeCallable(Lambda lambda) {
  if constexpr (std::is_empty_v<Lambda> && requires { +lambda; }) {
    return MakeCallable<Self>(+lambda);
  } else {
    return MakeCallable<Self>(std::function(std::move(lambda)));
  }
}

/// An object that a script may use, and change, until the call that it was passed to returns.
template <class T>
struct Loan : Tracked {
  Loan(T& lent) : object(lent) {}
  T& object;
};

/// How a callback's parameter is handed to a script function.
template <class Parameter>
struct Handed {
  using Type = const std::remove_reference_t<Parameter>&;
};
template <Viewed T>
  requires(!std::is_const_v<T> || !kIsCopyable<std::remove_const_t<T>>)
struct Handed<T&> {
  using Type = Loan<T>;
};

/// A script function as a C++ callback. Once its VM has gone it does nothing.
template <class Result, class... Parameters>
struct ScriptCallback {
  Result operator()(Parameters... arguments) const {
    if (!function) return Result();
    if (self) return function.Call<Result>(self, static_cast<typename Handed<Parameters>::Type>(arguments)...);
    return function.Call<Result>(static_cast<typename Handed<Parameters>::Type>(arguments)...);
  }

  Function function;
  Value self;
  std::shared_ptr<Tracked> owner;
};

template <IsEvent T>
struct Container<T> {
  template <class... Args>
  static void Subscribe(Event<Args...>& event, std::shared_ptr<Tracked> owner, Function function, Value self) {
    event.Add(*owner, ScriptCallback<void, Args...>{function, self, owner});
  }
  static void Add(void* event, std::shared_ptr<Tracked> owner, Function function, Value self) {
    Subscribe(*static_cast<T*>(event), owner, function, self);
  }
  static void Remove(void* event, const Tracked& owner) { static_cast<T*>(event)->RemoveAll(owner); }

  static constexpr EventType kType{&Add, &Remove};
  static constexpr void Describe(ObjectType& type) { type.event = &kType; }
};

}  // namespace detail

template <class T>
struct Converter<detail::Loan<T>> {
  static void Push(State* state, const detail::Loan<T>& loan) {
    using Plain = std::remove_const_t<T>;
    detail::PushView(
        state, detail::kObjectType<Plain>,
        detail::Place::Guarded(const_cast<Plain*>(&loan.object), loan.Tracking()).ReadOnly(std::is_const_v<T>));
  }
};

/// Nil is the empty callback. A script function that comes back to the scripts is the same function.
template <class Result, class... Parameters>
struct Converter<std::function<Result(Parameters...)>> {
  using Callback = std::function<Result(Parameters...)>;
  using FromScript = detail::ScriptCallback<Result, Parameters...>;

  static bool Is(State* state, int index) { return Converter<Function>::Is(state, index); }

  static Callback Get(State* state, int index) {
    const Function function = Converter<Function>::Get(state, index);
    return function ? Callback(FromScript{function}) : nullptr;
  }

  static void Push(State* state, const Callback& callback) {
    if (!callback) return PushNil(state);
    if (const auto* own = callback.template target<FromScript>()) return own->function.PushTo(state);
    detail::PushCallable(state, detail::MakeCallable<void>(callback));
  }
};

}  // namespace darbi::script

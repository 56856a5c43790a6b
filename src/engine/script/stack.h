#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct lua_State;

namespace darbi::script {

using State = lua_State;

/// Says how a type travels to the scripts and back. Specialise it, in the header that defines the type, with
///
///     static bool Is(State*, int index);   // chooses between overloads
///     static T Get(State*, int index);     // raises when the value does not fit
///     static void Push(State*, const T&);
///
/// or derive from `TravelsAs`. Indices count from the bottom of the stack. A class without a specialisation travels
/// as an object; that, and all that is not a number or a text, is in "engine/script/convert.h".
template <class T>
struct Converter;

template <class T>
void Push(State* state, const T& value) {
  Converter<std::decay_t<const T&>>::Push(state, value);
}

/// The converter of a type that the scripts see as another, to and from which it converts.
template <class T, class Plain>
struct TravelsAs {
  static bool Is(State* state, int index) { return Converter<Plain>::Is(state, index); }
  static T Get(State* state, int index) { return static_cast<T>(Converter<Plain>::Get(state, index)); }
  static void Push(State* state, const T& value) { Converter<Plain>::Push(state, static_cast<Plain>(value)); }
};

bool IsNil(State* state, int index);
void PushNil(State* state);
/// Raises "expected <wanted>, found <what is there>".
[[noreturn]] void FailKind(State* state, int index, std::string_view wanted);

/// The three operations, for a specialisation that defines them in a source file.
#define DARBI_SCRIPT_CONVERTER(Type)                   \
  template <>                                          \
  struct Converter<Type> {                             \
    static bool Is(State* state, int index);           \
    static Type Get(State* state, int index);          \
    static void Push(State* state, const Type& value); \
  }

/// Nil reads as false.
DARBI_SCRIPT_CONVERTER(bool);
DARBI_SCRIPT_CONVERTER(double);
/// A number reads as its text. The view lasts for the call that it was passed to.
DARBI_SCRIPT_CONVERTER(std::string_view);

template <>
struct Converter<float> : TravelsAs<float, double> {};
template <>
struct Converter<std::string> : TravelsAs<std::string, std::string_view> {};
template <>
struct Converter<const char*> {
  static void Push(State* state, const char* text) { Converter<std::string_view>::Push(state, text); }
};
template <>
struct Converter<std::nullptr_t> {
  static void Push(State* state, std::nullptr_t) { PushNil(state); }
};

namespace detail {
bool IsInteger(State* state, int index, bool isWide);
int64_t GetInteger(State* state, int index, int64_t lowest, int64_t highest);
void PushInteger(State* state, int64_t value);
}  // namespace detail

/// A fraction is dropped, and a number out of range raises. A 64-bit value of more than 14 digits, which Lua would
/// print and encode rounded, travels as its decimal text.
template <std::integral T>
struct Converter<T> {
  using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == sizeof(int64_t), int64_t, T>>;

  static bool Is(State* state, int index) { return detail::IsInteger(state, index, sizeof(T) == sizeof(int64_t)); }
  static T Get(State* state, int index) {
    return static_cast<T>(detail::GetInteger(state, index, Limits::min(), Limits::max()));
  }
  static void Push(State* state, T value) { detail::PushInteger(state, static_cast<int64_t>(value)); }
};

template <class T>
  requires std::is_enum_v<T>
struct Converter<T> : TravelsAs<T, std::underlying_type_t<T>> {};

template <class T>
struct Converter<std::optional<T>> {
  static bool Is(State* state, int index) { return IsNil(state, index) || Converter<T>::Is(state, index); }
  static std::optional<T> Get(State* state, int index) {
    if (IsNil(state, index)) return std::nullopt;
    return Converter<T>::Get(state, index);
  }
  static void Push(State* state, const std::optional<T>& value) {
    value ? Converter<T>::Push(state, *value) : PushNil(state);
  }
};

}  // namespace darbi::script

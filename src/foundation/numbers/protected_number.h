#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/base/numeric.h"
#include "engine/script/stack.h"
#include "foundation/numbers/mask_table.h"

namespace darbi {

template <class T>
concept PlainNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

/// A number that is kept masked in memory, out of reach of a search for its value. It converts to and from its plain
/// type by itself, and comparisons, `%` and unary minus work on the plain value. Main thread only.
///
/// `+ - * /` give a protected number again, and not always the one that plain C++ would:
///
///     XInt32  with an integer   -> XInt32    wraps round; a division by zero gives 0
///             + - a float       -> XInt32    computed as floats, then truncated
///             * / a float       -> XFloat
///             with a double     -> XDouble
///     XInt64  with anything     -> XInt64    computed as floats or doubles when the other is one, then truncated
///     XFloat  with anything     -> XFloat    computed as doubles when the other is one, then rounded
///     XDouble with anything     -> XDouble
///
/// Two different protected kinds do not mix: say which one is meant as plain, with `GetRawValue`.
template <class T>
class Protected {
 public:
  using Plain = T;
  using Bits = std::conditional_t<sizeof(T) == sizeof(int32_t), int32_t, int64_t>;

  /// Reads as 0.
  Protected() = default;

  /// A wider integer keeps its low bits and a double rounds to the nearest float. An integer kind takes a fraction
  /// only when asked to, and truncates it.
  template <PlainNumber Number>
  explicit(std::integral<T>&& std::floating_point<Number>) Protected(Number number)
      : _index(XMask::Instance().NewMask()), _isSet(true) {
    _value = XMask::Instance().Apply(_index, std::bit_cast<Bits>(Narrow(number)));
  }

  /// A text that is no number of this kind gives 0.
  explicit Protected(std::string_view text);

  T GetRawValue() const { return _isSet ? std::bit_cast<T>(XMask::Instance().Apply(_index, _value)) : T(); }
  operator T() const { return GetRawValue(); }

  /// False until a number has been assigned.
  bool IsSet() const { return _isSet; }

  /// Floats have up to 7 significant digits, doubles up to 15.
  std::string ToString() const;

  /// As `==`, except that NaN equals NaN.
  bool Equals(Protected other) const {
    const T mine = GetRawValue();
    const T theirs = other.GetRawValue();
    if constexpr (std::floating_point<T>) return mine == theirs || (std::isnan(mine) && std::isnan(theirs));
    return mine == theirs;
  }

  int32_t GetHashCode() const {
    const T plain = GetRawValue();
    const auto bits = std::bit_cast<Bits>(plain);
    if constexpr (std::same_as<Bits, int64_t>) return static_cast<int32_t>(bits >> 32 ^ bits);
    return plain == 0 ? 0 : static_cast<int32_t>(bits);
  }

  Protected& operator+=(auto other) { return *this = *this + other; }
  Protected& operator-=(auto other) { return *this = *this - other; }
  Protected& operator*=(auto other) { return *this = *this * other; }
  Protected& operator/=(auto other) { return *this = *this / other; }
  Protected& operator++() { return *this += 1; }
  Protected& operator--() { return *this -= 1; }

 private:
  template <class Number>
  static T Narrow(Number number) {
    if constexpr (std::integral<T> && std::floating_point<Number>) return Truncate<T>(number);
    return static_cast<T>(number);
  }

  Bits _value = 0;
  uint8_t _index = 0;
  bool _isSet = false;
};

using XInt32 = Protected<int32_t>;
using XInt64 = Protected<int64_t>;
using XFloat = Protected<float>;
using XDouble = Protected<double>;

template <class T>
concept ProtectedNumber = std::same_as<T, Protected<typename T::Plain>>;

namespace detail {

enum class Operator { Add, Subtract, Multiply, Divide };

/// The plain type that an operand counts as: any integer is an int or, when that cannot hold it, a long.
template <class T>
auto OperandValue(T value) {
  if constexpr (ProtectedNumber<T>) {
    return value.GetRawValue();
  } else if constexpr (std::integral<T> && !std::same_as<decltype(+value), int32_t>) {
    return static_cast<int64_t>(value);
  } else {
    return +value;
  }
}

template <Operator Op, std::integral T>
T Compute(T a, T b) {
  if constexpr (Op == Operator::Add) return WrappingAdd(a, b);
  if constexpr (Op == Operator::Subtract) return WrappingSubtract(a, b);
  if constexpr (Op == Operator::Multiply) return WrappingMultiply(a, b);
  // No failure for a zero divisor, on purpose: formulas divide by counts that may be 0.
  return b == 0 ? 0 : b == -1 ? WrappingSubtract<T>(0, a) : a / b;
}

template <Operator Op, std::floating_point T>
T Compute(T a, T b) {
  if constexpr (Op == Operator::Add) return a + b;
  if constexpr (Op == Operator::Subtract) return a - b;
  if constexpr (Op == Operator::Multiply) return a * b;
  return a / b;
}

template <Operator Op, class A, class B>
auto Operate(A a, B b) {
  static_assert(std::same_as<A, B> || !(ProtectedNumber<A> && ProtectedNumber<B>),
                "two protected kinds do not mix: use GetRawValue() on one of them");
  using Kind = std::conditional_t<ProtectedNumber<A>, A, B>;
  using Computed = decltype(OperandValue(a) + OperandValue(b));
  constexpr bool kScales = Op == Operator::Multiply || Op == Operator::Divide;
  constexpr bool kKeepsFraction =
      std::same_as<Kind, XInt32> && (std::same_as<Computed, double> || (std::same_as<Computed, float> && kScales));
  using Result = std::conditional_t<kKeepsFraction, Protected<Computed>, Kind>;
  return Result(Compute<Op>(static_cast<Computed>(OperandValue(a)), static_cast<Computed>(OperandValue(b))));
}

template <class A, class B>
concept ProtectedOperands =
    (ProtectedNumber<A> && (ProtectedNumber<B> || PlainNumber<B>)) || (PlainNumber<A> && ProtectedNumber<B>);

}  // namespace detail

template <class A, class B>
  requires detail::ProtectedOperands<A, B>
auto operator+(A a, B b) {
  return detail::Operate<detail::Operator::Add>(a, b);
}

template <class A, class B>
  requires detail::ProtectedOperands<A, B>
auto operator-(A a, B b) {
  return detail::Operate<detail::Operator::Subtract>(a, b);
}

template <class A, class B>
  requires detail::ProtectedOperands<A, B>
auto operator*(A a, B b) {
  return detail::Operate<detail::Operator::Multiply>(a, b);
}

template <class A, class B>
  requires detail::ProtectedOperands<A, B>
auto operator/(A a, B b) {
  return detail::Operate<detail::Operator::Divide>(a, b);
}

// JSON holds the plain number. A peer's value of the wrong form reads as 0 and never fails.

class Json;
struct JsonReading;
template <class T>
struct JsonConverter;

template <class T>
struct JsonConverter<Protected<T>> {
  static Json Write(Protected<T> value);
  static void Read(const Json& json, Protected<T>& value, const JsonReading& reading);
  static std::string WriteKey(Protected<T> key) { return key.ToString(); }
  static Protected<T> ReadKey(std::string_view name) { return Protected<T>(name); }
};

/// Scripts see the plain number.
template <class T>
struct script::Converter<Protected<T>> : script::TravelsAs<Protected<T>, T> {};

}  // namespace darbi

template <class T>
struct std::equal_to<darbi::Protected<T>> {
  bool operator()(darbi::Protected<T> a, darbi::Protected<T> b) const { return a.Equals(b); }
};

template <class T>
struct std::hash<darbi::Protected<T>> {
  size_t operator()(darbi::Protected<T> number) const {
    // Both zeros are one key, and so is every NaN, whatever their bits.
    const T plain = number;
    return plain == 0 || plain != plain ? 0 : static_cast<uint32_t>(number.GetHashCode());
  }
};

/// "{}" gives `ToString`; any other format is that of the plain type.
template <class T>
struct fmt::formatter<darbi::Protected<T>> : fmt::formatter<T> {
  constexpr auto parse(fmt::format_parse_context& context) {
    _hasFormat = context.begin() != context.end() && *context.begin() != '}';
    return fmt::formatter<T>::parse(context);
  }
  auto format(darbi::Protected<T> number, fmt::format_context& context) const {
    if (_hasFormat) return fmt::formatter<T>::format(number.GetRawValue(), context);
    return fmt::format_to(context.out(), "{}", number.ToString());
  }

 private:
  bool _hasFormat = false;
};

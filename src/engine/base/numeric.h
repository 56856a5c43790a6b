#pragma once

#include <concepts>
#include <limits>
#include <type_traits>

namespace darbi {

/// Drops the fraction. A value beyond the integer's range gives the nearest bound, and NaN gives 0.
template <std::integral Integer = int, std::floating_point Real>
constexpr Integer Truncate(Real value) {
  using Limits = std::numeric_limits<Integer>;
  if (value <= static_cast<Real>(Limits::min())) return Limits::min();
  if (value >= static_cast<Real>(Limits::max())) return Limits::max();
  // NaN fails every comparison, this one included.
  return value > static_cast<Real>(Limits::min()) ? static_cast<Integer>(value) : 0;
}

/// Integer arithmetic that wraps round instead of overflowing.
template <std::signed_integral T>
constexpr T WrappingAdd(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}

template <std::signed_integral T>
constexpr T WrappingSubtract(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}

template <std::signed_integral T>
constexpr T WrappingMultiply(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b));
}

}  // namespace darbi

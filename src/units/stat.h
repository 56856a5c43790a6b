#pragma once

#include "foundation/numbers/protected_number.h"

namespace darbi {

/// A unit's number: protected while it is stored, and plain in every expression. Unlike an `XFloat`, it does not round
/// a product with a double to single precision.
template <class T>
class Stat {
 public:
  Stat() = default;
  /// An integer kind drops the fraction.
  template <PlainNumber Number>
  Stat(Number number) : _value(number) {}
  Stat(Protected<T> number) : _value(number) {}

  operator T() const { return _value.GetRawValue(); }

  Stat& operator+=(T other) { return *this = _value + other; }
  Stat& operator-=(T other) { return *this = _value - other; }

 private:
  Protected<T> _value;
};

template <class T>
struct script::Converter<Stat<T>> : script::TravelsAs<Stat<T>, T> {};

}  // namespace darbi

template <class T>
struct fmt::formatter<darbi::Stat<T>> : fmt::formatter<T> {};

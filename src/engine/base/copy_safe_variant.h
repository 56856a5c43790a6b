#pragma once

#include <variant>

namespace darbi {

/// A `std::variant` whose copy may run out of memory part way without harm.
///
/// g++ 12's library takes a variant whose alternatives are all plain values, texts or lists to be never empty. When
/// the copy of the value it holds raises inside the variant's copy constructor, it then destroys a value that was never
/// made. Here a copy starts as the first alternative, which must be a plain value such as `std::monostate`, and takes
/// the other's value by assignment, which makes the new value aside before it moves it in.
template <class... Types>
class CopySafeVariant : public std::variant<Types...> {
 public:
  using Variant = std::variant<Types...>;
  using Variant::Variant;

  CopySafeVariant() = default;
  CopySafeVariant(const CopySafeVariant& other) : Variant() { Variant::operator=(other); }
  CopySafeVariant(CopySafeVariant&&) noexcept = default;
  CopySafeVariant& operator=(const CopySafeVariant&) = default;
  CopySafeVariant& operator=(CopySafeVariant&&) noexcept = default;
  ~CopySafeVariant() = default;
};

}  // namespace darbi

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/base/copy_safe_variant.h"

namespace darbi {

/// What a node, an action or a whole tick answers.
enum class TreeStatus { Invalid = 0, Success = 1, Failure = 2, Running = 3 };

/// Whatever passes between a tree and its agent. An enumeration travels as an int.
using TreeValue =
    CopySafeVariant<std::monostate, bool, int, float, double, std::string, std::vector<int>, std::vector<float>>;

struct TreeType {
  /// In the order of `TreeValue`'s alternatives.
  enum class Kind { Nothing, Bool, Int, Float, Double, Text, IntList, FloatList };

  Kind kind = Kind::Nothing;
  /// Set for an int that stands for an enumeration.
  const std::type_info* enumeration = nullptr;

  /// By the name that descriptions use: "int", "vector<float>". Raises for any other.
  static TreeType Named(std::string_view name);
  std::string Name() const;
  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Double; }
  bool IsStatus() const { return enumeration && *enumeration == typeid(TreeStatus); }
  /// Whether a value of the other type may be passed or assigned as this one. Nothing drops a fraction.
  bool Accepts(const TreeType& other) const;

  /// Reads a constant of this type; none when the text is not one.
  std::optional<TreeValue> Parse(std::string_view text) const;
  /// Zero or empty.
  TreeValue Default() const;
  /// Takes a value of a type that this one accepts.
  TreeValue Convert(TreeValue value) const;
};

/// Takes an int, a float or a double.
double AsNumber(const TreeValue& value);

namespace detail {

/// The alternative of `TreeValue` that carries a T.
template <class T, class Plain = std::remove_cvref_t<T>>
using TreeCarrier = std::conditional_t<std::is_enum_v<Plain>, int,
                                       std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>>;

template <class T>
TreeType TreeTypeOf() {
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return {static_cast<TreeType::Kind>(TreeValue(std::in_place_type<TreeCarrier<T>>).index()),
            std::is_enum_v<std::remove_cvref_t<T>> ? &typeid(T) : nullptr};
  }
}

template <class T>
decltype(auto) FromTreeValue(const TreeValue& value) {
  if constexpr (std::is_enum_v<std::remove_cvref_t<T>>) {
    return static_cast<std::remove_cvref_t<T>>(std::get<int>(value));
  } else {
    return std::get<TreeCarrier<T>>(value);
  }
}

template <class T>
TreeValue ToTreeValue(T value) {
  return static_cast<TreeCarrier<T>>(std::move(value));
}

}  // namespace detail
}  // namespace darbi

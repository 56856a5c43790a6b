#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/copy_safe_variant.h"

namespace darbi {

/// A JSON document in memory. Members keep their order. A parsed number is an exact 64-bit integer when it has no
/// fraction or exponent and fits, and a double otherwise.
class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  /// Deeper nesting fails to parse.
  static constexpr int kMaxDepth = 128;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(std::same_as<bool> auto value) : _value(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : _value(static_cast<int64_t>(value)) {}
  Json(float value) : _value(value) {}
  Json(double value) : _value(value) {}
  Json(const char* text) : _value(std::string(text)) {}
  Json(std::string_view text) : _value(std::string(text)) {}
  Json(std::string text) : _value(std::move(text)) {}
  Json(Array elements) : _value(std::move(elements)) {}
  Json(Object members) : _value(std::move(members)) {}

  /// Raises with the line and column of the first mistake. The message never quotes the text, which may hold secrets.
  static Json Parse(std::string_view text);
  /// The same for the first value of a text that may go on after it. Null when the text ends before that value does.
  static Json ParseFirst(std::string_view text);

  /// Compact text. A float or double takes the shortest form that reads back the same, with ".0" when it is whole.
  std::string Dump() const;

  bool IsNull() const { return Holds<std::monostate>(); }
  bool IsBool() const { return Holds<bool>(); }
  bool IsInteger() const { return Holds<int64_t>(); }
  bool IsNumber() const { return IsInteger() || Holds<float>() || Holds<double>(); }
  bool IsText() const { return Holds<std::string>(); }
  bool IsArray() const { return Holds<Array>(); }
  bool IsObject() const { return Holds<Object>(); }

  /// Each raises when the value is of another kind.
  bool AsBool() const;
  int64_t AsInteger() const;
  double AsNumber() const;
  const std::string& AsText() const;
  const Array& AsArray() const;
  const Object& AsObject() const;

  /// The last member of that name; null when there is none or this is no object.
  const Json* Find(std::string_view name) const;
  /// The same, but a missing member raises.
  const Json& At(std::string_view name) const;
  /// Replaces or appends a member. A null value becomes an object first.
  Json& Set(std::string_view name, Json value);
  /// Empties an object or a list where it stands, so that what is put in next reuses its memory. Any other value
  /// becomes null.
  Json& Clear();

  /// Raises "expected <wanted>, found <this value's kind>".
  [[noreturn]] void FailKind(std::string_view wanted) const;

  bool operator==(const Json& other) const;

 private:
  template <class T>
  bool Holds() const {
    return std::holds_alternative<T>(_value);
  }
  template <class T>
  const T& As(std::string_view wanted) const;
  void DumpTo(std::string& out) const;

  CopySafeVariant<std::monostate, bool, int64_t, float, double, std::string, Array, Object> _value;
};

}  // namespace darbi

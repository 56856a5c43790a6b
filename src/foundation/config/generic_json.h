#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/json/json_value.h"

namespace darbi::GenericJson {

/// A whole number that 64 bits cannot hold, kept digit for digit: a "-" when it is negative, then its decimal digits
/// as the text wrote them.
struct BigInteger {
  std::string digits;

  /// The nearest double.
  double ToDouble() const;
  bool operator==(const BigInteger&) const = default;
};

/// One value of the tree that the reader makes: none, a flag, a 64-bit integer, a big integer, a double, a text, a
/// list or a map whose names keep the text's order.
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::vector<std::pair<std::string, Value>>;

  Value() = default;
  Value(bool flag) : _value(flag) {}
  Value(int64_t integer) : _value(integer) {}
  Value(BigInteger integer) : _value(std::move(integer)) {}
  Value(double number) : _value(number) {}
  Value(std::string text) : _value(std::move(text)) {}
  Value(List elements) : _value(std::move(elements)) {}
  Value(Map members) : _value(std::move(members)) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
  bool IsBigInteger() const { return std::holds_alternative<BigInteger>(_value); }
  bool IsMap() const { return std::holds_alternative<Map>(_value); }
  /// Each raises when the value is of another kind.
  const BigInteger& AsBigInteger() const;
  const List& AsList() const;
  const Map& AsMap() const;

  /// In the engine's JSON, which has no big integers: there each is the text of its digits, as the scripts get
  /// every integer of more than 14 digits.
  Json ToJson() const;

 private:
  std::variant<std::monostate, bool, int64_t, BigInteger, double, std::string, List, Map> _value;
};

/// The first value in the text, with every null left out of its maps and lists. None when the text is empty or ends
/// inside that value. Raises for malformed text, and for a name that one object has twice.
Value FromJson(std::string_view text);

}  // namespace darbi::GenericJson

/*
 * Turns JSON text into a tree of `Value` by way of the events of nlohmann's SAX parser. Lists and
 * maps wait on a stack while their contents arrive. When one ends, `Close` takes it off and `Put`
 * hands it to the one around it, or makes it the result when the stack is empty. The tree can then
 * be read through the checked accessors or turned into the engine's `Json`.
 */
#include "foundation/config/generic_json.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace darbi::GenericJson {
namespace {

/// The whole-number tokens that 64 bits cannot hold reach the reader as fractions, with the text they were read from.
bool IsWholeNumberText(std::string_view token) {
  // "-12" passes; "1.5", "1e3" and a lone "-" do not.
  if (token.starts_with('-')) token.remove_prefix(1);
  return !token.empty() && std::ranges::all_of(token, [](char each) { return each >= '0' && each <= '9'; });
}

/// Makes the tree from the reader's events. A null is dropped where it stands, and a map refuses a second value under
/// a name that it holds.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Value TakeResult() { return std::move(_result); }

  bool null() override { return Put({}); }
  bool boolean(bool flag) override { return Put(flag); }
  bool number_integer(number_integer_t integer) override { return Put(static_cast<int64_t>(integer)); }
  bool number_unsigned(number_unsigned_t integer) override {
    // 9223372036854775807 still fits; 9223372036854775808 becomes a big integer.
    if (std::in_range<int64_t>(integer)) return Put(static_cast<int64_t>(integer));
    return Put(BigInteger{std::to_string(integer)});
  }
  bool number_float(number_float_t number, const string_t& token) override {
    // 18446744073709551616 is too large even for the unsigned event and arrives here, where its
    // token keeps the digits that the double has lost.
    return IsWholeNumberText(token) ? Put(BigInteger{token}) : Put(static_cast<double>(number));
  }
  bool string(string_t& text) override { return Put(std::move(text)); }
  bool binary(binary_t&) override { return false; }
  bool start_array(size_t) override { return Open(false); }
  bool start_object(size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool end_object() override { return Close(); }
  bool key(string_t& name) override {
    // The name waits here until its value is complete. A nested map has its own entry on the
    // stack, so its names do not overwrite this one.
    _open.back().name = std::move(name);
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // Answering false ends the parse with the result still none, as `Put` sets it only once the
    // outermost value is complete. The case is told by the library's message, so a new wording
    // there would make it raise instead.
    if (Text::Contains(error.what(), " - unexpected end of input")) return false;
    Fail("malformed JSON at byte {}", position);
  }

 private:
  /// A list or a map that has not been closed yet. A map's next value goes under `name`.
  struct Unclosed {
    bool isMap;
    Value::List elements;
    Value::Map members;
    std::string name;
  };

  bool Open(bool isMap) {
    // Tested before the push, so exactly `kMaxDepth` lists and maps may be open at once.
    if (std::ssize(_open) >= Json::kMaxDepth) Fail("JSON is nested more than {} deep", Json::kMaxDepth);
    _open.push_back({.isMap = isMap});
    return true;
  }

  bool Close() {
    // Taken off the stack before `Put` runs, so that the back is the parent: in [1,[2]] the inner
    // list is then added to the outer one.
    Unclosed closed = std::move(_open.back());
    _open.pop_back();
    return closed.isMap ? Put(std::move(closed.members)) : Put(std::move(closed.elements));
  }

  bool Put(Value value) {
    if (_open.empty()) {
      _result = std::move(value);
      return true;
    }
    // A null is dropped, and the name that it stood under with it.
    if (value.IsNone()) return true;
    Unclosed& open = _open.back();
    if (!open.isMap) {
      open.elements.push_back(std::move(value));
      return true;
    }
    // Nulls have returned by now, so {"a":null,"a":1} is no repeat and keeps the 1. The search is
    // linear, as the members are a plain vector in the text's order.
    const auto isNamed = [&](const auto& member) { return member.first == open.name; };
    if (std::ranges::any_of(open.members, isNamed)) Fail("a JSON object has the member \"{}\" twice", open.name);
    open.members.emplace_back(std::move(open.name), std::move(value));
    return true;
  }

  // The innermost is last. Empty before the first value and again after the outermost one closes.
  std::vector<Unclosed> _open;
  Value _result;
};

}  // namespace

// Digits that cannot be parsed give 0.
double BigInteger::ToDouble() const { return Text::ParseDouble(digits).value_or(0); }

const BigInteger& Value::AsBigInteger() const {
  if (!IsBigInteger()) Fail("expected a big integer");
  return std::get<BigInteger>(_value);
}

const Value::List& Value::AsList() const {
  if (!std::holds_alternative<List>(_value)) Fail("expected a list");
  return std::get<List>(_value);
}

const Value::Map& Value::AsMap() const {
  if (!IsMap()) Fail("expected a map");
  return std::get<Map>(_value);
}

Json Value::ToJson() const {
  return std::visit(
      [](const auto& value) -> Json {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, BigInteger>) {
          return value.digits;
        } else if constexpr (std::is_same_v<T, List>) {
          Json::Array elements;
          for (const Value& element : value) elements.push_back(element.ToJson());
          return elements;
        } else if constexpr (std::is_same_v<T, Map>) {
          Json::Object members;
          for (const auto& [name, member] : value) members.emplace_back(name, member.ToJson());
          return members;
        } else {
          return value;
        }
      },
      _value);
}

Value FromJson(std::string_view text) {
  TreeBuilder builder;
  // Not strict, so parsing stops after the first value: "1 2" gives 1. The returned flag is not
  // needed, as an early end leaves the result none.
  nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/false);
  return builder.TakeResult();
}

}  // namespace darbi::GenericJson

/*
 * Carries booleans, numbers, texts and integers between C++ and the Lua stack. For numbers and
 * texts `Is` looks at the actual Lua type, while `Get` also accepts what Lua itself converts. Wide
 * integers have two forms, a number or decimal text, and `PushInteger` and `GetInteger` have to
 * agree on them. Values of the wrong kind end in `FailKind`.
 */
#include "engine/script/stack.h"

#include "engine/base/numeric.h"
#include "engine/base/text.h"
#include "engine/script/detail/core.h"

namespace darbi::script {
namespace {

/// Lua turns numbers into text with 14 significant digits.
constexpr int64_t kFirstRoundedInText = 100'000'000'000'000;

std::optional<int64_t> WideText(State* state, int index) {
  // The type is tested first because reading a number as text would turn the stack slot itself
  // into a string.
  if (lua_type(state, index) != LUA_TSTRING) return std::nullopt;
  return Text::ParseLong(Converter<std::string_view>::Get(state, index));
}

}  // namespace

bool IsNil(State* state, int index) { return lua_isnoneornil(state, index); }
void PushNil(State* state) { lua_pushnil(state); }

void FailKind(State* state, int index, std::string_view wanted) {
  const detail::Box* box = detail::ToBox(state, index);
  Fail("expected {}, found {}", wanted,
       box                   ? box->info->name.c_str()
       : IsNil(state, index) ? "nil"
                             : luaL_typename(state, index));
}

bool Converter<bool>::Is(State* state, int index) { return lua_isboolean(state, index); }

bool Converter<bool>::Get(State* state, int index) {
  // There is no Lua truthiness here: a 1 raises.
  if (!Is(state, index) && !IsNil(state, index)) FailKind(state, index, "a boolean");
  return lua_toboolean(state, index) != 0;
}

void Converter<bool>::Push(State* state, const bool& value) { lua_pushboolean(state, value); }

bool Converter<double>::Is(State* state, int index) { return lua_type(state, index) == LUA_TNUMBER; }

double Converter<double>::Get(State* state, int index) {
  // Whatever is no number reads as 0, so only a 0 needs a second look.
  const double number = lua_tonumber(state, index);
  // The text "0" passes this second look, while "abc" or a table raises.
  if (number == 0 && !lua_isnumber(state, index)) FailKind(state, index, "a number");
  return number;
}

void Converter<double>::Push(State* state, const double& value) { lua_pushnumber(state, value); }

bool Converter<std::string_view>::Is(State* state, int index) { return lua_type(state, index) == LUA_TSTRING; }

std::string_view Converter<std::string_view>::Get(State* state, int index) {
  size_t size = 0;
  // A number in this slot becomes a string in place, and the view points into memory that Lua
  // owns.
  const char* text = lua_tolstring(state, index, &size);
  if (!text) FailKind(state, index, "a string");
  return {text, size};
}

void Converter<std::string_view>::Push(State* state, const std::string_view& value) {
  // An empty view may hold a null pointer, so a literal stands in for it.
  lua_pushlstring(state, value.empty() ? "" : value.data(), value.size());
}

bool detail::IsInteger(State* state, int index, bool isWide) {
  if (lua_type(state, index) != LUA_TNUMBER) return isWide && WideText(state, index);
  const double number = lua_tonumber(state, index);
  // 2.5 is refused here, although `GetInteger` would read it as 2. The range is left to
  // `GetInteger`.
  return std::trunc(number) == number;
}

int64_t detail::GetInteger(State* state, int index, int64_t lowest, int64_t highest) {
  if (highest > kFirstRoundedInText) {
    // Only 64-bit types get here. "9007199254740993" keeps its last digit, which a double would
    // round to 2.
    if (const auto wide = WideText(state, index)) return *wide;
  }
  const double number = std::trunc(Converter<double>::Get(state, index));
  // Written as a negation so that NaN, which fails both comparisons, raises too. As the fraction
  // is already gone, -0.5 passes as 0 for an unsigned type.
  if (!(number >= static_cast<double>(lowest) && number <= static_cast<double>(highest))) {
    Fail("expected a number from {} to {}, found {}", lowest, highest, number);
  }
  return Truncate<int64_t>(number);
}

void detail::PushInteger(State* state, int64_t value) {
  // 99999999999999 travels as a number and 100000000000000 as text, which in Lua never equals a
  // number.
  if (value > -kFirstRoundedInText && value < kFirstRoundedInText) {
    lua_pushnumber(state, static_cast<double>(value));
  } else {
    Push(state, std::to_string(value));
  }
}

}  // namespace darbi::script

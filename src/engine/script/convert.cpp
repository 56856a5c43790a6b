/*
 * Carries vectors, rotations, colours, plain data and routines between Lua and C++. Is tests
 * whether a stack slot would do, Get reads it and fails with the expected kind if it does not fit,
 * and Push leaves one new value on top. Vectors and their like share one reader and one writer,
 * steered by a Shape. Json goes through a recursive reader with a depth limit. A script function
 * or coroutine becomes a Routine that resumes the script step by step and waits for what it
 * yields.
 */
#include "engine/script/convert.h"

#include "engine/script/detail/core.h"

namespace darbi::script {
namespace {

/// The fields of a vector, rotation or colour: one letter each. Those after the first `required` may be left out.
struct Shape {
  // Serves twice: as the expected kind in error messages and as the key of the metatable in the
  // library.
  const char* name;
  // The position of a letter is also its place in the Vec4 that GetComponents fills, so 'r' lands
  // in x and 'a' in w.
  std::string_view letters;
  size_t required;
};

constexpr Shape kVec2{"Vec2", "xy", 2};
constexpr Shape kVec3{"Vec3", "xyz", 2};
constexpr Shape kVec4{"Vec4", "xyzw", 4};
constexpr Shape kQuat{"Quat", "xyzw", 4};
// Three are required, so a colour without alpha is accepted and counts as opaque.
constexpr Shape kColor{"Color", "rgba", 3};

// Reads one field without calling metamethods. The index must be absolute, since the pushed letter
// would shift a negative one.
std::optional<float> Component(State* state, int table, char letter) {
  if (!lua_istable(state, table)) return std::nullopt;
  lua_pushlstring(state, &letter, 1);
  lua_rawget(state, table);
  // lua_isnumber also accepts text that reads as a number, so a field holding "2" counts as 2.
  const auto value =
      lua_isnumber(state, -1) ? std::optional(static_cast<float>(lua_tonumber(state, -1))) : std::nullopt;
  lua_pop(state, 1);
  return value;
}

bool Has(State* state, int table, char letter) { return Component(state, table, letter).has_value(); }

Vec4 GetComponents(State* state, int index, const Shape& shape) {
  // The last component starts at 1, which is what an omitted alpha keeps: {r=1, g=0.5, b=0} gives
  // (1, 0.5, 0, 1).
  Vec4 values(0, 0, 0, 1);
  for (size_t i = 0; i < shape.letters.size(); ++i) {
    if (const auto value = Component(state, index, shape.letters[i])) {
      values[static_cast<int>(i)] = *value;
    } else if (i < shape.required) {
      FailKind(state, index, shape.name);
    }
  }
  return values;
}

// Pairs the values with the letters in order, so there must not be more values than letters.
void PushComponents(State* state, const Shape& shape, std::initializer_list<float> values) {
  lua_createtable(state, 0, static_cast<int>(values.size()));
  for (const char* letter = shape.letters.data(); const float value : values) {
    lua_pushlstring(state, letter++, 1);
    lua_pushnumber(state, value);
    lua_rawset(state, -3);
  }
  // The shared metatable gives the fresh table its methods and operators.
  detail::PushFromLibrary(state, shape.name);
  lua_setmetatable(state, -2);
}

Json ReadJson(State* state, int index, int depth);

Json ReadJsonTable(State* state, int table, int depth) {
  // A table that contains itself would recurse without end; the limit turns that into an error.
  if (depth > Json::kMaxDepth) Fail("the table is nested too deeply, or contains itself");
  detail::PushSortedKeys(state, table);
  const int keys = lua_gettop(state);
  Json::Object members;
  bool isArray = true;
  for (int i = 1, count = static_cast<int>(lua_objlen(state, keys)); i <= count; ++i) {
    lua_rawgeti(state, keys, i);
    // The table is an array if its i-th sorted key is the number i throughout. Keys 1, 2, 3 pass;
    // with keys 1 and 3 the second turn finds 3 instead of 2, and the table becomes an object. The
    // type is tested first because lua_tonumber would also turn the text "1" into a number. An
    // empty table passes as an array.
    isArray &= lua_type(state, -1) == LUA_TNUMBER && lua_tonumber(state, -1) == i;
    // lua_rawget replaces the copy by the value, so the key stays at keys + 1 and the value lands
    // at keys + 2.
    lua_pushvalue(state, -1);
    lua_rawget(state, table);
    members.emplace_back(Converter<std::string>::Get(state, keys + 1), ReadJson(state, keys + 2, depth + 1));
    lua_settop(state, keys);
  }
  lua_pop(state, 1);
  if (!isArray) return members;
  Json::Array elements;
  for (auto& member : members) elements.push_back(std::move(member.second));
  return elements;
}

Json ReadJson(State* state, int index, int depth) {
  constexpr double kLargestExactInteger = 0x1p53;
  switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
      return Converter<bool>::Get(state, index);
    case LUA_TSTRING:
      return Converter<std::string_view>::Get(state, index);
    case LUA_TTABLE:
      return ReadJsonTable(state, index, depth);
    case LUA_TNUMBER: {
      const double number = lua_tonumber(state, index);
      // Up to 2^53 a double holds whole numbers exactly. So 3.0 becomes the integer 3, while 2.5,
      // 1e300, infinity and NaN stay floating point.
      const bool isWhole = std::trunc(number) == number && std::abs(number) <= kLargestExactInteger;
      return isWhole ? Json(Truncate<int64_t>(number)) : Json(number);
    }
    default:
      // The JSON module's null is a light userdata.
      if (!IsNil(state, index) && !lua_islightuserdata(state, index)) FailKind(state, index, "plain data");
      return {};
  }
}

// The function is taken by value because the coroutine outlives the call that starts it. Each turn
// resumes the script once; an empty result means that it has finished.
Routine RunCoroutine(Function step) {
  while (step) {
    const auto yielded = step.Call<Table>();
    if (!yielded) break;
    const Value awaited = yielded.Get(1);
    if (awaited.Is<Wait>()) {
      // The shared pointer keeps the wait alive during the suspension, even if the script lets go
      // of it.
      const auto wait = awaited.As<std::shared_ptr<Wait>>();
      co_await *wait;
    } else if (awaited.Is<Operation>()) {
      const auto operation = awaited.As<std::shared_ptr<const Operation>>();
      co_await operation;
    } else if (awaited.Is<Routine>()) {
      const auto routine = awaited.As<Routine>();
      co_await routine;
    } else {
      // Yielding nothing, or something that cannot be awaited, waits for one frame.
      co_await NextFrame();
    }
  }
}

}  // namespace

// The missing z tells it from a Vec3, so overloads can be chosen by shape. A missing x is only
// noticed by Get.
bool Converter<Vec2>::Is(State* state, int index) { return Has(state, index, 'y') && !Has(state, index, 'z'); }
Vec2 Converter<Vec2>::Get(State* state, int index) { return Vec2(GetComponents(state, index, kVec2)); }
void Converter<Vec2>::Push(State* state, const Vec2& v) { PushComponents(state, kVec2, {v.x, v.y}); }

bool Converter<Vec3>::Is(State* state, int index) { return Has(state, index, 'z') && !Has(state, index, 'w'); }
Vec3 Converter<Vec3>::Get(State* state, int index) { return Vec3(GetComponents(state, index, kVec3)); }
void Converter<Vec3>::Push(State* state, const Vec3& v) { PushComponents(state, kVec3, {v.x, v.y, v.z}); }

bool Converter<Vec4>::Is(State* state, int index) { return Has(state, index, 'w'); }
Vec4 Converter<Vec4>::Get(State* state, int index) { return GetComponents(state, index, kVec4); }
void Converter<Vec4>::Push(State* state, const Vec4& v) { PushComponents(state, kVec4, {v.x, v.y, v.z, v.w}); }

// The same test as for Vec4, as both have the fields x to w.
bool Converter<Quat>::Is(State* state, int index) { return Has(state, index, 'w'); }
Quat Converter<Quat>::Get(State* state, int index) {
  const Vec4 v = GetComponents(state, index, kQuat);
  // The constructor takes w first, while the fields were read in the order x, y, z, w.
  return {v.w, v.x, v.y, v.z};
}
void Converter<Quat>::Push(State* state, const Quat& q) { PushComponents(state, kQuat, {q.x, q.y, q.z, q.w}); }

bool Converter<Color>::Is(State* state, int index) { return Has(state, index, 'r'); }
Color Converter<Color>::Get(State* state, int index) {
  const Vec4 v = GetComponents(state, index, kColor);
  return {v.x, v.y, v.z, v.w};
}
void Converter<Color>::Push(State* state, const Color& c) { PushComponents(state, kColor, {c.r, c.g, c.b, c.a}); }

// Looks only at the value itself: a table that holds a function passes here and fails in ReadJson.
bool Converter<Json>::Is(State* state, int index) {
  return !lua_isfunction(state, index) && !detail::ToBox(state, index);
}
Json Converter<Json>::Get(State* state, int index) { return ReadJson(state, index, 0); }

bool Converter<RestOfArguments>::Is(State*, int) { return true; }

RestOfArguments Converter<RestOfArguments>::Get(State* state, int index) {
  RestOfArguments rest;
  for (int at = index; at <= lua_gettop(state); ++at) {
    // What cannot be plain data is replaced by Lua's name for its type, such as "function", so one
    // odd argument does not make the call fail.
    rest.values.push_back(Converter<Json>::Is(state, at) ? ReadJson(state, at, 0) : Json(luaL_typename(state, at)));
  }
  return rest;
}

void Converter<RestOfArguments>::Push(State* state, const RestOfArguments& rest) {
  Converter<Json>::Push(state, Json(rest.values));
}

void Converter<Json>::Push(State* state, const Json& json) {
  // Each level of nesting leaves its container on the stack during the recursion, so every call
  // asks for room first.
  luaL_checkstack(state, LUA_MINSTACK, "the document is nested too deeply");
  if (json.IsArray()) {
    lua_newtable(state);
    for (int position = 0; const Json& element : json.AsArray()) {
      Push(state, element);
      // Incremented before use, since Lua arrays start at 1.
      lua_rawseti(state, -2, ++position);
    }
  } else if (json.IsObject()) {
    lua_newtable(state);
    for (const auto& [name, value] : json.AsObject()) {
      // The qualifier is needed because a plain Push means this very member function here, which
      // hides the free ones.
      script::Push(state, name);
      Push(state, value);
      lua_rawset(state, -3);
    }
  } else if (json.IsText()) {
    script::Push(state, json.AsText());
  } else if (json.IsInteger()) {
    script::Push(state, json.AsInteger());
  } else if (json.IsNumber()) {
    script::Push(state, json.AsNumber());
  } else {
    json.IsBool() ? script::Push(state, json.AsBool()) : PushNil(state);
  }
}

bool Converter<Routine>::Is(State* state, int index) {
  return lua_isfunction(state, index) || lua_isthread(state, index) ||
         Converter<detail::HeldRoutine*>::Is(state, index);
}

Routine Converter<Routine>::Get(State* state, int index) {
  // Nil is an empty routine, the counterpart of Push, which turns an empty routine into nil.
  if (IsNil(state, index)) return {};
  if (!Is(state, index)) FailKind(state, index, "a routine, a function or a coroutine");
  // After the test above, a userdata can only be a routine that scripts already hold, so that one
  // is returned instead of starting another.
  if (lua_isuserdata(state, index)) return Converter<detail::HeldRoutine>::Get(state, index).routine;
  // The library's stepper wraps the function or coroutine into one function that RunCoroutine can
  // call over and over.
  detail::PushFromLibrary(state, "stepper");
  lua_pushvalue(state, index);
  lua_call(state, 1, 1);
  const Function step(state, lua_gettop(state));
  lua_pop(state, 1);
  return RunCoroutine(step);
}

void Converter<Routine>::Push(State* state, const Routine& routine) {
  routine ? script::Push(state, detail::HeldRoutine{routine}) : PushNil(state);
}

}  // namespace darbi::script

/*
 * Carries the calls, reads and writes of scripts to bound methods and properties. The four
 * metamethods look a name up in the member table at upvalue 1, where a light userdata stands for a
 * Property and leads to ReadProperty or WriteProperty. Other values found by a read, such as a
 * method's closure, are handed over as they are. Calls arrive in CallMethod, which picks an
 * overload, fills in what was left out and invokes it.
 */
#include "engine/script/convert.h"
#include "engine/script/detail/core.h"

namespace darbi::script::detail {
namespace {

using Overload = Method::Overload;

int ParameterCount(const Overload& overload) { return static_cast<int>(overload.callable.parameters.size()); }
// The index of the first parameter that has a default: 2 for three parameters with one default.
int FirstDefault(const Overload& overload) { return ParameterCount(overload) - CountOf(overload.defaults); }

bool Accepts(State* state, const Overload& overload, int given) {
  // Parameters that were left out but have no default are tested too, against an empty stack slot.
  // With one argument given, three parameters and one default, the first two are tested. `given`
  // must not exceed the parameter count; Choose compares the counts first.
  const int checked = std::max(given, FirstDefault(overload));
  for (int i = 0; i < checked; ++i) {
    if (!overload.callable.parameters[i](state, i + 1)) return false;
  }
  return true;
}

/// The first that takes exactly these arguments, or else the first that can do without some.
const Overload& Choose(State* state, const Method& method, int given) {
  for (const Overload& each : method.overloads) {
    if (ParameterCount(each) == given && Accepts(state, each, given)) return each;
  }
  for (const Overload& each : method.overloads) {
    if (ParameterCount(each) > given && Accepts(state, each, given)) return each;
  }
  std::vector<const char*> kinds;
  for (int i = 1; i <= given; ++i) {
    const Box* box = ToBox(state, i);
    kinds.push_back(box ? box->info->name.c_str() : luaL_typename(state, i));
  }
  Fail("no form of it takes ({})", fmt::join(kinds, ", "));
}

void PushLeftOut(State* state, const Overload& overload, int given) {
  luaL_checkstack(state, ParameterCount(overload) + LUA_MINSTACK, "no room for the arguments");
  const int firstDefault = FirstDefault(overload);
  for (int i = given; i < ParameterCount(overload); ++i) {
    // With one argument given, three parameters and one default, index 1 becomes nil and index 2
    // takes defaults[0].
    i < firstDefault ? lua_pushnil(state) : overload.defaults[i - firstDefault].PushTo(state);
  }
}

int CallMethod(State* state) {
  const Method& method = *static_cast<const Method*>(lua_touserdata(state, lua_upvalueindex(1)));
  try {
    const int given = lua_gettop(state);
    // A lone overload is taken without testing the arguments here.
    const Overload& overload = method.overloads.size() == 1 ? method.overloads.front() : Choose(state, method, given);
    if (given < ParameterCount(overload)) PushLeftOut(state, overload, given);
    return overload.callable.invoke(overload.callable, state);
  } catch (const std::exception& error) {
    PushError(state, method.name, error);
  }
  // Raised only after the catch block has ended, because lua_error does not return and may jump
  // past the clean-up of the exception.
  return lua_error(state);
}

void* FieldOf(State* state, const Property& property, Access access) {
  // The offset counts from the start of fieldOwner, so the object is asked for as that type first.
  return static_cast<char*>(ToObject(state, 1, *property.fieldOwner, access)) + property.field.offset;
}

/// The stack holds the object or class first.
int ReadProperty(State* state, const Property& property) {
  try {
    // Drops the name and the looked-up member, so that a getter finds just the object, or nothing
    // if it is static.
    lua_settop(state, property.isStatic ? 0 : 1);
    if (!property.fieldOwner) return property.get.invoke(property.get, state);
    const SlotType& slot = property.field.slot;
    void* field = FieldOf(state, property, Access::Read);
    slot.pushCopy ? slot.pushCopy(state, field) : slot.pushLive(state, PlaceWithin(state, 1, field));
    return 1;
  } catch (const std::exception& error) {
    PushError(state, property.name, error);
  }
  return lua_error(state);
}

/// The stack holds the object or class, the name and the value.
int WriteProperty(State* state, const Property& property) {
  try {
    lua_settop(state, 3);
    // Leaves the object at 1 and the value at 2, or for a static property the value alone at 1.
    lua_remove(state, 2);
    if (property.isStatic) lua_remove(state, 1);
    if (property.set.invoke) {
      property.set.invoke(property.set, state);
    } else if (property.field.slot.assign) {
      property.field.slot.assign(state, 2, FieldOf(state, property, Access::Write));
    } else {
      Fail("it is read-only");
    }
    return 0;
  } catch (const std::exception& error) {
    PushError(state, property.name, error);
  }
  return lua_error(state);
}

/// Pushes the member whose name is at index 2, and answers its Lua type.
int PushMember(State* state) {
  lua_pushvalue(state, 2);
  // Not a raw lookup, so the member table may pass a name on through its own metatable.
  lua_gettable(state, lua_upvalueindex(1));
  return lua_type(state, -1);
}

const Property& PropertyOnTop(State* state) { return *static_cast<const Property*>(lua_touserdata(state, -1)); }

int FailMember(State* state, const char* what) {
  const Box* box = ToBox(state, 1);
  return luaL_error(state, "%s has no %s %s", box ? box->info->name.c_str() : "the class", what,
                    lua_isstring(state, 2) ? lua_tostring(state, 2) : luaL_typename(state, 2));
}

}  // namespace

int ReadMember(State* state) {
  const int type = PushMember(state);
  if (type == LUA_TLIGHTUSERDATA) return ReadProperty(state, PropertyOnTop(state));
  return type == LUA_TNIL ? FailMember(state, "member") : 1;
}

int WriteMember(State* state) {
  if (PushMember(state) != LUA_TLIGHTUSERDATA) return FailMember(state, "property");
  return WriteProperty(state, PropertyOnTop(state));
}

int ReadStatic(State* state) {
  if (PushMember(state) != LUA_TLIGHTUSERDATA) return 1;
  // A property of instances reads as nil through the class, and so does an unknown name, while
  // ReadMember raises for an unknown one.
  return PropertyOnTop(state).isStatic ? ReadProperty(state, PropertyOnTop(state)) : 0;
}

int WriteStatic(State* state) {
  if (PushMember(state) == LUA_TLIGHTUSERDATA && PropertyOnTop(state).isStatic) {
    return WriteProperty(state, PropertyOnTop(state));
  }
  luaL_checktype(state, 1, LUA_TTABLE);
  lua_settop(state, 3);
  // Raw, because an ordinary assignment could call this metamethod again.
  lua_rawset(state, 1);
  return 0;
}

void PushMethod(State* state, const Method& method, bool ownerIsOnTop) {
  lua_pushlightuserdata(state, const_cast<Method*>(&method));
  if (ownerIsOnTop) lua_insert(state, -2);
  // The owner becomes upvalue 2, where it stays alive as long as the closure does; the light
  // userdata keeps nothing alive. The method must remain upvalue 1, since CallMethod reads it
  // there.
  lua_pushcclosure(state, CallMethod, ownerIsOnTop ? 2 : 1);
}

void PushCallable(State* state, Callable callable) {
  const auto method = std::make_shared<Method>(Method{"callback", {{std::move(callable)}}});
  // The view shares ownership of the method and is then bound into the closure, so the method
  // outlives this function's own pointer to it.
  PushView(state, kObjectType<Method>, Place::Owned(method));
  PushMethod(state, *method, true);
}

}  // namespace darbi::script::detail

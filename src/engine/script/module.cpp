/*
 * Publishes C++ classes and tables of statics to the scripts under dotted global paths. The first
 * `ClassEditor` for a path creates or finds its `ClassInfo` and puts a table with a metatable at
 * that path; later editors reuse the record. Members go not into that global table but into a
 * second one, held in the registry as `info.members`, which the metatable's functions carry.
 * Methods and constants are stored there as values, properties as pointers to records in the
 * `Core`.
 */
#include "engine/script/module.h"

#include "engine/base/text.h"
#include "engine/script/detail/core.h"

namespace darbi::script::detail {
namespace {

/// Pushes the table at that path, after making whichever tables of it are missing.
void PushTableAt(State* state, std::string_view path) {
  lua_pushvalue(state, LUA_GLOBALSINDEX);
  for (const std::string& part : Text::Split(path, ".")) {
    Push(state, part);
    // Raw access skips the metatable of a class already published on the way, so "A.B" lands in
    // the table of A itself and not among its members.
    lua_rawget(state, -2);
    if (lua_isnil(state, -1)) {
      lua_pop(state, 1);
      lua_newtable(state);
      Push(state, part);
      lua_pushvalue(state, -2);
      lua_rawset(state, -4);
    }
    if (!lua_istable(state, -1)) Fail("{} cannot be bound: {} is not a table", path, part);
    lua_remove(state, -2);
  }
}

int Construct(State* state) {
  lua_getfield(state, 1, "New");
  if (lua_isnil(state, -1)) return luaL_error(state, "the class has no constructor");
  // The function takes the place of the class, so `Class(1, 2)` turns the stack from class, 1, 2
  // into New, 1, 2 and is called with two arguments.
  lua_replace(state, 1);
  lua_call(state, lua_gettop(state) - 1, 1);
  return 1;
}

void Publish(State* state, std::string_view path, const ClassInfo& info) {
  PushTableAt(state, path);
  lua_newtable(state);
  for (const luaL_Reg& each : {luaL_Reg{"__index", ReadStatic}, {"__newindex", WriteStatic}, {"__call", Construct}}) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, info.members);
    lua_pushcclosure(state, each.func, 1);
    lua_setfield(state, -2, each.name);
  }
  lua_setmetatable(state, -2);
  lua_pop(state, 1);
}

/// Takes the value from the stack.
void SetMember(State* state, const ClassInfo& info, std::string_view name) {
  lua_rawgeti(state, LUA_REGISTRYINDEX, info.members);
  Push(state, name);
  lua_pushvalue(state, -3);
  lua_rawset(state, -3);
  // Drops the members table and the caller's value, which has to be on top on entry.
  lua_pop(state, 2);
}

void SetProperty(State* state, const ClassInfo& info, std::string_view name, Property property) {
  property.name = fmt::format("{}.{}", info.name, name);
  // Scripts hold the bare address of this record, so it must neither move nor go while they can
  // reach it.
  lua_pushlightuserdata(state, &Core::Of(state).properties.emplace_back(std::move(property)));
  SetMember(state, info, name);
}

}  // namespace

void AddField(State* state, ClassInfo& info, const FieldType& field) {
  SetProperty(state, info, field.name, {.fieldOwner = info.type, .field = field});
}

ClassEditor::ClassEditor(State* stack, std::string_view path, const ObjectType* type) : state(stack) {
  Core& core = Core::Of(state);
  ClassInfo*& atPath = core.classByPath[std::string(path)];
  if (!atPath) {
    atPath = type ? &ClassOf(state, *type) : &core.classes.emplace_back();
    if (!type) {
      lua_newtable(state);
      atPath->members = luaL_ref(state, LUA_REGISTRYINDEX);
    }
    // Without a dot `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
    atPath->name = path.substr(path.rfind('.') + 1);
    Publish(state, path, *atPath);
  }
  if (type && atPath->type != type) Fail("two classes are bound as {}", path);
  _info = atPath;
}

void ClassEditor::SetBase(const ObjectType& base, Cast toBase) {
  _info->base = &ClassOf(state, base);
  _info->toBase = toBase;
  Core::Of(state).nearestClass.clear();
  lua_rawgeti(state, LUA_REGISTRYINDEX, _info->members);
  lua_newtable(state);
  lua_rawgeti(state, LUA_REGISTRYINDEX, _info->base->members);
  // A name missing from the members is looked up in the base's own table, not a copy, so members
  // added to the base later are found too.
  lua_setfield(state, -2, "__index");
  lua_setmetatable(state, -2);
  lua_pop(state, 1);
}

void ClassEditor::AddMethod(std::string_view name, Callable callable) {
  std::vector<Value> defaults;
  // The whole stack counts as defaults, so it must hold nothing else on entry.
  for (int index = 1; index <= lua_gettop(state); ++index) defaults.emplace_back(state, index);
  lua_settop(state, 0);

  Method& method = _info->methods[std::string(name)];
  method.name = fmt::format("{}.{}", _info->name, name);
  // With three parameters and two defaults, the defaults belong to the second and third.
  if (defaults.size() > callable.parameters.size()) Fail("{} has more defaults than parameters", method.name);
  method.overloads.push_back({std::move(callable), std::move(defaults)});
  PushMethod(state, method);
  SetMember(state, *_info, name);
}

void ClassEditor::AddProperty(std::string_view name, bool isStatic, Callable get, Callable set) {
  SetProperty(state, *_info, name, {.isStatic = isStatic, .get = std::move(get), .set = std::move(set)});
}

void ClassEditor::AddField(const FieldType& field) { detail::AddField(state, *_info, field); }

void ClassEditor::AddConstant(std::string_view name) { SetMember(state, *_info, name); }

}  // namespace darbi::script::detail

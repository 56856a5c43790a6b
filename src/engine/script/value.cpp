/*
 * Lets C++ hold script values and call into them. A `Value` owns a share of a `Reference`, one
 * registry entry that keeps the script value from being collected until the last copy goes. The
 * reference holds its `Core` only weakly, so a handle may outlive the VM and then tests false.
 * Work on a held value goes through `Use`, which runs it under `Protect` with the value at index
 * 1, while the lookups by name walk there from the globals.
 */
#include "engine/script/value.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/script/detail/core.h"

namespace darbi::script {
namespace detail {

/// One entry of a VM's registry.
struct Reference {
  Reference(std::weak_ptr<Core> owner, int entry) : core(std::move(owner)), slot(entry) {}
  // A copy would release the same registry entry a second time.
  Reference(const Reference&) = delete;
  ~Reference() {
    const auto owner = core.lock();
    // Releasing needs one stack slot, and the last handle may go at any stack depth. If the core
    // has gone, there is nothing to release.
    if (owner && lua_checkstack(owner->state, 1)) luaL_unref(owner->state, LUA_REGISTRYINDEX, slot);
  }

  std::shared_ptr<Core> OpenCore() const {
    auto owner = core.lock();
    return owner && owner->isOpen ? owner : nullptr;
  }

  std::weak_ptr<Core> core;
  int slot;
};

// The call is unprotected, so it has to run inside `Protect`. It replaces the function and its
// arguments with exactly one result, nil if there was none, which puts the answer at index 1.
void CallPushed(State* state, int argumentCount) { lua_call(state, argumentCount, 1); }
// The table stays at index 1 and the field replaces the key at index 2, where `Table::Get` reads
// it.
void ReadField(State* state) { lua_gettable(state, 1); }
void WriteField(State* state) { lua_settable(state, 1); }

}  // namespace detail

namespace {

template <class T>
T GetOrNil(State* state, int index, std::string_view wanted) {
  // `Is` accepts nil for these types, so nil gives an empty handle and other kinds raise.
  if (!Converter<T>::Is(state, index)) FailKind(state, index, wanted);
  return T(state, index);
}

/// `type` is a Lua type, or `LUA_TNONE` for any.
template <class T>
T Lookup(std::string_view name, int type) {
  T found;
  if (const auto core = detail::Core::Running()) {
    core->Protect([&](State* state) {
      lua_pushvalue(state, LUA_GLOBALSINDEX);
      for (const std::string& part : Text::Split(name, ".")) {
        // Indexing a nil would raise, so a gap in the path ends the walk and reads as missing. For
        // "Config.GetCost" index 1 holds the globals, then Config, then GetCost.
        if (!lua_istable(state, 1) && !lua_isuserdata(state, 1)) return;
        lua_getfield(state, 1, part.c_str());
        lua_replace(state, 1);
      }
      if (type == LUA_TNONE || lua_type(state, 1) == type) found = T(state, 1);
    });
  }
  if (!found) Log::Info("The scripts have no {}", name);
  return found;
}

}  // namespace

Value::Value(State* state, int index) {
  if (IsNil(state, index)) return;
  // `luaL_ref` pops what it stores, so a copy is pushed to leave the caller's stack as it was.
  lua_pushvalue(state, index);
  const int slot = luaL_ref(state, LUA_REGISTRYINDEX);
  _reference = std::make_shared<detail::Reference>(detail::Core::Of(state).weak_from_this(), slot);
}

Value::operator bool() const { return _reference && _reference->OpenCore(); }

bool Value::IsLiveObject() const {
  // `Use` raises on a missing value, so that case has to be answered first.
  if (!*this) return false;
  bool isLive = false;
  Use([&](State* state) {
    const detail::Box* box = detail::ToBox(state, 1);
    isLive = box && box->place.Find();
  });
  return isLive;
}

void Value::PushTo(State* state) const {
  // A slot number means something only in the registry it came from; in another VM it could name
  // an unrelated value.
  if (_reference && _reference->core.lock().get() == &detail::Core::Of(state)) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, _reference->slot);
  } else {
    lua_pushnil(state);
  }
}

bool Value::operator==(const Value& other) const {
  // Two missing values are equal, whether they were nil or lost their VM.
  if (!*this || !other) return !*this && !other;
  bool isSame = false;
  Use([&](State* state) {
    // A value of another VM arrives as nil and so differs from the one at index 1.
    other.PushTo(state);
    isSame = lua_rawequal(state, 1, 2) != 0;
  });
  return isSame;
}

void Value::Use(detail::Work work) const {
  // Holding the core here keeps it from being destroyed while the work runs.
  const auto core = _reference ? _reference->OpenCore() : nullptr;
  Require(core, "a script function or value").Protect([&](State* state) {
    PushTo(state);
    work(state);
  });
}

std::string Function::DefinitionPlace() const {
  std::string place;
  Use([&](State* state) {
    lua_Debug info;
    // With ">" `lua_getinfo` pops the function it describes, so it is given a copy.
    lua_pushvalue(state, 1);
    lua_getinfo(state, ">S", &info);
    // Functions written in C report line -1, and a main chunk reports 0.
    place = info.linedefined < 0 ? std::string(info.short_src) : fmt::format("{}:{}", info.short_src, info.linedefined);
  });
  return place;
}

Function Table::RequiredFunction(std::string_view field) const {
  if (!*this) Fail("the script table that should have the function {} is missing", field);
  // A field of another kind raises in `Get` already; only a nil one reaches the next check.
  Function function = Get<Function>(field);
  if (!function) Fail("the script function {} is missing", field);
  return function;
}

bool Converter<Value>::Is(State*, int) { return true; }
Value Converter<Value>::Get(State* state, int index) { return {state, index}; }
void Converter<Value>::Push(State* state, const Value& value) { value.PushTo(state); }

bool Converter<Function>::Is(State* state, int index) { return IsNil(state, index) || lua_isfunction(state, index); }
Function Converter<Function>::Get(State* state, int index) { return GetOrNil<Function>(state, index, "a function"); }
void Converter<Function>::Push(State* state, const Function& value) { value.PushTo(state); }

bool Converter<Table>::Is(State* state, int index) { return IsNil(state, index) || lua_istable(state, index); }
Table Converter<Table>::Get(State* state, int index) { return GetOrNil<Table>(state, index, "a table"); }
void Converter<Table>::Push(State* state, const Table& value) { value.PushTo(state); }

Value Find(std::string_view name) { return Lookup<Value>(name, LUA_TNONE); }
Function FindFunction(std::string_view name) { return Lookup<Function>(name, LUA_TFUNCTION); }
Table FindTable(std::string_view name) { return Lookup<Table>(name, LUA_TTABLE); }

Function RequireFunction(std::string_view name) {
  Function function = FindFunction(name);
  if (!function) Fail("the script function {} is missing", name);
  return function;
}

const Function& KeptFunction::Find() {
  // The handle tests false again once its VM closes, so the next call looks in the running one. A
  // name that was not found is looked up, and logged, on each call.
  if (!_function) _function = FindFunction(_name);
  return _function;
}

}  // namespace darbi::script

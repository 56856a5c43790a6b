/*
 * Times a call from Lua into a bound C++ method against the same call through the bare Lua API.
 * Both cases run the same compiled loop, which calls Add a thousand times, and count it as a batch
 * of that many iterations, so the reported time is that of one Add.
 */
#include <lua.hpp>

#include "bench/harness.h"
#include "engine/engine.h"
#include "engine/script/module.h"
#include "engine/script/vm.h"

namespace darbi::bench {
namespace {

constexpr int kCallsPerRun = 1000;
constexpr char kLoop[] = "local counter, count = ... for i = 1, count do counter:Add(i, 2) end";

struct Counter : Tracked {
  double Add(double a, double b) { return total += a * b; }
  double total = 0;
};

void LuaCall(benchmark::State& state) {
  const Engine engine;
  script::Vm vm;
  vm.Bind([](script::Module& module) { module.Class<Counter>("Counter").Method("Add", &Counter::Add); });
  const script::Function loop = vm.Compile(kLoop);
  Counter counter;
  while (state.KeepRunningBatch(kCallsPerRun)) loop.Call(counter, kCallsPerRun);
}

int BareAdd(lua_State* lua) {
  // The userdata holds a pointer to the counter, not the counter itself, hence the two
  // dereferences.
  Counter& counter = **static_cast<Counter**>(lua_touserdata(lua, 1));
  lua_pushnumber(lua, counter.Add(lua_tonumber(lua, 2), lua_tonumber(lua, 3)));
  return 1;
}

/// The same loop over a userdata whose metatable holds a C function that checks nothing.
void LuaCallFloor(benchmark::State& state) {
  Counter counter;
  lua_State* lua = luaL_newstate();
  luaL_loadstring(lua, kLoop);
  *static_cast<Counter**>(lua_newuserdata(lua, sizeof(&counter))) = &counter;
  lua_newtable(lua);
  lua_pushcfunction(lua, BareAdd);
  lua_setfield(lua, -2, "Add");
  // The metatable becomes its own __index, which is how counter:Add finds the function.
  lua_pushvalue(lua, -1);
  lua_setfield(lua, -2, "__index");
  lua_setmetatable(lua, 2);
  while (state.KeepRunningBatch(kCallsPerRun)) {
    // Slots 1 and 2 keep the chunk and the userdata. lua_call consumes the copies, so the stack
    // does not grow from batch to batch.
    lua_pushvalue(lua, 1);
    lua_pushvalue(lua, 2);
    lua_pushinteger(lua, kCallsPerRun);
    lua_call(lua, 2, 0);
  }
  lua_close(lua);
}

BENCHMARK(LuaCall)->Name("lua_call");
BENCHMARK(LuaCallFloor)->Name("lua_call_floor");
const Limit kLuaCall("lua_call", 4);

}  // namespace
}  // namespace darbi::bench

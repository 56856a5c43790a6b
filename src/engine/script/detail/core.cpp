#include "engine/script/detail/core.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace darbi::script::detail {
namespace {

constexpr std::string_view kTraceStart = "\nstack traceback:";
/// How often a running script looks whether it is to stop. The look costs next to nothing at this distance.
constexpr int kInstructionsPerLook = 1 << 20;

/// What another thread may learn of the script that runs on the main thread, and ask of it.
struct Running {
  std::atomic<bool> isInterruptAsked = false;
  /// When the outermost call began, in nanoseconds of the steady clock; 0 while no script runs.
  std::atomic<int64_t> since = 0;
  /// Of the calls, nested through C++; the main thread's alone.
  int depth = 0;
};

/// Plain atomics, so that another thread may use them at any time, also during a shutdown.
Running& TheRunning() {
  static Running running;
  return running;
}

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// Marks the outermost call's start and end. An interrupt asked for one call is never left over for the next.
class RunningCall {
 public:
  RunningCall() {
    Running& running = TheRunning();
    if (running.depth++ > 0) return;
    running.isInterruptAsked = false;
    running.since = SteadyNanoseconds();
  }
  ~RunningCall() {
    Running& running = TheRunning();
    if (--running.depth > 0) return;
    running.since = 0;
    running.isInterruptAsked = false;
  }
  RunningCall(const RunningCall&) = delete;
  RunningCall& operator=(const RunningCall&) = delete;
};

void LookForInterrupt(State* state, lua_Debug*) {
  if (!TheRunning().isInterruptAsked.exchange(false)) return;
  // Level 0 is the function that runs: the hook has no level of its own.
  luaL_where(state, 0);
  lua_pushliteral(state, "the script was interrupted: it ran for too long");
  lua_concat(state, 2);
  lua_error(state);
}
/// Room for the arguments of any call, and for what converting them needs.
constexpr int kWorkStackSize = 40;

struct RunningCore {
  std::weak_ptr<Core> core;
};

/// Lua keeps a pointer for its allocator, which is the quickest way from any of a VM's threads to its core.
void* Allocate(void* /*core*/, void* block, size_t /*oldSize*/, size_t size) {
  if (size != 0) return std::realloc(block, size);
  std::free(block);
  return nullptr;
}

/// Its upvalue is `debug.traceback`. An error that has crossed the boundary before keeps its first, deepest trace.
int AddTraceback(State* state) {
  if (!lua_isstring(state, 1)) {
    if (!luaL_callmeta(state, 1, "__tostring") || !lua_isstring(state, -1)) {
      lua_pushfstring(state, "a script raised a %s value", luaL_typename(state, 1));
    }
    lua_replace(state, 1);
  }
  lua_settop(state, 1);
  if (Text::Contains(lua_tostring(state, 1), kTraceStart)) return 1;
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_pushinteger(state, 2);
  lua_call(state, 2, 1);
  return 1;
}

int RunWork(State* state) {
  const Work& work = *static_cast<const Work*>(lua_touserdata(state, 1));
  lua_settop(state, 0);
  luaL_checkstack(state, kWorkStackSize, "no room for a call");
  work(state);
  return 0;
}

}  // namespace

std::shared_ptr<Core> Core::Start() {
  const auto core = std::make_shared<Core>();
  State* state = core->state = lua_newstate(Allocate, core.get());
  if (!state) Fail("there is no memory for a script VM");
  core->print = [](std::string_view line) { Log::Info(line); };
  luaL_openlibs(state);
  // Coroutines inherit the hook from the state that makes them.
  lua_sethook(state, LookForInterrupt, LUA_MASKCOUNT, kInstructionsPerLook);

  lua_getglobal(state, "debug");
  lua_getfield(state, -1, "traceback");
  lua_pushcclosure(state, AddTraceback, 1);
  core->_errorHandler = luaL_ref(state, LUA_REGISTRYINDEX);
  lua_pushcfunction(state, Shielded<RunWork>);
  core->_runner = luaL_ref(state, LUA_REGISTRYINDEX);
  lua_settop(state, 0);

  Global<RunningCore>().core = core;
  return core;
}

std::shared_ptr<Core> Core::Running() {
  const RunningCore* running = GlobalIfMade<RunningCore>();
  const auto core = running ? running->core.lock() : nullptr;
  return core && core->isOpen ? core : nullptr;
}

Core& Core::Of(State* state) {
  void* core = nullptr;
  lua_getallocf(state, &core);
  return *static_cast<Core*>(core);
}

Core::~Core() {
  if (state) lua_close(state);
}

void Core::Close() {
  isOpen = false;
  for (const auto& entry : listeners) {
    if (const auto listener = entry.second.lock()) listener->Retire();
  }
}

void Core::Protect(Work work) {
  const auto keepAlive = shared_from_this();
  const RunningCall running;
  if (!lua_checkstack(state, 3)) Fail("the script stack is full");
  const int top = lua_gettop(state);
  lua_rawgeti(state, LUA_REGISTRYINDEX, _errorHandler);
  lua_rawgeti(state, LUA_REGISTRYINDEX, _runner);
  lua_pushlightuserdata(state, &work);
  const bool succeeded = lua_pcall(state, 1, 0, top + 1) == 0;
  const std::string message = succeeded ? "" : lua_isstring(state, -1) ? lua_tostring(state, -1) : "a script failed";
  lua_settop(state, top);
  if (!succeeded) throw Error(message);
}

void AskInterrupt() {
  if (TheRunning().since != 0) TheRunning().isInterruptAsked = true;
}

double RunningSeconds() {
  const int64_t since = TheRunning().since;
  return since == 0 ? 0 : static_cast<double>(SteadyNanoseconds() - since) / 1e9;
}

void PushError(State* state, std::string_view member, const std::exception& error) {
  const std::string_view message = ExceptionText(error);
  lua_settop(state, 0);
  if (!Text::Contains(message, kTraceStart)) {
    luaL_where(state, 1);
    if (!member.empty()) Push(state, fmt::format("{}: ", member));
  }
  Push(state, message);
  lua_concat(state, lua_gettop(state));
}

void PushSortedKeys(State* state, int table) {
  struct Key {
    int rank;
    double number;
    std::string_view text;
    int position;
  };
  std::vector<Key> keys;
  luaL_checkstack(state, LUA_MINSTACK, "tables are nested too deeply");
  lua_newtable(state);
  const int unsorted = lua_gettop(state);
  for (lua_pushnil(state); lua_next(state, table) != 0;) {
    lua_pop(state, 1);
    const int position = static_cast<int>(keys.size()) + 1;
    const int type = lua_type(state, -1);
    if (type == LUA_TSTRING) {
      keys.push_back({1, 0, Converter<std::string_view>::Get(state, lua_gettop(state)), position});
    } else {
      keys.push_back({type == LUA_TNUMBER ? 0 : 2, lua_tonumber(state, -1), {}, position});
    }
    lua_pushvalue(state, -1);
    lua_rawseti(state, unsorted, position);
  }
  std::ranges::stable_sort(keys, {}, [](const Key& key) { return std::tuple(key.rank, key.number, key.text); });

  lua_createtable(state, static_cast<int>(keys.size()), 0);
  for (int position = 0; const Key& key : keys) {
    lua_rawgeti(state, unsorted, key.position);
    lua_rawseti(state, -2, ++position);
  }
  lua_remove(state, unsorted);
}

}  // namespace darbi::script::detail

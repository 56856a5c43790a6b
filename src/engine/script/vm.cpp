/*
 * Wraps one Lua state: the constructor starts the core, opens the libraries and publishes the
 * three beats as globals, and the destructor closes it. Work that may raise a Lua error runs
 * inside Core::Protect, and results leave it through captured variables. Binders added with
 * AddBinder are held globally, so BindAll offers them to whichever Vm calls it.
 */
#include "engine/script/vm.h"

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/detail/core.h"
#include "engine/script/module.h"

extern "C" int luaopen_cjson(lua_State* state);

namespace darbi::script {
namespace {

struct Binders {
  std::vector<Binder> list;
};

}  // namespace

void AddBinder(Binder binder) {
  std::vector<Binder>& binders = Global<Binders>().list;
  if (!Contains(binders, binder)) binders.push_back(binder);
}

Vm::Vm(FileReader reader) : _core(detail::Core::Start()) {
  _core->readFile = std::move(reader);
  _core->Protect([this](State* state) {
    detail::OpenLibrary(state);
    const auto offer = [&]<class Beat>(const char* name, Beat& beat) {
      detail::PushView(state, detail::kObjectType<Beat>, detail::Place::Guarded(&beat, Tracking()));
      lua_setglobal(state, name);
    };
    offer("FrameBeat", FrameBeat);
    offer("AfterFrameBeat", AfterFrameBeat);
    offer("PhysicsBeat", PhysicsBeat);
  });
}

Vm::~Vm() { _core->Close(); }

void Interrupt() { detail::AskInterrupt(); }

double RunningSeconds() { return detail::RunningSeconds(); }

void Vm::BindAll() {
  Bind(BindEngine);
  // Loops over a copy, because a binder that calls AddBinder would otherwise grow the vector under
  // the loop. One added that way waits for the next BindAll.
  for (const Binder binder : std::vector(Global<Binders>().list)) Bind(binder);
}

void Vm::Bind(const std::function<void(Module&)>& binder) {
  _core->Protect([&](State* state) {
    Module module(state);
    binder(module);
  });
}

void Vm::PreloadJson() {
  _core->Protect([](State* state) {
    // In Lua 5.1 this registry table is package.loaded, which require consults first, so the
    // module is found without a file being read.
    lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushcfunction(state, luaopen_cjson);
    lua_call(state, 0, 1);
    lua_setfield(state, 1, "cjson");
  });
}

Function Vm::Compile(std::string_view text, std::string_view chunkName) {
  Function chunk;
  _core->Protect([&](State* state) {
    if (!detail::LoadChunk(state, text, chunkName)) lua_error(state);
    chunk = Function(state, 1);
  });
  return chunk;
}

void Vm::DoString(std::string_view text) { Compile(text).Call(); }

void Vm::DoFile(std::string_view name) {
  _core->Protect([&](State* state) {
    if (!detail::LoadFile(state, name)) lua_error(state);
    lua_call(state, 0, 0);
  });
}

Table Vm::Globals() {
  Table globals;
  _core->Protect([&](State* state) { globals = Table(state, LUA_GLOBALSINDEX); });
  return globals;
}

// The list is swapped for an empty one before its objects are destroyed, so anything their
// destructors drop would land in a fresh list.
void Vm::ReleaseDropped() { std::exchange(_core->dropped, {}); }

void Vm::CollectGarbage() {
  _core->Protect([](State* state) { lua_gc(state, LUA_GCCOLLECT, 0); });
}

int Vm::MemoryKilobytes() const { return lua_gc(_core->state, LUA_GCCOUNT, 0); }

void Vm::SetPrinter(std::function<void(std::string_view)> printer) { _core->print = std::move(printer); }

}  // namespace darbi::script

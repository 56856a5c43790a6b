/*
 * Builds the Lua half of the binding: a chunk of Lua is run once with three C functions as its
 * arguments, and the table that it returns is kept in the registry, where PushFromLibrary finds
 * its fields. loadfile, dofile and the package searcher all read through the reader held by Core.
 * OpenLibrary needs a Core that already exists and has to run before PushFromLibrary, since it
 * sets core.library.
 */
#include "engine/base/text.h"
#include "engine/script/detail/core.h"

namespace darbi::script::detail {
namespace {

/// The part of the binding that is best said in Lua. It answers a table of what the C++ side needs.
constexpr std::string_view kLibrary = R"lua(
local walkView, searchFiles, printLine = ...
local type, select, tostring, error, concat = type, select, tostring, error, table.concat
local create, resume, status, traceback = coroutine.create, coroutine.resume, coroutine.status, debug.traceback

package.loaders = { package.loaders[1], searchFiles }

for _, name in ipairs { "pairs", "ipairs" } do
  local walkTable = _G[name]
  _G[name] = function(subject)
    if type(subject) == "userdata" then return walkView(subject) end
    return walkTable(subject)
  end
end

function print(...)
  local texts = { ... }
  for i = 1, select("#", ...) do texts[i] = tostring(texts[i]) end
  printLine(concat(texts, "\t"))
end

-- Each call of the result runs the coroutine to its next yield, and answers { what it yielded } or, at its end, nil.
local function stepper(body)
  local thread = type(body) == "thread" and body or create(body)
  return function()
    local succeeded, value = resume(thread)
    if not succeeded then error(traceback(thread, tostring(value)), 0) end
    if status(thread) ~= "dead" then return { value } end
  end
end

return { stepper = stepper, Vec2 = {}, Vec3 = {}, Vec4 = {}, Quat = {}, Color = {} }
)lua";

std::optional<std::string_view> ReadFile(State* state, std::string_view name) {
  const Vm::FileReader& read = Core::Of(state).readFile;
  return read ? read(name) : std::nullopt;
}

int ScriptLoadFile(State* state) {
  // When compiling fails, LoadChunk has left its message on top, and the nil is slipped beneath it
  // to give scripts the pair nil, message.
  if (LoadFile(state, Converter<std::string_view>::Get(state, 1))) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

int ScriptDoFile(State* state) {
  lua_settop(state, 1);
  if (!LoadFile(state, Converter<std::string_view>::Get(state, 1))) return lua_error(state);
  lua_call(state, 0, LUA_MULTRET);
  // The name still lies at index 1, below whatever the chunk returned: with three results the top
  // is 4 and the answer is 3.
  return lua_gettop(state) - 1;
}

int SearchFiles(State* state) {
  // A module "ui.menu" is sought as "ui/menu".
  const std::string name = Text::Replace(Converter<std::string_view>::Get(state, 1), ".", "/");
  const auto text = ReadFile(state, name);
  if (!text) {
    // A string tells `require` to go on looking and to add the text to its final message, whereas
    // a compile error is raised and ends the search at once.
    Push(state, "Can't find lua file:" + name);
  } else if (!LoadChunk(state, *text, "@" + name)) {
    return lua_error(state);
  }
  return 1;
}

int PrintLine(State* state) {
  Core::Of(state).print(Converter<std::string_view>::Get(state, 1));
  return 0;
}

int NewWeakTable(State* state) {
  lua_newtable(state);
  lua_newtable(state);
  // Weak values: an entry here does not keep its object from being collected.
  lua_pushliteral(state, "v");
  lua_setfield(state, -2, "__mode");
  lua_setmetatable(state, -2);
  return luaL_ref(state, LUA_REGISTRYINDEX);
}

}  // namespace

bool LoadChunk(State* state, std::string_view text, std::string_view chunkName) {
  // The name is copied because Lua wants a terminated string, which a string_view need not be.
  return luaL_loadbuffer(state, text.data(), text.size(), std::string(chunkName).c_str()) == 0;
}

bool LoadFile(State* state, std::string_view name) {
  const auto text = ReadFile(state, name);
  if (!text) Fail("cannot open {}: No such file or directory", name);
  return LoadChunk(state, *text, fmt::format("@{}", name));
}

void OpenLibrary(State* state) {
  Core& core = Core::Of(state);
  core.trackedBoxes = NewWeakTable(state);
  core.sharedBoxes = NewWeakTable(state);
  lua_register(state, "loadfile", Shielded<ScriptLoadFile>);
  lua_register(state, "dofile", Shielded<ScriptDoFile>);

  if (!LoadChunk(state, kLibrary, "=binding")) lua_error(state);
  // The order is that in which the chunk's first line unpacks them.
  lua_pushcfunction(state, Shielded<WalkView>);
  lua_pushcfunction(state, Shielded<SearchFiles>);
  lua_pushcfunction(state, Shielded<PrintLine>);
  lua_call(state, 3, 1);
  core.library = luaL_ref(state, LUA_REGISTRYINDEX);
}

void PushFromLibrary(State* state, const char* name) {
  lua_rawgeti(state, LUA_REGISTRYINDEX, Core::Of(state).library);
  lua_getfield(state, -1, name);
  lua_remove(state, -2);
}

}  // namespace darbi::script::detail

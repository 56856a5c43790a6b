// Every member that the scripts can reach, called by a careless script: with nil, with values of the wrong type and on
// objects that have been destroyed. Each call gives a result or a Lua error; none may bring the game down.
#include <gmock/gmock.h>

#include "app/play/game_host.h"
#include "arena/arena_mgr.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/script/convert.h"
#include "engine/script/detail/core.h"
#include "sample_paths.h"
#include "startup/lua/lua_manager.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

/// Walks what the scripts reach from the bound classes, and calls every member with what it does not expect. It is
/// given a function that answers the VM's classes: a list of { name, members, metatable, path }.
constexpr char kCrawler[] = R"lua(
local describe = ...
local classes = describe()
local byMetatable = {}
for _, class in ipairs(classes) do
  if class.metatable then byMetatable[class.metatable] = class end
end

-- Objects met so far, a few of each class, found by reading properties from the statics down.
local kPerClass = 3
local found, count = {}, {}
local objects = {}
-- Lists, maps and other classes that the binding makes on first use are met later: the list of classes is asked for
-- again when an object of an unknown class turns up.
local missing = {}
local function ClassOf(value)
  local metatable = debug.getmetatable(value)
  if type(metatable) ~= "table" or missing[metatable] then return byMetatable[metatable] end
  if not byMetatable[metatable] then
    for _, class in ipairs(describe()) do
      if class.metatable and not byMetatable[class.metatable] then
        byMetatable[class.metatable] = class
        classes[#classes + 1] = class
      end
    end
    missing[metatable] = not byMetatable[metatable]
  end
  return byMetatable[metatable]
end

-- Everything met is walked, but only a few of each class are called.
-- A record, list or map read through a property is a fresh view each time, so the walk is bounded by class too.
local kWalkPerClass, kDepth = 40, 8
local walk, walkedOf = {}, {}
local function Note(value, depth)
  depth = depth or 0
  if type(value) ~= "userdata" or found[value] or depth > kDepth then return end
  local class = ClassOf(value)
  if not class or (walkedOf[class] or 0) >= kWalkPerClass then return end
  found[value] = true
  walkedOf[class] = (walkedOf[class] or 0) + 1
  walk[#walk + 1] = { value = value, class = class, depth = depth }
  if (count[class] or 0) >= kPerClass then return end
  count[class] = (count[class] or 0) + 1
  objects[#objects + 1] = { value = value, class = class }
end

-- A class and its bases, through the members' tables, which inherit from each other.
local function Chain(class)
  local chain = {}
  local members = class.members
  while type(members) == "table" do
    chain[#chain + 1] = { members = members, path = #chain == 0 and class.path or nil }
    local metatable = getmetatable(members)
    members = metatable and rawget(metatable, "__index")
  end
  return chain
end

local function Properties(class)
  local names = {}
  for name, member in pairs(class.members) do
    if type(member) == "userdata" then names[#names + 1] = name end
  end
  table.sort(names)
  return names
end

local function Methods(class)
  local names = {}
  for name, member in pairs(class.members) do
    if type(member) == "function" then names[#names + 1] = name end
  end
  table.sort(names)
  return names
end

-- The statics first: singletons, static properties and namespaces.
for _, class in ipairs(classes) do
  if class.path then
    local statics = class.path
    for _, name in ipairs(Properties(class)) do
      local ok, value = pcall(function() return statics[name] end)
      if ok then Note(value) end
    end
  end
end
-- Then whatever their properties, lists and maps hold, breadth first.
local walked = 0
while walked < #walk do
  walked = walked + 1
  local object, depth = walk[walked].value, walk[walked].depth + 1
  for _, class in ipairs(Chain(walk[walked].class)) do
    for _, name in ipairs(Properties(class)) do
      local ok, value = pcall(function() return object[name] end)
      if ok then Note(value, depth) end
    end
  end
  pcall(function()
    local seen = 0
    for _, value in pairs(object) do
      Note(value, depth)
      seen = seen + 1
      if seen > 20 then break end
    end
  end)
end

local calls, messages = 0, {}
local function Try(kind, f, ...)
  calls = calls + 1
  local ok, message = pcall(f, ...)
  if ok then Note(message) end
  if not ok then
    if type(message) ~= "string" then error(kind .. ": an error without a message: " .. tostring(message)) end
    messages[kind] = (messages[kind] or 0) + 1
  end
  return ok, message
end

-- A value of another class than the one asked for.
local stranger = objects[1] and objects[1].value
local wrong = { "x", {}, true, 1.5, -1, 0 / 0, 1e300, stranger }

local function CallAll(subject, classList, kind)
  for _, class in ipairs(classList) do
    for _, name in ipairs(Methods(class)) do
      local f = class.members[name]
      if subject == nil then
        Try(kind, f)
        Try(kind, f, nil, nil, nil, nil)
      else
        Try(kind, f, subject, nil, nil, nil)
      end
      for _, value in ipairs(wrong) do
        if subject == nil then Try(kind, f, value, value, value) else Try(kind, f, subject, value, value, value) end
      end
    end
    for _, name in ipairs(Properties(class)) do
      local holder = subject or class.path
      if holder then
        Try(kind, function() return holder[name] end)
        for _, value in ipairs(wrong) do
          Try(kind, function() holder[name] = value end)
        end
      end
    end
  end
end

local function EachObject(kind)
  for _, object in ipairs(objects) do CallAll(object.value, Chain(object.class), kind) end
end

return {
  Statics = function()
    for _, class in ipairs(classes) do
      if class.path then CallAll(nil, { class }, "static") end
    end
  end,
  Live = function() EachObject("live") end,
  Destroyed = function() EachObject("destroyed") end,
  Calls = function() return calls end,
  Objects = function() return #objects end,
  Errors = function(kind) return messages[kind] or 0 end,
  Met = function(name)
    for _, class in ipairs(classes) do
      if class.name == name and count[class] then return true end
    end
    return false
  end,
  Summary = function()
    local withObjects, bound = 0, 0
    for _, class in ipairs(classes) do
      bound = bound + 1
      if count[class] then withObjects = withObjects + 1 end
    end
    return string.format("%d classes, %d with objects met, %d objects, %d calls; errors: %d static, %d live, %d destroyed",
      bound, withObjects, #objects, calls, messages.static or 0, messages.live or 0, messages.destroyed or 0)
  end,
}
)lua";

/// The classes that the running VM has made so far, as the crawler takes them. A class of lists or maps is made when
/// the first of its kind reaches a script.
int DescribeClasses(lua_State* state) {
  // DescribeClasses is pushed without upvalues, so it looks up the running core itself, and holds
  // a shared pointer that keeps the core alive while its classes are read.
  const std::shared_ptr<script::detail::Core> core = script::detail::Core::Running();
  // Turns the path-to-class index around. The key is the address of the ClassInfo, so the loop
  // below has to go over the classes by reference: the address of a copy would match no entry. If
  // two paths led to one class, the later one in the iteration would stay.
  std::map<const script::detail::ClassInfo*, std::string> pathOf;
  for (const auto& [path, info] : core->classByPath) pathOf[info] = path;

  // The result table stays at the bottom of what this function pushes. Each pass puts one class
  // table above it, fills that through index -2 and pops it again with lua_rawseti, so the stack
  // is level between passes.
  lua_newtable(state);
  int index = 0;
  for (const script::detail::ClassInfo& info : core->classes) {
    lua_newtable(state);
    lua_pushstring(state, info.name.c_str());
    lua_setfield(state, -2, "name");
    // Pushes the members table that the VM itself uses, not a copy. The crawler tells properties
    // from methods by the type of the entries in it, and follows its metatable to the bases.
    lua_rawgeti(state, LUA_REGISTRYINDEX, info.members);
    lua_setfield(state, -2, "members");
    // A class without a metatable gets no such field, and the crawler then leaves it out of its
    // index by metatable.
    if (info.metatable != LUA_NOREF) {
      lua_rawgeti(state, LUA_REGISTRYINDEX, info.metatable);
      lua_setfield(state, -2, "metatable");
    }
    // The path is optional too. The crawler calls statics just for classes that have one; the
    // others are reached through objects alone.
    if (const auto path = pathOf.find(&info); path != pathOf.end()) {
      // The class's own table, found the way a script finds it.
      lua_pushvalue(state, LUA_GLOBALSINDEX);
      // Each round replaces the table on top by one of its fields. For "A.B" the top goes from the
      // globals to A and then to A.B, and removing index -2 drops the table just left. So a single
      // value lies above the class table when lua_setfield looks for it at -2.
      for (const std::string& part : Text::Split(path->second, ".")) {
        lua_getfield(state, -1, part.c_str());
        lua_remove(state, -2);
      }
      lua_setfield(state, -2, "path");
    }
    // Counting starts at 1 and leaves no gaps, because the crawler goes through the list with
    // ipairs, which stops at the first nil.
    lua_rawseti(state, -2, ++index);
  }
  return 1;
}

// The three passes share one crawler and one list of objects, so their order matters: objects have
// to be collected while the fight lives, called while it lives, and called again once its scene is
// gone. A crash ends the whole test program; the expectations at the end show that the passes had
// enough to work on.
TEST(BadScripts, EveryBoundMemberTakesNilWrongTypesAndDestroyedObjects) {
  TempFolder folder;
  // The folder is declared before the host and therefore outlives it, so the data folder is still
  // there while the host shuts down.
  GameHost host({.packageFolder = kSamplePackage, .dataFolder = folder / "data", .seed = 1});
  host.RunToLobby();
  script::Call<void>("HomePageCtrl.StartChapter", 1);
  // There is no arena at first, so Instance() is tested before FightStartTime is read. The bound
  // of 3000 frames keeps a fight that does not start from hanging the test.
  for (int frame = 0; frame < 3000 && !(ArenaMgr::Instance() && ArenaMgr::Instance()->FightStartTime > 1); ++frame) {
    host.Frame();
  }
  ASSERT_TRUE(ArenaMgr::Instance());

  script::Vm& vm = *LuaManager::Instance().GetLuaState();
  lua_State* state = script::detail::Core::Running()->state;
  // The handle is built from the stack slot, and the slot is popped right after, which leaves the
  // stack as it was.
  lua_pushcfunction(state, DescribeClasses);
  const script::Function describe(state, lua_gettop(state));
  lua_pop(state, 1);
  // Running the chunk already does the whole walk, with describe as its "..." argument, so this
  // has to happen during the fight. The returned functions share the chunk's locals, whose tables
  // keep the objects referenced. At most three objects of a class are kept, so the count of more
  // than 100 asked for below needs at least 34 classes.
  const script::Table crawler = vm.Compile(kCrawler, "=crawler").Call<script::Table>(describe);
  // The fight's units, buffs, widgets and managers, and the records they hold.
  EXPECT_GT(crawler.Call<int>("Objects"), 100);

  // Without an object, a method is called with no arguments, with four nils and with each of the
  // wrong values: ten calls when all eight values exist. Objects that such calls return are noted,
  // and can join the later passes.
  crawler.Call("Statics");
  // A frame after the pass lets the game run on whatever state the calls left, so that damage
  // which shows only in an update comes out here.
  host.Frame();
  // The crawler goes through its list with ipairs while results may still be appended to it, so an
  // object first returned during this pass is called in the same pass.
  crawler.Call("Live");
  host.Frame();
  // Everything of the fight goes with its scene.
  Scenes::Load("Empty");
  // A few frames go by first, so that what the scene change leaves to later updates is done before
  // the old objects are called.
  for (int frame = 0; frame < 5; ++frame) host.Frame();
  // The same Lua values as before are used: the crawler's list has kept them from being collected,
  // though the scene they belonged to is gone.
  crawler.Call("Destroyed");
  for (int frame = 0; frame < 5; ++frame) host.Frame();

  // Taken after the last pass, so that a failed expectation shows the counts of all three.
  const std::string summary = crawler.Call<std::string>("Summary");
  // A member takes at most ten calls per visit, so this needs over a thousand visits. Reads made
  // during the walk do not count, since they bypass Try.
  EXPECT_GT(crawler.Call<int>("Calls"), 10000) << summary;
  // Just calls that raised an error with a text are counted; an error of another type is raised
  // again and ends the pass.
  EXPECT_GT(crawler.Call<int>("Errors", "destroyed"), 1000) << summary;
  // Guards against a walk that quietly misses a part of the game. Several classes may bear one
  // name, and one of them with an object met is enough.
  for (const char* name : {"ArenaMgr", "Hero", "Monster", "BattlerCtrl", "Buff", "BaseBullet", "EmitterCtrl",
                           "FightViewCtrl", "SceneObject", "List", "Map"}) {
    EXPECT_TRUE(crawler.Call<bool>("Met", std::string(name))) << name << ": " << summary;
  }
}

}  // namespace
}  // namespace darbi::test

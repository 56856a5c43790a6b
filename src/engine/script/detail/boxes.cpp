/*
 * Represents C++ objects in Lua as boxes, userdata that hold a class and a Place telling where the
 * object is and whether it still exists. ClassOf makes the metatable of a class on first use, the
 * Push functions wrap objects, and ToObject unwraps them with checks for lifetime, write access
 * and type. Tracked and shared objects go through caches in the registry, so pushing one again
 * yields the same box where it still fits. Core holds the classes and caches of one state.
 */
#include "engine/script/convert.h"
#include "engine/script/detail/core.h"

namespace darbi::script::detail {
namespace {

int CollectBox(State* state) {
  Box* box = ToBox(state, 1);
  if (!box) return 0;
  // Giving up the last owner would run a destructor in the middle of a garbage collection, so the
  // owner is moved to a list instead.
  if (box->place.owner) Core::Of(state).dropped.push_back(std::move(box->place.owner));
  // Emptied instead of destroyed, because another finalizer may still reach it.
  box->place = {};
  return 0;
}

// Views get a new box on each push, so equality goes by class and address. A destroyed object has
// no address and equals no other box.
int CompareBoxes(State* state) {
  const Box* a = ToBox(state, 1);
  const Box* b = ToBox(state, 2);
  lua_pushboolean(state, a && b && a->info == b->info && a->place.Find() && a->place.Find() == b->place.Find());
  return 1;
}

int NameBox(State* state) {
  const Box* box = ToBox(state, 1);
  if (!box) FailKind(state, 1, "an object");
  Push(state, box->place.Find() ? box->info->name : box->info->name + " (destroyed)");
  return 1;
}

Box& NewBox(State* state, const ClassInfo& info, Place place) {
  // Built in memory that Lua owns, so it is never deleted. The metatable, and with it the
  // finalizer, is set only once the box is complete.
  Box* box = new (lua_newuserdata(state, sizeof(Box))) Box{.info = &info, .place = std::move(place)};
  lua_rawgeti(state, LUA_REGISTRYINDEX, info.metatable);
  lua_setmetatable(state, -2);
  return *box;
}

std::string NameOf(const ObjectType& type) {
  return type.list ? "List" : type.map ? "Map" : type.event ? "Event" : TypeName(*type.id);
}

// Tracked itself has depth 0 and another class without a base has 1. NavMeshAgent, bound on top of
// Component, has 2.
int Depth(const ClassInfo& info) { return info.base ? Depth(*info.base) + 1 : info.type != &kObjectType<Tracked>; }

// Finds the most derived bound class for an object whose own class may not be bound. An exact
// match ends the search; otherwise the greatest depth wins, with Tracked as the fallback. The
// answer is remembered by dynamic type.
const ClassInfo& NearestClass(State* state, Tracked& object) {
  Core& core = Core::Of(state);
  const std::type_index type = typeid(object);
  if (const auto known = core.nearestClass.find(type); known != core.nearestClass.end()) return *known->second;

  const ClassInfo* nearest = &ClassOf(state, kObjectType<Tracked>);
  for (const ClassInfo& each : core.classes) {
    if (!each.type || !each.type->fromTracked || !each.type->fromTracked(&object)) continue;
    const bool isExact = type == *each.type->id;
    if (isExact || Depth(each) > Depth(*nearest)) nearest = &each;
    if (isExact) break;
  }
  core.nearestClass.emplace(type, nearest);
  return *nearest;
}

// Climbs the bases until it meets the type or runs out; a null class inherits nothing.
bool Inherits(const ClassInfo* info, const ObjectType& type) {
  while (info && info->type != &type) info = info->base;
  return info != nullptr;
}

// Lets a script pass a plain table where an object is expected. The index must be absolute, since
// values are pushed before it is used.
void ReplaceTableByObject(State* state, int index, const ObjectType& type) {
  luaL_checkstack(state, LUA_MINSTACK, "tables are nested too deeply");
  NewBox(state, ClassOf(state, type), Place::Owned(type.makeEmpty()));
  const int object = lua_gettop(state);
  if (type.list) {
    FillList(state, object, index);
  } else {
    PushSortedKeys(state, index);
    for (int i = 1, count = static_cast<int>(lua_objlen(state, object + 1)); i <= count; ++i) {
      lua_rawgeti(state, object + 1, i);
      lua_pushvalue(state, -1);
      lua_rawget(state, index);
      // Assigns through the metatable, so the entries go through WriteMember like an assignment in
      // a script.
      lua_settable(state, object);
    }
    lua_settop(state, object);
  }
  // The object takes the table's slot, which keeps it alive there and lets later reads of the same
  // argument find a box. The script's own table stays as it was.
  lua_replace(state, index);
}

/// With a cache and a key on top of the stack, pushes and answers what the cache has.
Box* PushCached(State* state) {
  // The key is copied because lua_rawget consumes it and StoreAndKeep still needs it.
  lua_pushvalue(state, -1);
  lua_rawget(state, -3);
  return ToBox(state, -1);
}

/// With a cache, a key and a box on top of the stack, stores the box and leaves only that.
void StoreAndKeep(State* state) {
  // The stack goes from cache, key, box to box, cache, key, box; lua_rawset takes the upper two
  // and the pop removes the cache.
  lua_pushvalue(state, -1);
  lua_insert(state, -4);
  lua_rawset(state, -3);
  lua_pop(state, 1);
}

}  // namespace

Box* ToBox(State* state, int index) {
  auto* box = static_cast<Box*>(lua_touserdata(state, index));
  // The order matters: a light userdata has length 0 and is turned down by size before its memory
  // is read as a box. The tag then tells boxes from other userdata of the same size.
  return box && lua_objlen(state, index) == sizeof(Box) && box->tag == &Box::kTag ? box : nullptr;
}

ClassInfo& ClassOf(State* state, const ObjectType& type) {
  Core& core = Core::Of(state);
  if (const auto known = core.classByType.find(*type.id); known != core.classByType.end()) return *known->second;

  // Boxes and both lookup maps keep the address of this entry, so the container must not move its
  // elements when it grows.
  ClassInfo& info = core.classes.emplace_back(ClassInfo{.type = &type, .name = NameOf(type)});
  core.classByType.emplace(*type.id, &info);
  // A newly bound class may be nearer to some objects than the remembered answer.
  if (type.fromTracked) core.nearestClass.clear();

  luaL_checkstack(state, LUA_MINSTACK, "no room for a class");
  // One function object serves all classes, because Lua 5.1 calls `__eq` only if both operands
  // have the same one.
  if (core.boxEquality == LUA_NOREF) {
    lua_pushcfunction(state, Shielded<CompareBoxes>);
    core.boxEquality = luaL_ref(state, LUA_REGISTRYINDEX);
  }
  lua_newtable(state);
  const int metatable = lua_gettop(state);
  lua_newtable(state);
  const int members = metatable + 1;
  const luaL_Reg metamethods[] = {{"__index", ReadMember},
                                  {"__newindex", WriteMember},
                                  {"__gc", Shielded<CollectBox>},
                                  {"__tostring", Shielded<NameBox>}};
  for (const luaL_Reg& each : metamethods) {
    // The members table becomes the upvalue of each closure, so ReadMember and WriteMember know
    // their class's members.
    lua_pushvalue(state, members);
    lua_pushcclosure(state, each.func, 1);
    lua_setfield(state, metatable, each.name);
  }
  lua_rawgeti(state, LUA_REGISTRYINDEX, core.boxEquality);
  lua_setfield(state, metatable, "__eq");
  // With this set, getmetatable gives scripts false, and setmetatable raises an error.
  lua_pushboolean(state, false);
  lua_setfield(state, metatable, "__metatable");

  if (type.list) DescribeList(state, metatable, members);
  if (type.map) DescribeMap(state, metatable, members);
  if (type.event) DescribeEvent(state, members);
  // luaL_ref takes the top of the stack, so the members must be stored before the metatable below
  // them.
  info.members = luaL_ref(state, LUA_REGISTRYINDEX);
  info.metatable = luaL_ref(state, LUA_REGISTRYINDEX);
  // The class is already registered and has its tables by now, so a field that leads back to the
  // same type finds it.
  if (type.fields) {
    for (const FieldType& field : type.fields()) AddField(state, info, field);
  }
  return info;
}

bool IsObject(State* state, int index, const ObjectType& type) {
  const Box* box = ToBox(state, index);
  if (!box) return type.makeEmpty && lua_istable(state, index);
  if (Inherits(box->info, type)) return true;
  // The box may carry a less derived class than the object really has, so a living tracked object
  // is asked itself.
  return box->tracked && type.fromTracked && box->place.Find() && type.fromTracked(box->tracked);
}

void* ToObject(State* state, int index, const ObjectType& type, Access access) {
  if (const Box* box = ToBox(state, index)) [[likely]] {
    void* object = box->place.Find();
    if (!object) Fail("the {} was used after it had been destroyed", box->info->name);
    if (access == Access::Write && box->place.IsReadOnly()) Fail("this {} is read-only", box->info->name);
    for (const ClassInfo* info = box->info;; info = info->base) {
      if (info->type == &type) return object;
      if (!info->base) break;
      // A base may lie at another address within the object, so the pointer is adjusted at every
      // step up.
      object = info->toBase(object);
    }
    if (void* other = box->tracked && type.fromTracked ? type.fromTracked(box->tracked) : nullptr) return other;
  } else if (type.makeEmpty && lua_istable(state, index)) {
    ReplaceTableByObject(state, index, type);
    // The slot now holds a box, so this second pass takes the first branch.
    return ToObject(state, index, type, access);
  }
  FailKind(state, index, NameOf(type));
}

// The slot must hold a box, which is not tested here; the same goes for OwnerOf.
Place PlaceWithin(State* state, int index, const void* part) { return ToBox(state, index)->place.Within(part); }

std::shared_ptr<void> OwnerOf(State* state, int index) { return ToBox(state, index)->place.owner; }

void PushTracked(State* state, const Tracked* object, std::shared_ptr<const void> owner) {
  if (!object || object->IsDestroyed()) return lua_pushnil(state);
  lua_rawgeti(state, LUA_REGISTRYINDEX, Core::Of(state).trackedBoxes);
  lua_pushinteger(state, object->Tracking().slot);
  Box* box = PushCached(state);
  // The slot number alone does not prove that the cached box means this object, so the full
  // tracking is compared and a stale box replaced.
  if (!box || box->place.Guard() != object->Tracking()) {
    lua_pop(state, 1);
    auto* tracked = const_cast<Tracked*>(object);
    const ClassInfo& info = NearestClass(state, *tracked);
    box = &NewBox(state, info, Place::Guarded(info.type->fromTracked(tracked), tracked->Tracking()));
    box->tracked = tracked;
  }
  // An owner handed in is kept by the box, so the object lives at least as long as the box holds
  // it.
  if (owner) box->place.owner = std::const_pointer_cast<void>(std::move(owner));
  StoreAndKeep(state);
}

void PushShared(State* state, const ObjectType& type, std::shared_ptr<const void> object, bool isReadOnly,
                const std::type_info& dynamicType, const void* whole) {
  Core& core = Core::Of(state);
  const auto derived = core.classByType.find(dynamicType);
  // If the object's real class is bound and derives from the declared one, scripts get the real
  // class, with the address of the whole object.
  const bool isDerivedBound = derived != core.classByType.end() && Inherits(derived->second, type);
  const ClassInfo& info = isDerivedBound ? *derived->second : ClassOf(state, type);
  void* address = const_cast<void*>(isDerivedBound ? whole : object.get());

  lua_rawgeti(state, LUA_REGISTRYINDEX, core.sharedBoxes);
  lua_pushlightuserdata(state, address);
  const Box* box = PushCached(state);
  // An object and its first member can share an address, so the class has to match too. A box with
  // the other write access is not reused either.
  if (!box || box->info != &info || box->place.IsReadOnly() != isReadOnly) {
    lua_pop(state, 1);
    // The pointer shares ownership with the object but points at the chosen address.
    NewBox(state, info, Place::Owned({object, address}).ReadOnly(isReadOnly));
  }
  StoreAndKeep(state);
}

// Views are not cached, so pushing the same part twice gives two boxes, which still compare as
// equal.
void PushView(State* state, const ObjectType& type, Place place) {
  NewBox(state, ClassOf(state, type), std::move(place));
}

void PushAgain(State* state, int index) { lua_pushvalue(state, index); }

}  // namespace darbi::script::detail

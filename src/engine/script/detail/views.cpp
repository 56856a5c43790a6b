/*
 * Gives lists, maps and events the metamethods and methods that scripts call on them. Each handler
 * makes a View, which checks the kind of the first argument and finds the object, and then works
 * through the function pointers of its ListType, MapType or EventType. SetFunctions gives the
 * handlers the member table as upvalue 1, from which reads fall back to methods. WalkView supplies
 * the iterators behind pairs, ipairs and ToTable. Positions count from 1 in scripts and from 0 in
 * those function pointers.
 */
#include "engine/script/detail/core.h"

// What scripts can do with a list, a map or an event. Lists count from 1, as Lua's own do.
namespace darbi::script::detail {
namespace {

/// The list, map or event that a call is made on.
template <class Type>
struct View {
  View(State* state, int index, const Type* ObjectType::*kind, std::string_view wanted, Access access) {
    const Box* box = ToBox(state, index);
    // Null when the object is of another kind, which is reported just like a value that is no
    // object at all.
    type = box ? box->info->type->*kind : nullptr;
    if (!type) FailKind(state, index, wanted);
    object = ToObject(state, index, *box->info->type, access);
    // Points into the box, so a View must not outlast it.
    place = &box->place;
  }

  size_t Size() const { return type->size(object); }

  const Type* type;
  void* object;
  const Place* place;
};

View<ListType> ListAt(State* state, Access access, int index = 1) {
  return {state, index, &ObjectType::list, "a list", access};
}
View<MapType> MapAt(State* state, Access access) { return {state, 1, &ObjectType::map, "a map", access}; }

/// The second argument as a position among `count`.
size_t Position(State* state, size_t count) {
  const int position = Converter<int>::Get(state, 2);
  // Zero and negatives are refused before the cast to size_t would make them huge. For three
  // elements 1 to 3 become 0 to 2; callers that insert pass one more than the size, which lets 4
  // through as 3.
  if (position < 1 || static_cast<size_t>(position) > count) Fail("the list has no position {}", position);
  return static_cast<size_t>(position - 1);
}

template <class Operation>
Operation Supported(Operation operation) {
  // A null pointer marks an operation that the type lacks, such as insert for an array.
  if (!operation) Fail("the container cannot be changed in that way");
  return operation;
}

int PushMethodNamed(State* state) {
  lua_settop(state, 2);
  lua_rawget(state, lua_upvalueindex(1));
  return 1;
}

int ReadElement(State* state) {
  if (lua_type(state, 2) != LUA_TNUMBER) return PushMethodNamed(state);
  const auto list = ListAt(state, Access::Read);
  const double position = lua_tonumber(state, 2);
  // Written as a negation so that NaN, for which each comparison is false, is refused too. Reading
  // out of range gives nil, whereas writing there raises. A fraction is cut off: 2.5 reads the
  // second element.
  if (!(position >= 1 && position <= static_cast<double>(list.Size()))) return 0;
  list.type->push(state, *list.place, static_cast<size_t>(position) - 1);
  return 1;
}

int WriteElement(State* state) {
  const auto list = ListAt(state, Access::Write);
  const size_t position = Position(state, list.Size() + 1);
  // Writing just past the end appends: in a list of three, index 4 becomes position 3, which
  // equals the size and selects insert. A fixed-length list has no insert and raises.
  Supported(position == list.Size() ? list.type->insert : list.type->set)(state, list.object, position, 3);
  return 0;
}

int ListLength(State* state) {
  Push(state, ListAt(state, Access::Read).Size());
  return 1;
}

int AddElement(State* state) {
  // Makes index 2 exist, as nil, even if the script passed no value.
  lua_settop(state, 2);
  const auto list = ListAt(state, Access::Write);
  Supported(list.type->insert)(state, list.object, list.Size(), 2);
  return 0;
}

int InsertElement(State* state) {
  lua_settop(state, 3);
  const auto list = ListAt(state, Access::Write);
  Supported(list.type->insert)(state, list.object, Position(state, list.Size() + 1), 3);
  return 0;
}

int RemoveElement(State* state) {
  const auto list = ListAt(state, Access::Write);
  Supported(list.type->erase)(list.object, Position(state, list.Size()));
  return 0;
}

// Erases from the back, so no remaining elements have to shift.
int ClearList(State* state) {
  const auto list = ListAt(state, Access::Write);
  while (list.Size() != 0) Supported(list.type->erase)(list.object, list.Size() - 1);
  return 0;
}

int NextElement(State* state) {
  const auto list = ListAt(state, Access::Read);
  // The index last handed out, counted from 1, is also the next position counted from 0: the first
  // call gets 0 and answers 1 with the first element. The size is read anew each time, so elements
  // appended during the walk are visited.
  const size_t position = Converter<uint32_t>::Get(state, 2);
  if (position >= list.Size()) return 0;
  Push(state, position + 1);
  list.type->push(state, *list.place, position);
  return 2;
}

/// An entry comes before a method of the same name.
int ReadEntry(State* state) {
  const auto map = MapAt(state, Access::Read);
  // Since entries come first, an entry named "Clear" hides the method.
  return map.type->push(state, *map.place, 2) ? 1 : PushMethodNamed(state);
}

int WriteEntry(State* state) {
  const auto map = MapAt(state, Access::Write);
  Supported(map.type->set)(state, map.object, 2, 3);
  return 0;
}

int MapLength(State* state) {
  Push(state, MapAt(state, Access::Read).Size());
  return 1;
}

int ClearMap(State* state) {
  const auto map = MapAt(state, Access::Write);
  map.type->clear(map.object);
  return 0;
}

/// Its upvalues are the keys that the map had when the walk began, and how many of them have been visited.
int NextEntry(State* state) {
  const auto map = MapAt(state, Access::Read);
  for (auto visited = static_cast<int>(lua_tointeger(state, lua_upvalueindex(2)));;) {
    // Drops the control value, and on later rounds what a skipped key left behind, so that the
    // next key lands at index 2.
    lua_settop(state, 1);
    lua_rawgeti(state, lua_upvalueindex(1), ++visited);
    if (lua_isnil(state, 2)) return 0;
    // The entry was removed after the walk began, so it is passed over. Entries added meanwhile
    // are not among the keys and are not visited.
    if (!map.type->push(state, *map.place, 2)) continue;
    lua_pushinteger(state, visited);
    // Stored in the closure, so the next call resumes after this key.
    lua_replace(state, lua_upvalueindex(2));
    return 2;
  }
}

int CopyToTable(State* state) {
  lua_settop(state, 1);
  lua_newtable(state);
  WalkView(state);
  // The stack now holds the view at 1, the table at 2, and the iterator, its subject and its
  // control value at 3 to 5. Each round calls copies of the last three, saves the new key at 5 as
  // the next control value, and lets rawset take the key and value off the top.
  const int next = 3, key = 5;
  while (true) {
    for (int i = next; i <= key; ++i) lua_pushvalue(state, i);
    lua_call(state, 2, 2);
    if (lua_isnil(state, -2)) break;
    lua_pushvalue(state, -2);
    lua_replace(state, key);
    lua_rawset(state, 2);
  }
  lua_settop(state, 2);
  return 1;
}

View<EventType> EventAt(State* state) { return {state, 1, &ObjectType::event, "an event", Access::Write}; }

/// Forgets the listeners of events that have gone, often enough to keep their number bounded.
void SweepListeners(Core& core) {
  // Sweeping only when the count has more than doubled keeps the average cost of adding small: if
  // 100 were left last time, the next sweep comes at 201.
  if (core.listeners.size() <= 2 * core.listenersAfterSweep) return;
  std::erase_if(core.listeners, [](const auto& entry) { return entry.second.expired(); });
  core.listenersAfterSweep = core.listeners.size();
}

int AddListener(State* state) {
  const auto event = EventAt(state);
  if (!lua_isfunction(state, 2)) FailKind(state, 2, "a function");
  const auto listener = std::make_shared<Listener>();
  listener->function = Function(state, 2);
  listener->self = Value(state, 3);
  Core& core = Core::Of(state);
  SweepListeners(core);
  // This entry is weak and does not keep the listener alive; it lets Unsubscribe find the listener
  // again by the event's address.
  core.listeners.emplace(event.object, listener);
  event.type->add(event.object, listener, listener->function, listener->self);
  return 0;
}

/// Removes the last subscription of a function, or without one all that scripts have made.
void Unsubscribe(State* state, const std::optional<Function>& function, const Value& self) {
  const auto event = EventAt(state);
  const auto range = Core::Of(state).listeners.equal_range(event.object);
  // Goes from the back and stops at the first match, so a function that was added twice is still
  // subscribed once after one Remove.
  for (auto entry = range.second; entry != range.first;) {
    const auto listener = (--entry)->second.lock();
    // Entries stay until the next sweep even when their listener has gone, so dead ones are
    // skipped.
    if (!listener || listener->IsDestroyed()) continue;
    // The same function added with another self is a different subscription.
    if (function && !(listener->function == *function && listener->self == self)) continue;
    event.type->remove(event.object, *listener);
    listener->Retire();
    if (function) return;
  }
}

int RemoveListener(State* state) {
  Unsubscribe(state, Converter<Function>::Get(state, 2), Value(state, 3));
  return 0;
}

int ClearListeners(State* state) {
  Unsubscribe(state, std::nullopt, {});
  return 0;
}

void SetFunctions(State* state, int table, int members, std::initializer_list<luaL_Reg> functions) {
  for (const luaL_Reg& each : functions) {
    // `table` and `members` must be absolute indices, because these pushes shift relative ones.
    lua_pushvalue(state, members);
    lua_pushcclosure(state, each.func, 1);
    lua_setfield(state, table, each.name);
  }
}

}  // namespace

void DescribeList(State* state, int metatable, int members) {
  SetFunctions(
      state, metatable, members,
      {{"__index", Shielded<ReadElement>}, {"__newindex", Shielded<WriteElement>}, {"__len", Shielded<ListLength>}});
  SetFunctions(state, members, members,
               {{"Add", Shielded<AddElement>},
                {"Insert", Shielded<InsertElement>},
                {"RemoveAt", Shielded<RemoveElement>},
                {"Clear", Shielded<ClearList>},
                {"ToTable", Shielded<CopyToTable>}});
}

void DescribeMap(State* state, int metatable, int members) {
  SetFunctions(
      state, metatable, members,
      {{"__index", Shielded<ReadEntry>}, {"__newindex", Shielded<WriteEntry>}, {"__len", Shielded<MapLength>}});
  SetFunctions(state, members, members, {{"Clear", Shielded<ClearMap>}, {"ToTable", Shielded<CopyToTable>}});
}

void DescribeEvent(State* state, int members) {
  SetFunctions(
      state, members, members,
      {{"Add", Shielded<AddListener>}, {"Remove", Shielded<RemoveListener>}, {"Clear", Shielded<ClearListeners>}});
}

void FillList(State* state, int view, int table) {
  const auto list = ListAt(state, Access::Write, view);
  const size_t count = lua_objlen(state, table);
  // A fixed-length list must be filled completely, so three elements refuse a table of two before
  // anything is written.
  if (!list.type->insert && count != list.Size()) Fail("expected {} elements, found {}", list.Size(), count);
  for (size_t position = 0; position < count; ++position) {
    lua_rawgeti(state, table, static_cast<int>(position) + 1);
    // A list that can grow is filled by inserting from the front, so elements already in it end up
    // behind the new ones.
    Supported(list.type->insert ? list.type->insert : list.type->set)(state, list.object, position, lua_gettop(state));
    lua_pop(state, 1);
  }
}

int WalkView(State* state) {
  const Box* box = ToBox(state, 1);
  if (box && box->info->type->list) {
    lua_pushcfunction(state, Shielded<NextElement>);
  } else {
    // The Lua side handles plain tables itself, yet the message names them because pairs and
    // ipairs accept them too.
    const View<MapType> map(state, 1, &ObjectType::map, "a table, a list or a map", Access::Read);
    // The keys are gathered beforehand, so a script may add or remove entries while it walks the
    // map.
    lua_newtable(state);
    for (size_t position = 0; position < map.Size(); ++position) {
      map.type->pushKey(state, map.object, position);
      lua_rawseti(state, -2, static_cast<int>(position) + 1);
    }
    lua_pushinteger(state, 0);
    // The key list and the count become upvalues 1 and 2, as NextEntry expects.
    lua_pushcclosure(state, Shielded<NextEntry>, 2);
  }
  lua_pushvalue(state, 1);
  // The starting control value of the loop. NextElement counts on from it; NextEntry discards it
  // and uses its own count.
  lua_pushinteger(state, 0);
  return 3;
}

}  // namespace darbi::script::detail

#pragma once

#include <span>
#include <typeinfo>
#include <vector>

#include "engine/script/detail/place.h"
#include "engine/script/value.h"

// What the templates boil a C++ type or function down to, and the operations on that. All the real work is done on
// these descriptions, so that binding a member instantiates little.
namespace darbi::script::detail {

enum class Access { Read, Write };

using Cast = void* (*)(void* object);
using Check = bool (*)(State* state, int index);

/// How a value that lies in a field, a list or a map is reached. One of the two pushes is set.
struct SlotType {
  void (*pushCopy)(State* state, const void* slot) = nullptr;
  void (*pushLive)(State* state, Place slot) = nullptr;
  /// Null when it cannot be replaced.
  void (*assign)(State* state, int index, void* slot) = nullptr;
};

struct FieldType {
  std::string_view name;
  ptrdiff_t offset = 0;
  SlotType slot;
};

/// Positions count from 0 and have been checked. What a list cannot do is null.
struct ListType {
  size_t (*size)(void* list) = nullptr;
  void (*push)(State* state, const Place& list, size_t position) = nullptr;
  void (*set)(State* state, void* list, size_t position, int value) = nullptr;
  void (*insert)(State* state, void* list, size_t position, int value) = nullptr;
  void (*erase)(void* list, size_t position) = nullptr;
};

struct MapType {
  size_t (*size)(void* map) = nullptr;
  void (*pushKey)(State* state, void* map, size_t position) = nullptr;
  /// Answers false, and pushes nothing, when there is no such key.
  bool (*push)(State* state, const Place& map, int key) = nullptr;
  /// Nil removes the entry.
  void (*set)(State* state, void* map, int key, int value) = nullptr;
  void (*clear)(void* map) = nullptr;
};

struct EventType {
  /// The subscription keeps its owner.
  void (*add)(void* event, std::shared_ptr<Tracked> owner, Function function, Value self) = nullptr;
  void (*remove)(void* event, const Tracked& owner) = nullptr;
};

/// A class whose objects scripts hold by reference. There is one description a type, so its address names the type.
struct ObjectType {
  const std::type_info* id = nullptr;
  /// For a tracked class: null when the object is of another.
  void* (*fromTracked)(Tracked* object) = nullptr;
  /// For a type that may be given as a plain table.
  std::shared_ptr<void> (*makeEmpty)() = nullptr;
  std::vector<FieldType> (*fields)() = nullptr;
  const ListType* list = nullptr;
  const MapType* map = nullptr;
  const EventType* event = nullptr;
};

/// A C++ function with the code that calls it on the stack's values and answers how many results it pushed.
struct Callable {
  int (*invoke)(const Callable& self, State* state) = nullptr;
  /// One a parameter, the object included.
  std::span<const Check> parameters;
  /// Holds a pointer to a function or member, or to `closure`.
  alignas(void*) char target[2 * sizeof(void*)] = {};
  std::shared_ptr<void> closure;
};

bool IsObject(State* state, int index, const ObjectType& type);
/// Raises for another kind of value, an object that has gone, or writing to a read-only one. A plain table is
/// replaced, on the stack, by a new object made from it.
void* ToObject(State* state, int index, const ObjectType& type, Access access);
/// The place of the object at `index`, narrowed to a part of it.
Place PlaceWithin(State* state, int index, const void* part);
/// What owns the object at `index`; null when the script has no share in it.
std::shared_ptr<void> OwnerOf(State* state, int index);

/// Pushes the object as its nearest bound class, and always as the same script value; nil when it has gone.
void PushTracked(State* state, const Tracked* object, std::shared_ptr<const void> owner);
/// `whole` is the object as its `dynamicType`, which is used when that class is bound.
void PushShared(State* state, const ObjectType& type, std::shared_ptr<const void> object, bool isReadOnly,
                const std::type_info& dynamicType, const void* whole);
void PushView(State* state, const ObjectType& type, Place place);
void PushCallable(State* state, Callable callable);
void PushAgain(State* state, int index);

}  // namespace darbi::script::detail

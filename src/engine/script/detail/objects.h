/*
 * Works out at compile time how objects, records and containers travel between C++ and scripts.
 * Describe builds one ObjectType of function pointers per type, drawing on Operations for tracked
 * objects and records and on Container for lists, maps and events. Slot decides whether a field or
 * an element reaches the script as a copy or as a live view that finds its object through a Place.
 * The Converters at the end are the way in for values, pointers, handles and shared pointers, and
 * they rest on those descriptions.
 */
#pragma once

#include <array>
#include <bit>

#include "engine/base/containers.h"
#include "engine/base/event.h"
#include "engine/base/fields.h"
#include "engine/base/reusable.h"
#include "engine/script/detail/erased.h"

// How classes, records, containers and the pointers to them travel. Include "engine/script/convert.h" instead.
namespace darbi::script {
namespace detail {

template <class T>
concept IsTracked = std::derived_from<std::remove_cv_t<T>, Tracked>;

/// A type that has no converter of its own.
template <class T>
concept Object = requires { Converter<std::remove_cv_t<T>>::kIsObject; };

/// An object that cannot tell when it has gone, so that scripts reach it through a `Place`.
template <class T>
concept Viewed = Object<T> && !IsTracked<T>;

// Constness of T becomes the access asked of ToObject, so asking for a const T is asking to read
// only.
template <class T>
constexpr Access kAccessTo = std::is_const_v<T> ? Access::Read : Access::Write;

/// An event, or a class derived from one.
template <class T>
concept IsEvent = requires(T& event, const Tracked& owner) {
  typename T::Callback;
  event.RemoveAll(owner);
};

/// The standard containers claim to be copyable whatever they hold.
template <class T>
constexpr bool kIsCopyable = std::is_copy_constructible_v<T> && std::is_move_assignable_v<T> && !IsEvent<T>;
// A vector is judged by its elements: one of unique_ptr does not count as copyable, although the
// standard trait says that it is.
template <class T>
constexpr bool kIsCopyable<std::vector<T>> = kIsCopyable<T>;
template <class Key, class T, class Allocator>
constexpr bool kIsCopyable<OrderedMap<Key, T, Allocator>> = kIsCopyable<T>;

/// Specialised for lists, maps and events, with `static constexpr void Describe(ObjectType&)`.
template <class T>
struct Container;
// The primary template is only declared, so a type without a specialisation fails this test
// instead of causing an error.
template <class T>
concept IsContainer = requires { &Container<std::remove_cv_t<T>>::Describe; };

// Declared ahead because Describe takes the addresses of its members.
template <class T>
struct Operations;

template <class T>
constexpr ObjectType Describe() {
  // The first matching branch wins: a tracked type is described by its cast alone, even if it
  // would also pass as a record or a container. A type that matches none keeps just its id.
  ObjectType type{.id = &typeid(T)};
  if constexpr (IsTracked<T>) {
    type.fromTracked = &Operations<T>::FromTracked;
  } else if constexpr (Record<T>) {
    type.fields = &Operations<T>::Fields;
    // Only a type that can be built without arguments gets makeEmpty; naming MakeEmpty for another
    // would not compile.
    if constexpr (std::is_default_constructible_v<T>) type.makeEmpty = &Operations<T>::MakeEmpty;
  } else if constexpr (IsContainer<T>) {
    Container<T>::Describe(type);
    if constexpr (!IsEvent<T>) type.makeEmpty = &Operations<T>::MakeEmpty;
  }
  return type;
}

template <class T>
inline constexpr ObjectType kObjectType = Describe<T>();

/// The object at `index`; T may be const.
template <class T>
T& ObjectAt(State* state, int index) {
  return *static_cast<T*>(ToObject(state, index, kObjectType<std::remove_cv_t<T>>, kAccessTo<T>));
}

template <IsTracked T>
void PushTrackedObject(State* state, T* object) {
  if constexpr (requires { object->weak_from_this(); }) {
    // lock() gives null when no shared_ptr owns the object, and the object is then pushed without
    // an owner.
    PushTracked(state, object, object ? object->weak_from_this().lock() : nullptr);
  } else {
    PushTracked(state, object, nullptr);
  }
}

/// How a value is reached where it lies. Numbers, texts and handles are copied; objects stay live.
template <class T>
struct Slot {
  // Selects which of the two functions below is used; the other is not instantiated unless
  // something names it.
  static constexpr bool kIsLive = Viewed<T>;

  static void PushCopy(State* state, const void* slot) { Converter<T>::Push(state, *static_cast<const T*>(slot)); }
  static void PushLive(State* state, Place slot) { PushView(state, kObjectType<T>, std::move(slot)); }
};

// For a holder that may be empty. The script sees the content or nil, not the holder itself.
template <class Holder, class T>
struct HolderSlot {
  static constexpr bool kIsLive = Viewed<T>;

  static void* Content(void* slot) {
    Holder& holder = *static_cast<Holder*>(slot);
    // Also serves as a step of a Place, so it runs at every use: a view follows the holder to new
    // content and finds nothing once the holder is empty.
    return holder ? &*holder : nullptr;
  }
  static void PushCopy(State* state, const void* slot) {
    const Holder& holder = *static_cast<const Holder*>(slot);
    holder ? Converter<T>::Push(state, *holder) : PushNil(state);
  }
  static void PushLive(State* state, Place slot) {
    // Emptiness is tested now to choose between nil and a view; slot.Get() raises if the holder
    // itself has gone.
    Content(slot.Get()) ? PushView(state, kObjectType<T>, slot.Via(Content)) : PushNil(state);
  }
};

template <class T>
struct Slot<std::optional<T>> : HolderSlot<std::optional<T>, T> {};
template <class T>
struct Slot<std::unique_ptr<T>> : HolderSlot<std::unique_ptr<T>, T> {};

template <class T>
void Assign(State* state, int index, void* slot) {
  *static_cast<T*>(slot) = Converter<T>::Get(state, index);
}

/// Whether a script may store a value of that type. A view or a bare pointer would outlast what it points at.
template <class T>
constexpr bool kIsStorable = kIsCopyable<T> && !std::is_pointer_v<T> && !std::same_as<T, std::string_view>;

template <class Owner, class T>
FieldType DescribeField(std::string_view name, T Owner::*member) {
  using Plain = std::remove_const_t<T>;
  // A pointer to a data member is its offset, in the ABI of every platform that we build for.
  FieldType field{name, std::bit_cast<ptrdiff_t>(member)};
  if constexpr (Slot<Plain>::kIsLive) {
    // PushLive hands out a view without marking it read-only, so a const object pushed that way
    // could be changed.
    static_assert(!std::is_const_v<T>, "bind a const object through a getter");
    field.slot.pushLive = &Slot<Plain>::PushLive;
  } else {
    field.slot.pushCopy = &Slot<Plain>::PushCopy;
  }
  // T keeps its const here, unlike Plain. A const field cannot be assigned, so it gets no
  // `assign`, and WriteProperty then reports it as read-only.
  if constexpr (kIsStorable<T>) field.slot.assign = &Assign<T>;
  return field;
}

template <class T>
struct Operations {
  // Null when the object is not a T, so the cast is the type test as well as the pointer
  // adjustment.
  static void* FromTracked(Tracked* object) { return dynamic_cast<T*>(object); }
  static std::shared_ptr<void> MakeEmpty() { return std::make_shared<T>(); }

  static std::vector<FieldType> Fields() {
    std::vector<FieldType> fields;
    ForEachField<T>([&]<class Owner, class Type>(Field<Owner, Type> field) {
      // Owner may be a base of T. Naming T converts the member pointer, so that the offset counts
      // from the start of T and not of the base.
      fields.push_back(DescribeField<T, Type>(field.name, field.member));
    });
    return fields;
  }
};

template <class List>
struct ListContainer {
  using Element = typename List::value_type;

  static List& Of(void* list) { return *static_cast<List*>(list); }
  static size_t Size(void* list) { return Of(list).size(); }

  static void PushElement(State* state, const Place& list, size_t position) {
    if constexpr (Slot<Element>::kIsLive) {
      // The element is sought by position at every use, because a vector may move its elements or
      // shrink. A view of position 2 finds nothing once only two elements are left, and after an
      // earlier element is erased it finds the one that moved into its place.
      Slot<Element>::PushLive(
          state, list.Via([position](void* each) { return position < Size(each) ? &Of(each)[position] : nullptr; }));
    } else {
      // The caller must have checked the position. Const access to a vector<bool> gives a plain
      // bool instead of a proxy, and the reference keeps that temporary alive until it is pushed.
      const Element& element = std::as_const(Of(list.Get()))[position];
      Slot<Element>::PushCopy(state, &element);
    }
  }
  static void Set(State* state, void* list, size_t position, int value) {
    // Does no range check of its own; the callers see to it that the position is below the size.
    Of(list)[position] = Converter<Element>::Get(state, value);
  }
  static void Insert(State* state, void* list, size_t position, int value) {
    // A position equal to the size is allowed and appends.
    Of(list).insert(Of(list).begin() + position, Converter<Element>::Get(state, value));
  }
  static void Erase(void* list, size_t position) { Of(list).erase(Of(list).begin() + position); }

  static constexpr ListType Type() {
    ListType type{&Size, &PushElement};
    if constexpr (kIsStorable<Element>) type.set = &Set;
    // Having clear() tells a vector from an array. An array can have its elements replaced but
    // gets neither insert nor erase, and FillList takes a missing insert as the sign of a fixed
    // length.
    if constexpr (kIsStorable<Element> && requires(List list) { list.clear(); }) {
      type.insert = &Insert;
      type.erase = &Erase;
    }
    return type;
  }
};

template <class List>
inline constexpr ListType kListType = ListContainer<List>::Type();

template <class T>
struct Container<std::vector<T>> {
  static constexpr void Describe(ObjectType& type) { type.list = &kListType<std::vector<T>>; }
};
template <class T, size_t Size>
struct Container<std::array<T, Size>> {
  static constexpr void Describe(ObjectType& type) { type.list = &kListType<std::array<T, Size>>; }
};

template <class Key, class T, class Allocator>
struct Container<OrderedMap<Key, T, Allocator>> {
  static OrderedMap<Key, T, Allocator>& Of(void* map) { return *static_cast<OrderedMap<Key, T, Allocator>*>(map); }
  static size_t Size(void* map) { return Of(map).size(); }
  static void Clear(void* map) { Of(map).Clear(); }
  static void PushKey(State* state, void* map, size_t position) { Push(state, Of(map).begin()[position].first); }

  static bool PushEntry(State* state, const Place& map, int index) {
    // A key of the wrong type counts as absent and does not raise, which lets ReadEntry go on to
    // look for a method of that name.
    if (!Converter<Key>::Is(state, index)) return false;
    const Key key = Converter<Key>::Get(state, index);
    const T* value = Of(map.Get()).Find(key);
    if (!value) return false;
    if constexpr (Slot<T>::kIsLive) {
      // The key is copied into the step and looked up at every use, so the view survives entries
      // being moved; once the entry is removed, using the view raises.
      Slot<T>::PushLive(state, map.Via([key](void* each) { return Of(each).Find(key); }));
    } else {
      Slot<T>::PushCopy(state, value);
    }
    return true;
  }

  static void Set(State* state, void* map, int key, int value) {
    // Tested before storability, so that scripts can remove entries even from a map whose values
    // they cannot set.
    if (IsNil(state, value)) {
      Of(map).Remove(Converter<Key>::Get(state, key));
    } else if constexpr (kIsStorable<T>) {
      Of(map).Set(Converter<Key>::Get(state, key), Converter<T>::Get(state, value));
    } else {
      Fail("scripts cannot add to this map");
    }
  }

  static constexpr MapType kType{&Size, &PushKey, &PushEntry, &Set, &Clear};
  static constexpr void Describe(ObjectType& type) { type.map = &kType; }
};

}  // namespace detail

/// A tracked object travels by reference, and any other as a copy of its own.
template <class T>
struct Converter {
  // Reached by types without a Converter of their own; one that is not a class stops the build
  // here.
  static_assert(std::is_class_v<T>, "this type cannot travel to the scripts");
  // The Object concept looks for this name, so a specialisation that takes over a type must not
  // define it.
  static constexpr bool kIsObject = true;

  static bool Is(State* state, int index) { return detail::IsObject(state, index, detail::kObjectType<T>); }
  static const T& Get(State* state, int index) { return detail::ObjectAt<const T>(state, index); }

  template <class Given = const T&>
  static void Push(State* state, Given&& object) {
    if constexpr (detail::IsTracked<T>) {
      detail::PushTrackedObject(state, &object);
    } else {
      // A temporary is moved into the script's own object and anything else is copied, so later
      // changes to the original do not show in the script.
      detail::PushView(state, detail::kObjectType<T>,
                       detail::Place::Owned(std::make_shared<T>(std::forward<Given>(object))));
    }
  }
};

template <class T>
struct Converter<T*> {
  using Plain = std::remove_const_t<T>;

  static bool Is(State* state, int index) { return IsNil(state, index) || Converter<Plain>::Is(state, index); }
  // Nil stands for a null pointer in both directions, and Is accepts it accordingly.
  static T* Get(State* state, int index) { return IsNil(state, index) ? nullptr : &detail::ObjectAt<T>(state, index); }
  // Goes through the object's Converter, so a pointer to an untracked object gives the script a
  // copy, not access to the original.
  static void Push(State* state, const T* object) { object ? Converter<Plain>::Push(state, *object) : PushNil(state); }
};

template <class T>
struct Converter<Handle<T>> : Converter<T*> {
  // Only Get and Push differ from the plain pointer; the inherited Is accepts nil here too.
  static Handle<T> Get(State* state, int index) { return Converter<T*>::Get(state, index); }
  static void Push(State* state, const Handle<T>& handle) { Converter<T*>::Push(state, handle.Get()); }
};

template <class T>
struct Converter<OneLife<T>> : Converter<T*> {
  static OneLife<T> Get(State* state, int index) { return Converter<T*>::Get(state, index); }
  static void Push(State* state, const OneLife<T>& life) { Converter<T*>::Push(state, life.Get().Get()); }
};

/// The script shares the object. Through a pointer to const it can only read.
template <class T>
struct Converter<std::shared_ptr<T>> : Converter<T*> {
  using Plain = std::remove_const_t<T>;

  static std::shared_ptr<T> Get(State* state, int index) {
    T* object = Converter<T*>::Get(state, index);
    if (!object) return nullptr;
    // The result shares the ownership of `owner` but points at `object`, which may be just a part
    // of what is owned.
    if (const auto owner = detail::OwnerOf(state, index)) return {owner, object};
    if constexpr (detail::kIsCopyable<Plain>) {
      // Nothing shares ownership here, so the caller gets a separate copy, and changes to it do
      // not reach the script's object.
      return std::make_shared<Plain>(*object);
    } else {
      Fail("this {} cannot be shared", TypeName(typeid(T)));
    }
  }

  static void Push(State* state, const std::shared_ptr<T>& object) {
    if (!object) return PushNil(state);
    const Plain& plain = *object;
    if constexpr (detail::IsTracked<T>) {
      detail::PushTracked(state, &plain, object);
    } else {
      const void* whole = &plain;
      // Gives the address of the complete object, so that one object reached through pointers to
      // different bases yields the same address.
      if constexpr (std::is_polymorphic_v<T>) whole = dynamic_cast<const void*>(&plain);
      detail::PushShared(state, detail::kObjectType<Plain>, object, std::is_const_v<T>, typeid(plain), whole);
    }
  }
};

}  // namespace darbi::script

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/base/error.h"

namespace darbi {

/// A hash map that is walked in insertion order. Inserting or erasing moves its entries, so keep no reference across
/// either. It has no `operator[]`, because looking up must never insert.
template <class Key, class Value, class Allocator = std::allocator<std::pair<Key, Value>>>
class OrderedMap {
  using Entry = std::pair<Key, Value>;
  using Table =
      tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>, Allocator, std::vector<Entry, Allocator>>;

 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = Entry;
  using iterator = Entry*;
  using const_iterator = const Entry*;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) : _table(entries) {}

  /// The value, or null.
  const Value* Find(const Key& key) const {
    const auto found = _table.find(key);
    return found == _table.end() ? nullptr : &found->second;
  }
  Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  /// The value; raises when the key is absent. `what` names the map in the message.
  const Value& At(const Key& key, std::string_view what = "the map") const {
    if (const Value* value = Find(key)) return *value;
    if constexpr (fmt::is_formattable<Key>::value) Fail("{} has no key {}", what, key);
    Fail("{} lacks a key", what);
  }
  Value& At(const Key& key, std::string_view what = "the map") {
    return const_cast<Value&>(std::as_const(*this).At(key, what));
  }

  Value GetOr(const Key& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : std::move(fallback);
  }

  bool Contains(const Key& key) const { return Find(key) != nullptr; }

  /// Stores the value. A key that is already there keeps its place.
  Value& Set(Key key, Value value) { return _table.insert_or_assign(std::move(key), std::move(value)).first.value(); }
  /// Stores the value unless the key is already there, and answers whether it did.
  bool TryAdd(Key key, Value value) { return _table.try_emplace(std::move(key), std::move(value)).second; }
  /// The key's value, which is created empty when absent.
  Value& GetOrAdd(const Key& key) { return _table.try_emplace(key).first.value(); }

  /// Answers whether the key was there. The other entries keep their order.
  bool Remove(const Key& key) { return _table.erase(Key(key)) != 0; }
  void Clear() { _table.clear(); }

  size_t size() const { return _table.size(); }
  bool empty() const { return _table.empty(); }
  void reserve(size_t count) { _table.reserve(count); }
  /// How many entries it holds before it has to grow.
  size_t capacity() const { return _table.values_container().capacity(); }

  /// A walk may change the values, but never a key.
  iterator begin() { return const_cast<Entry*>(_table.data()); }
  iterator end() { return begin() + size(); }
  const_iterator begin() const { return _table.data(); }
  const_iterator end() const { return begin() + size(); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  Table _table;
};

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

/// The position of the first equal element, or -1.
template <class List, class Item>
int IndexOf(const List& list, const Item& item) {
  const auto found = std::find(std::begin(list), std::end(list), item);
  return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

/// Removes the first equal element, and answers whether there was one.
template <class T, class Item>
bool RemoveFirst(std::vector<T>& list, const Item& item) {
  const int index = IndexOf(list, item);
  if (index >= 0) list.erase(list.begin() + index);
  return index >= 0;
}

/// Removes the last equal element, and answers whether there was one. Quicker than `RemoveFirst` for what was
/// added lately.
template <class T, class Item>
bool RemoveLast(std::vector<T>& list, const Item& item) {
  const auto place = std::find(list.rbegin(), list.rend(), item);
  if (place != list.rend()) list.erase(std::next(place).base());
  return place != list.rend();
}

/// A container's size as the int that the game counts in.
template <class Container>
int CountOf(const Container& container) {
  return static_cast<int>(std::size(container));
}

namespace detail {
inline thread_local int64_t keptListGrowths = 0;
}  // namespace detail

/// The room that a list kept for a whole fight or longer needs before it takes its next `count`-th entry: its own
/// `room` while a quarter of that is still free, else twice as much, at least `fewest`. A fight's lists creep up to
/// new highs now and then; one that grew only when full would grow again at the next high, in the middle of a warm
/// fight, while one that keeps a quarter to spare has grown before. Each growth is counted on its thread.
inline size_t RoomAhead(size_t count, size_t room, size_t fewest) {
  if (4 * count <= 3 * room) return room;
  // A list's first room is no growth.
  if (room > 0) ++detail::keptListGrowths;
  return std::max({fewest, 2 * room, 2 * count});
}

/// Makes room ahead of need in a kept list that is to hold `count` (see `RoomAhead`).
template <class List>
void KeepRoomAhead(List& list, size_t count, size_t fewest) {
  const size_t room = RoomAhead(count, list.capacity(), fewest);
  if (room > list.capacity()) list.reserve(room);
}

/// How often this thread's kept lists have grown out of the room they had (`RoomAhead`), for the benchmark's counters.
inline int64_t KeptListGrowths() { return detail::keptListGrowths; }

/// A list for the length of one call, in a buffer that is reused, so that warm code does not allocate. Made from a
/// range it is a copy to walk while the range itself changes: `for (auto unit : Snapshot(roster))`. Main thread only.
template <class T>
class Snapshot : public std::vector<T> {
 public:
  Snapshot() {
    if (Idle().empty()) return;
    this->swap(Idle().back());
    Idle().pop_back();
  }
  template <class Range>
  explicit Snapshot(const Range& range) : Snapshot() {
    // A kept buffer that has to grow at least doubles, so that a list that creeps up seldom makes it grow again.
    const auto count = static_cast<size_t>(std::distance(std::begin(range), std::end(range)));
    if (count > this->capacity()) this->reserve(std::max(count, 2 * this->capacity()));
    this->assign(std::begin(range), std::end(range));
  }
  ~Snapshot() {
    this->clear();
    // With no memory left to keep it, the buffer is simply freed.
    try {
      Idle().push_back(std::move(*this));
    } catch (const std::bad_alloc&) {
    }
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

 private:
  static std::vector<std::vector<T>>& Idle() {
    static std::vector<std::vector<T>> buffers;
    return buffers;
  }
};

template <class Range>
Snapshot(const Range&) -> Snapshot<typename Range::value_type>;

}  // namespace darbi

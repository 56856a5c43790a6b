#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/error.h"
#include "engine/base/handle.h"

namespace darbi {

/// Handles in the order in which they were added, for things that leave a long list often and from anywhere in it.
/// Each thing keeps its own place in the list, where `Place::Of(thing)` finds it, so leaving needs no search, and it
/// leaves a gap instead of shifting those after it. The gaps close, keeping the order of the rest, the next time the
/// list is read or once they are half of it. Through one place, a thing is in one such list at most; T may be only
/// declared where the list is.
template <class T, class Place>
class PlacedList {
 public:
  /// The place of a thing that is in no list.
  static constexpr size_t kNowhere = SIZE_MAX;

  /// In order, without gaps.
  const std::vector<Handle<T>>& Items() const {
    if (_gaps > 0) Close();
    return _items;
  }
  bool IsEmpty() const { return _items.size() == _gaps; }
  /// Room for `count` things without growing: twice that, since gaps close only once they are half the list.
  void Reserve(size_t count) { _items.reserve(2 * count); }

  /// Puts it last. The list makes room ahead of need for twice the things in it, as its gaps can make it that long,
  /// so that neither gaps nor things that creep up to new highs (a parent's children, the bullets in flight) make it
  /// grow once it has held about as many.
  void Add(T& item) {
    KeepRoomAhead(_items, 2 * (_items.size() - _gaps + 1), kFewestPlaces);
    Place::Of(item) = _items.size();
    _items.emplace_back(item);
  }

  /// Takes it out. One that is in no list stays so.
  void Remove(T& item) {
    const size_t place = std::exchange(Place::Of(item), kNowhere);
    if (place == kNowhere) return;
    if (place >= _items.size() || _items[place].Tracking() != item.Tracking()) Fail("a list lost track of an item");
    _items[place] = nullptr;
    ++_gaps;
    // The last ones leave no gap behind, so that emptying a list from its end never closes it up.
    while (!_items.empty() && !_items.back().WasSet()) {
      _items.pop_back();
      --_gaps;
    }
    if (_gaps * 2 > _items.size()) Close();
  }

  void Clear() {
    for (const Handle<T>& item : _items) {
      if (T* present = item.Get()) Place::Of(*present) = kNowhere;
    }
    _items.clear();
    _gaps = 0;
  }

 private:
  static constexpr size_t kFewestPlaces = 4;

  void Close() const {
    size_t kept = 0;
    for (const Handle<T>& item : _items) {
      if (!item.WasSet()) continue;
      Place::Of(*item) = kept;
      _items[kept++] = item;
    }
    _items.resize(kept);
    _gaps = 0;
  }

  mutable std::vector<Handle<T>> _items;
  mutable size_t _gaps = 0;
};

}  // namespace darbi

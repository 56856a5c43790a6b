#pragma once

#include <utility>

#include "engine/base/handle.h"

namespace darbi {

/// Mixed into a thing that goes back to a pool instead of being destroyed. Each time it is taken out it begins a new
/// life with a new use number.
class Reusable {
 public:
  /// Counts the lives begun so far.
  int UseNumber() const { return _useNumber; }
  /// False before the first life, and while the thing lies in its pool.
  bool IsInUse() const { return _isInUse; }

  void BeginLife() {
    ++_useNumber;
    _isInUse = true;
  }

  /// Answers true once per life, so an ending starts with `if (!EndLife()) return;`.
  bool EndLife() { return std::exchange(_isInUse, false); }

 private:
  int _useNumber = 0;
  bool _isInUse = false;
};

/// A handle to one life of a pooled thing: it turns false when that life ends, and stays so when the thing is reused.
template <class T>
class OneLife {
 public:
  OneLife() = default;
  OneLife(std::nullptr_t) {}
  OneLife(Handle<T> thing) : _thing(thing), _useNumber(thing ? thing->UseNumber() : 0) {}
  OneLife(T* thing) : OneLife(Handle<T>(thing)) {}

  explicit operator bool() const { return _thing && _thing->IsInUse() && _thing->UseNumber() == _useNumber; }
  /// The thing while the life lasts, and none afterwards.
  Handle<T> Get() const { return *this ? _thing : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!*this) detail::FailDeadHandle(_thing.WasSet());
    return *_thing;
  }

  friend bool operator==(const OneLife&, const OneLife&) = default;

 private:
  Handle<T> _thing;
  int _useNumber = 0;
};

}  // namespace darbi

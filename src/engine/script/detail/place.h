#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/handle.h"

namespace darbi::script::detail {

/// Where an object that a script holds is to be found, in a way that cannot dangle: the place shares the object's
/// ownership, or knows when it has gone, or looks for it afresh at every use.
class Place {
 public:
  /// From an object to one that it leads to; null when that is no longer there.
  using Step = std::function<void*(void*)>;

  static Place Owned(std::shared_ptr<void> object);
  /// The object is there for as long as `guard` is alive.
  static Place Guarded(void* object, TrackingId guard);
  static Place Sought(std::function<void*()> seek);

  /// Null when the object has gone.
  void* Find() const {
    if (_seek) [[unlikely]] {
      return (*_seek)();
    }
    return _guard.slot == 0 || _guard.IsAlive() ? _object : nullptr;
  }
  /// Raises when the object has gone.
  void* Get() const;

  /// The place of a member of the object.
  Place Within(const void* member) const;
  /// The place of what may move or go while the object stays, such as an element of a list.
  Place Via(Step step) const;
  Place ReadOnly(bool isReadOnly = true) &&;

  bool IsReadOnly() const { return _isReadOnly; }
  TrackingId Guard() const { return _guard; }

  /// What keeps the object's memory, if the place has a share in that.
  std::shared_ptr<void> owner;

 private:
  void* _object = nullptr;
  TrackingId _guard;
  std::shared_ptr<const std::function<void*()>> _seek;
  bool _isReadOnly = false;
};

}  // namespace darbi::script::detail

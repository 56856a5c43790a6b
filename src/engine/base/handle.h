#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace darbi {

/// Names one tracked object for all time: a slot, and which of the slot's tenants is meant.
struct TrackingId {
  uint32_t slot = 0;
  uint32_t tenant = 1;  // Slot 0 never has a tenant, so the default id is nobody's.

  bool IsAlive() const;
  uint64_t Bits() const { return uint64_t{slot} << 32 | tenant; }
  friend bool operator==(TrackingId, TrackingId) = default;
};

namespace detail {
extern const uint32_t* slotTenants;
[[noreturn]] void FailDeadHandle(bool wasSet);
}  // namespace detail

inline bool TrackingId::IsAlive() const { return detail::slotTenants[slot] == tenant; }

/// The base of whatever others may point at with a `Handle`, and of whatever owns subscriptions, tweens or routines.
/// Tracked objects are made, used and destroyed on the main thread.
class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  TrackingId Tracking() const { return _tracking; }
  /// True once the object has been destroyed; its memory may still be there until the end of the frame.
  bool IsDestroyed() const { return !_tracking.IsAlive(); }

 protected:
  /// Turns every handle to this object false, ahead of the destructor.
  void Retire();

 private:
  TrackingId _tracking;
};

/// A checked pointer to a `Tracked` object. It tests false when it was never set or its target has been destroyed,
/// and using it then raises an `Error`. It is as cheap to copy as two pointers, and T may be only declared.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U* target) : _target(target), _id(target ? target->Tracking() : TrackingId{}) {}
  template <std::derived_from<Tracked> U>
    requires std::convertible_to<U*, T*>
  Handle(U& target) : Handle(&target) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Handle(const Handle<U>& other) : _target(other.Get()), _id(other.Tracking()) {}

  explicit operator bool() const { return _id.IsAlive(); }
  /// The target, or null. Not for keeping.
  T* Get() const { return _id.IsAlive() ? _target : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!_id.IsAlive()) [[unlikely]] {
      detail::FailDeadHandle(WasSet());
    }
    return *_target;
  }

  /// The same target as a derived class; false when it is of another.
  template <class U>
  Handle<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  /// True also when the target has been destroyed since.
  bool WasSet() const { return _id.slot != 0; }
  TrackingId Tracking() const { return _id; }

  /// Handles are equal when they were set to the same object, destroyed or not.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return _id == other.Tracking();
  }
  bool operator==(const Tracked* other) const { return other ? _id == other->Tracking() : !*this; }

 private:
  T* _target = nullptr;
  TrackingId _id;
};

template <class T>
Handle(T*) -> Handle<T>;
template <std::derived_from<Tracked> T>
Handle(T&) -> Handle<T>;

}  // namespace darbi

template <class T>
struct std::hash<darbi::Handle<T>> {
  size_t operator()(const darbi::Handle<T>& handle) const { return handle.Tracking().slot; }
};

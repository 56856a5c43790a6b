/*
 * Builds the kinds of place and derives new ones from them; a derived place keeps the restriction
 * to reading.
 */
#include "engine/script/detail/place.h"

namespace darbi::script::detail {

Place Place::Owned(std::shared_ptr<void> object) {
  Place place;
  place._object = object.get();
  place.owner = std::move(object);
  return place;
}

Place Place::Guarded(void* object, TrackingId guard) {
  Place place;
  place._object = object;
  place._guard = guard;
  return place;
}

Place Place::Sought(std::function<void*()> seek) {
  Place place;
  place._seek = std::make_shared<const std::function<void*()>>(std::move(seek));
  return place;
}

void* Place::Get() const {
  void* object = Find();
  if (!object) darbi::detail::FailDeadHandle(true);
  return object;
}

Place Place::Within(const void* member) const {
  const ptrdiff_t offset = static_cast<const char*>(member) - static_cast<const char*>(Get());
  // A sought object may lie elsewhere next time, so the offset is kept, not the address.
  if (_seek) return Via([offset](void* object) { return static_cast<char*>(object) + offset; });
  Place place = *this;
  place._object = const_cast<void*>(member);
  return place;
}

Place Place::Via(Step step) const {
  // The copied outer place goes on sharing ownership or guarding, and the step is skipped when its
  // object has gone.
  const auto seek = [outer = *this, step = std::move(step)] {
    void* object = outer.Find();
    return object ? step(object) : nullptr;
  };
  return Sought(seek).ReadOnly(_isReadOnly);
}

Place Place::ReadOnly(bool isReadOnly) && {
  // Can only add the restriction: passing false does not lift it.
  _isReadOnly |= isReadOnly;
  return std::move(*this);
}

}  // namespace darbi::script::detail

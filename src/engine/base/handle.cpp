/*
 * Keeps the table that tells whether a `TrackingId` is alive: one tenant number for each slot. A
 * new `Tracked` takes a vacant slot with its current number. Retiring raises that number, so old
 * ids stop matching even when the slot is reused.
 */
#include "engine/base/handle.h"

#include <vector>

#include "engine/base/error.h"

namespace darbi {
namespace {

// Lets default ids be tested before any `Tracked` exists.
constexpr uint32_t kOnlyTheEmptySlot[] = {0};

struct Slots {
  std::vector<uint32_t> tenants{0};
  std::vector<uint32_t> vacant;
};

/// Never freed: handles may be tested while the process's statics are being destroyed.
Slots& TheSlots() {
  static Slots& slots = *new Slots;
  return slots;
}

}  // namespace

const uint32_t* detail::slotTenants = kOnlyTheEmptySlot;

void detail::FailDeadHandle(bool wasSet) {
  throw Error(wasSet ? "an object was used after it had been destroyed" : "an object was needed, but there is none");
}

Tracked::Tracked() {
  Slots& slots = TheSlots();
  if (slots.vacant.empty()) {
    slots.vacant.push_back(static_cast<uint32_t>(slots.tenants.size()));
    slots.tenants.push_back(1);
    // Growing the vector may have moved its numbers.
    detail::slotTenants = slots.tenants.data();
  }
  _tracking = {slots.vacant.back(), slots.tenants[slots.vacant.back()]};
  slots.vacant.pop_back();
}

Tracked::~Tracked() { Retire(); }

void Tracked::Retire() {
  // The destructor may follow an earlier `Retire`; the slot must become vacant only once.
  if (IsDestroyed()) return;
  Slots& slots = TheSlots();
  ++slots.tenants[_tracking.slot];
  slots.vacant.push_back(_tracking.slot);
}

}  // namespace darbi

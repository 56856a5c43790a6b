#include "foundation/runtime/routine_list.h"

#include <algorithm>

#include "foundation/runtime/tick_waits.h"

namespace darbi {
namespace {

constexpr size_t kFewestEntries = 8;

}  // namespace

void RoutineList::Add(Routine routine, std::function<void()> onDone) {
  if (!routine) Fail("there is no routine to run");
  // The list is kept from one life of its owner to the next; it grows in steps of several entries.
  if (_entries.size() == _entries.capacity()) _entries.reserve(std::max(kFewestEntries, 2 * _entries.size()));
  _entries.push_back({std::move(routine), std::move(onDone)});
}

void RoutineList::Remove(const Routine& routine) {
  const auto entry = std::ranges::find(_entries, routine, &CoroutineData::Ie);
  if (entry != _entries.end()) std::exchange(*entry, {});
}

void RoutineList::Clear() {
  // Dropping a routine runs its destructors, which may add to the list; hence the index.
  for (size_t i = 0, count = _entries.size(); i < count; ++i) std::exchange(_entries[i], {});
}

bool RoutineList::IsEmpty() const {
  return std::ranges::none_of(_entries, [](const CoroutineData& each) { return static_cast<bool>(each.Ie); });
}

void RoutineList::Walk(Waits waits) {
  ++_walks;
  for (size_t i = 0; i < _entries.size(); ++i) Guarded([&] { StepAt(i, waits); });
  if (--_walks == 0) std::erase_if(_entries, [](const CoroutineData& each) { return !each.Ie; });
}

void RoutineList::StepAt(size_t index, Waits waits) {
  const Routine routine = _entries[index].Ie;
  if (!routine) return;
  auto* wait = waits == Waits::HonourTickWaits ? dynamic_cast<IWait*>(routine.CurrentWait()) : nullptr;
  if (wait && !wait->Tick()) return;

  bool goesOn = false;
  const bool isSound = Guarded([&] { goesOn = routine.Step(); });
  if (goesOn) return;
  CoroutineData ended = std::exchange(_entries[index], {});
  if (isSound) TakeAndCall(ended.Cb);
}

}  // namespace darbi

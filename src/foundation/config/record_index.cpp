#include "foundation/config/record_index.h"

#include <new>

namespace darbi {

void RecordIndex::Set(int id, ConfigRef<void> record) {
  if (!record) return;
  if (2 * (_count + 1) > _entries.size()) {
    std::vector<Entry> old = std::exchange(_entries, {});
    try {
      Rebuild(2 * old.size());
    } catch (const std::bad_alloc&) {
      // Nothing else changes before the larger table is there, so the old one is put back as it was.
      _entries = std::move(old);
      throw;
    }
    for (Entry& entry : old) {
      if (entry.record) Place(entry.id, std::move(entry.record));
    }
  }
  Place(id, std::move(record));
}

void RecordIndex::Rebuild(size_t capacity) {
  _entries.assign(capacity, Entry{});
  _mask = capacity - 1;
  _shift = 32 - std::countr_zero(capacity);
  _count = 0;
}

void RecordIndex::Place(int id, ConfigRef<void> record) {
  size_t slot = SlotOf(id);
  while (_entries[slot].record && _entries[slot].id != id) slot = (slot + 1) & _mask;
  Entry& entry = _entries[slot];
  if (!entry.record) ++_count;
  entry = Entry{id, std::move(record)};
}

}  // namespace darbi

#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "foundation/config/record.h"

namespace darbi {

/// Records by id, for looking up and nothing else: it cannot be walked, and no record leaves it but all at once.
///
/// It exists for speed. Each record sits in its slot beside its id, so a lookup reads one slot and then the record,
/// where a map that keeps its order reads a bucket, then an entry, then the record. Linear probing over a table at
/// most half full, with the slot chosen by the high bits of a multiplicative hash, so that ids in steps of any size
/// spread out.
class RecordIndex {
 public:
  RecordIndex() { Rebuild(kFirstCapacity); }

  /// The record, or null.
  const ConfigRef<void>* Find(int id) const {
    for (size_t slot = SlotOf(id);; slot = (slot + 1) & _mask) {
      const Entry& entry = _entries[slot];
      if (!entry.record) return nullptr;
      if (entry.id == id) return &entry.record;
    }
  }

  /// Stores the record, in place of one with the same id. A null record is not stored.
  void Set(int id, ConfigRef<void> record);

  void Clear() { Rebuild(kFirstCapacity); }

  size_t size() const { return _count; }
  bool empty() const { return _count == 0; }

 private:
  struct Entry {
    int id = 0;
    /// Null in an empty slot.
    ConfigRef<void> record;
  };

  static constexpr size_t kFirstCapacity = 16;
  static constexpr uint32_t kGoldenRatio = 0x9E3779B9u;

  size_t SlotOf(int id) const { return (static_cast<uint32_t>(id) * kGoldenRatio) >> _shift; }
  /// An empty table of that many slots, a power of two.
  void Rebuild(size_t capacity);
  void Place(int id, ConfigRef<void> record);

  std::vector<Entry> _entries;
  size_t _mask = 0;
  int _shift = 0;
  size_t _count = 0;
};

}  // namespace darbi

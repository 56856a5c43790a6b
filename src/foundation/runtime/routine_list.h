#pragma once

#include <functional>
#include <vector>

#include "engine/base/blocks.h"
#include "engine/loop/routine.h"

namespace darbi {

/// Routines that their owner steps by hand, in the order they were added. Any operation may be called from inside a
/// step. A routine's first step comes with the next walk, or later in the walk that is under way.
class RoutineList {
 public:
  enum class Waits { Ignore, HonourTickWaits };

  /// `onDone` is called when the routine returns; not when it raises or is removed.
  void Add(Routine routine, std::function<void()> onDone = nullptr);
  void Remove(const Routine& routine);
  void Clear();
  bool IsEmpty() const;

  /// Gives each routine one step, unless a tick wait holds it. An error is reported and ends only that routine.
  void Walk(Waits waits);

 private:
  struct CoroutineData {
    /// None once it has ended or been removed.
    Routine Ie;
    std::function<void()> Cb;
  };

  void StepAt(size_t index, Waits waits);

  /// In the blocks, so that the list of a new owner costs no allocation in a warm fight.
  std::vector<CoroutineData, BlockAllocator<CoroutineData>> _entries;
  int _walks = 0;
};

}  // namespace darbi

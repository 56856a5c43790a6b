#pragma once

#include <vector>

#include "engine/math/math.h"

namespace darbi {

/// Gives every hero its seat in the formation round the leader.
class DestinationMgr {
 public:
  static DestinationMgr& Inst();

  /// The formation's spacing, in metres.
  float diameter = 1.4f;
  /// By seat number: the eighteen standard seats, then those that the scripts have added.
  std::vector<Vec3> DestOffsets;

  /// Rebuilds `DestOffsets`.
  void Init();
  /// The offset of the hero at that place in a squad of `count`. Raises when the table has no such seat.
  Vec3 GetPosByCountAndSeat(int count, int idx) const;
  /// Reseats the arena's living heroes and its pet. A seat that is missing is reported, and that hero keeps its own.
  void RefreshPos();
};

}  // namespace darbi

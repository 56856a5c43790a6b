#pragma once

#include "engine/math/math.h"

namespace darbi {

struct Ray {
  Vec3 origin;
  /// Of length 1.
  Vec3 direction{0, 0, 1};

  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// A layer mask has one bit for each of the 32 layers.
inline constexpr int kAllLayers = -1;
constexpr bool HasLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer & 1) != 0; }

}  // namespace darbi

/*
 * Turns a share of time into a share of change by one formula for each curve.
 */
#include "engine/tweens/easing.h"

#include <cmath>

namespace darbi {

float Eased(Ease ease, float t) {
  if (t <= 0) return 0;
  // Written as a negation so that NaN also ends at 1.
  if (!(t < 1)) return 1;
  switch (ease) {
    case Ease::Linear:
      break;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InExpo:
      return std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
  }
  return t;
}

}  // namespace darbi

/*
 * Steps an integer seed kept in the object and scales some of its upper bits to a float, which
 * both Range functions stretch over their span. Random keeps no state: equal arguments give equal
 * results.
 */
#include "foundation/util/qv_random.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numeric.h"

namespace darbi {
namespace {
constexpr float kHighest = 0.99999f;
}  // namespace

float QVRandom::Rnd() {
  Seed = WrappingAdd(WrappingMultiply(Seed, PrimeA), PrimeB);
  // The cap holds the factor below 1, since a factor of 1 would make Range answer its upper end.
  return std::min(static_cast<float>((Seed >> 16 & Mask15Bit) - 1) * Mask15Bit_1, kHighest);
}

int QVRandom::Range(int min, int max) {
  return Truncate(static_cast<float>(min) + Rnd() * static_cast<float>(WrappingSubtract(max, min)));
}

int QVRandom::Range(int max) { return Truncate(Rnd() * static_cast<float>(max)); }

float QVRandom::Random(float speed) { return std::fmod(speed * 1103515245.0f + 36153.0f, 65536.0f) / 65536.0f; }

}  // namespace darbi

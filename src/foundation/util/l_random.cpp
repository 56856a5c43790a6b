/*
 * Steps a linear congruential generator whose whole state is one global seed; Range and the
 * bounded Next both draw through the plain Next.
 */
#include "foundation/util/l_random.h"

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/numeric.h"

namespace darbi::LRandom {
namespace {

constexpr int64_t kMultiplier = 1103515245;
constexpr int64_t kIncrement = 36153;
constexpr int64_t kPeriod = 65536;

struct State {
  int64_t seed = 1;
};

}  // namespace

int64_t& randSeed() { return Global<State>().seed; }

int Next() {
  int64_t& seed = randSeed();
  // The remainder is both the new seed and the draw: a seed of 1 gives 56230, from which Range(3,
  // 8) would answer 3 + 56230 % 5, that is 3.
  seed = WrappingAdd(WrappingMultiply(seed, kMultiplier), kIncrement) % kPeriod;
  return static_cast<int>(seed);
}

int Next(int max) {
  if (max == 0) Fail("LRandom cannot draw below 0");
  return Next() % max;
}

int Range(int min, int max) {
  return WrappingSubtract(max, 1) <= min ? min : WrappingAdd(min, Next(WrappingSubtract(max, min)));
}

}  // namespace darbi::LRandom

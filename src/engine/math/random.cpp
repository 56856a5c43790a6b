/*
 * Answers random draws from one global generator that holds two streams and a queue of scripted
 * values. The ordinary draws use up the queue first and touch their stream only when it is empty,
 * while mask draws go straight to the second stream. Reseeding restarts both streams and leaves
 * the queue alone.
 */
#include "engine/math/random.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/base/global.h"
#include "engine/base/numeric.h"

namespace darbi::Random {
namespace {

// The largest value that 24 bits hold. Dividing a 24-bit draw by it reaches exactly 1, and a float
// holds each such draw without rounding.
constexpr uint32_t kFloatSteps = (1u << 24) - 1;

/// SplitMix64: one word of state, and as good from seed 0 as from any other.
class Stream {
 public:
  explicit Stream(uint64_t seed) : _state(seed) {}

  uint32_t Next() {
    uint64_t z = _state += 0x9E3779B97F4A7C15;
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
    z = (z ^ z >> 27) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((z ^ z >> 31) >> 32);
  }

  int Range(int bottom, int top) {
    if (top <= bottom) return bottom;
    const auto count = static_cast<uint64_t>(int64_t{top} - bottom);
    // Scales a 32-bit draw to the range without a division: a draw of 2^31 with a count of 10
    // gives 5. The subtraction above is done in 64 bits because `top - bottom` can overflow an
    // int.
    return static_cast<int>(bottom + static_cast<int64_t>(Next() * count >> 32));
  }

 private:
  uint64_t _state;
};

struct Generator {
  Generator() { Reseed(0); }

  void Reseed(int seed) {
    draws = Stream(static_cast<uint32_t>(seed));
    // Inverting all 64 bits sets the upper half, which is zero in the other seed, so the two
    // streams never start from the same state.
    masks = Stream(~uint64_t{static_cast<uint32_t>(seed)});
  }

  std::optional<double> TakeScripted() {
    if (scripted.empty()) return std::nullopt;
    const double value = scripted.front();
    scripted.pop_front();
    return value;
  }

  Stream draws{0};
  Stream masks{0};
  std::deque<double> scripted;
  bool isSeedFixed = false;
};

}  // namespace

int Range(int bottom, int top) {
  Generator& generator = Global<Generator>();
  if (const auto value = generator.TakeScripted()) {
    // An empty range still uses up a scripted value, though it takes nothing from the stream. It
    // is handled first because `std::clamp` needs ordered bounds. A scripted 7.9 for 0 to 5 gives
    // 4.
    return top <= bottom ? bottom : std::clamp(Truncate(*value), bottom, top - 1);
  }
  return generator.draws.Range(bottom, top);
}

float Range(float bottom, float top) {
  Generator& generator = Global<Generator>();
  const auto scripted = generator.TakeScripted();
  const float value = scripted
                          ? static_cast<float>(*scripted)
                          : bottom + (top - bottom) * (static_cast<float>(generator.draws.Next() >> 8) / kFloatSteps);
  return std::clamp(value, std::min(bottom, top), std::max(bottom, top));
}

float Value() { return Range(0.0f, 1.0f); }

int MaskRange(int bottom, int top) { return Global<Generator>().masks.Range(bottom, top); }

void Seed(int seed) {
  if (!Global<Generator>().isSeedFixed) Global<Generator>().Reseed(seed);
}

void FixSeed(int seed) {
  Global<Generator>().Reseed(seed);
  Global<Generator>().isSeedFixed = true;
}

void Script(std::initializer_list<double> draws) { Global<Generator>().scripted = draws; }

int ScriptedDrawsLeft() { return static_cast<int>(Global<Generator>().scripted.size()); }

}  // namespace darbi::Random

#pragma once

#include <cstdint>

namespace darbi {

/// A generator with a state of its own, apart from the engine's and the fight's sequences.
class QVRandom {
 public:
  static constexpr int32_t PrimeA = 214013;
  static constexpr int32_t PrimeB = 2531011;
  static constexpr int32_t Mask15Bit = 32767;
  static constexpr float Mask15Bit_1 = 1.0f / Mask15Bit;

  explicit QVRandom(int32_t seed) : Seed(seed) {}

  /// The state; setting it starts the sequence again from there.
  int32_t Seed;

  /// Advances the state and answers a number from just below 0 to below 1.
  float Rnd();
  float Range(float min, float max) { return min + Rnd() * (max - min); }
  float Range(float max) { return Rnd() * max; }
  /// These cut the fraction off.
  int Range(int min, int max);
  int Range(int max);

  /// A number from 0 to below 1 that depends on `speed` alone.
  static float Random(float speed);
};

}  // namespace darbi

#pragma once

#include <cstdint>
#include <initializer_list>

/// The engine's one generator. One seed gives the same draws on every machine. Main thread only.
namespace darbi::Random {

/// From `bottom` up to but not including `top`; `bottom` when the range is empty.
int Range(int bottom, int top);
/// From `bottom` to `top`, both included.
float Range(float bottom, float top);
/// From 0 to 1, both included.
float Value();

/// As `Range`, from a second stream that is seeded with the first. Masks draw from it, so that making one temporary
/// number more or less never shifts a fight's draws.
int MaskRange(int bottom, int top);

/// The game's own seeding. It does nothing once the host has fixed the seed.
void Seed(int seed);
void FixSeed(int seed);

/// Makes the next draws answer these values, in order, each clamped to the range that is asked for.
void Script(std::initializer_list<double> draws);
/// How many scripted values have not been drawn yet.
int ScriptedDrawsLeft();

}  // namespace darbi::Random

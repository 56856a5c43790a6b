#pragma once

#include <cstdint>

/// The seeded generator for draws that must come out the same on every device. It is one sequence, so the order of the
/// draws is part of a fight. A negative seed gives negative draws, on purpose: the server computes the same.
namespace darbi::LRandom {

/// 1 at first; each dungeon sets it to the server's battle code.
int64_t& randSeed();

int Next();
int Next(int max);
/// From `min` up to but not including `max`. With fewer than two values to choose from it answers `min` without
/// drawing.
int Range(int min, int max);

}  // namespace darbi::LRandom

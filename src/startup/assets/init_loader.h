#pragma once

#include <functional>

#include "engine/loop/routine.h"

/// The queue of blocking start-up steps, run in slices so that the loading view keeps moving.
namespace darbi::InitLoader {

/// Drops whatever an earlier pass has left.
void Init();
/// A step deals with its own failures: one that raises ends the pass.
void AddAction(std::function<void()> step);
/// Runs the steps, also those added meanwhile. `progress` gets a percentage after each slice, and 100 at the end.
Routine DoLoad(std::function<void(float)> progress);

}  // namespace darbi::InitLoader

#pragma once

#include <functional>

#include "engine/base/handle.h"

/// Whether a fight is running, for the services, which stand below the arena and cannot ask it.
namespace darbi::RunningFight {

/// The arena calls this when it is created. The fight runs for as long as it exists.
void Begin(const Tracked& arena);
bool Exists();

/// Freezes or frees a running fight by the time scale. Outside a fight they do nothing.
void Freeze();
void Thaw();
/// While this answers true a thaw changes nothing: an open offer keeps the fight still, whatever the server says.
void HoldWhile(std::function<bool()> isHeld);

}  // namespace darbi::RunningFight

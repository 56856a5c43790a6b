#pragma once

#include "engine/script/binders.h"

// The engine's own classes, which scripts find under `Engine`. Widgets and media add their binders themselves.
namespace darbi::script {

/// Runs all of those below.
void BindEngine(Module& module);

void BindMath(Module& module);
void BindLoop(Module& module);
void BindScene(Module& module);
void BindDevice(Module& module);
void BindNavigation(Module& module);
void BindTweens(Module& module);

}  // namespace darbi::script

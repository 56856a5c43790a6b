#pragma once

#include "engine/script/binders.h"

namespace darbi {

/// These register the components, and offer them to the scripts.
void RegisterUnitClasses();
void RegisterFightCamera();

/// The operations of `LuaUseKit` that concern units and the camera.
void BindUnitHelpers(script::Module& module);

}  // namespace darbi

#pragma once

#include "engine/script/binders.h"

namespace darbi {

/// Registers the interface's components and script classes.
void RegisterUi();
void RegisterLottery();
void RegisterBloodManager();

// Each is in the bindings.cpp of its folder.
void BindWidgetAdditions(script::Module& module);
void BindFightDisplay(script::Module& module);
void BindPackageComponents(script::Module& module);
void BindWindows(script::Module& module);

}  // namespace darbi

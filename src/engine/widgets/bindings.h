#pragma once

#include "engine/script/binders.h"

namespace darbi::gui {

/// Offers the toolkit to the scripts, under "Gui".
void BindWidgets(script::Module& module);

}  // namespace darbi::gui

#pragma once

// The whole toolkit, for code that handles many kinds of widget.
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/root.h"
#include "engine/widgets/tree/controls.h"
#include "engine/widgets/tree/figures.h"
#include "engine/widgets/tree/text_field.h"
#include "engine/widgets/tree/window.h"

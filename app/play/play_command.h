#pragma once

#include "app/command.h"

namespace darbi {

/// `darbi play`: runs a packed game from its first scene.
Command PlayCommand();

}  // namespace darbi

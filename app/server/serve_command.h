#pragma once

#include "app/command.h"

namespace darbi {

/// `darbi serve`: runs the local server until it is interrupted.
Command ServeCommand();

}  // namespace darbi

#pragma once

#include "app/command.h"

namespace darbi {

/// `darbi pack SOURCE OUT`. It runs an engine of its own.
Command PackCommand();

}  // namespace darbi

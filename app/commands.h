#pragma once

#include <vector>

#include "app/command.h"

namespace darbi {

/// The program's sub-commands, in the order that the help lists them.
std::vector<Command> AllCommands();

}  // namespace darbi

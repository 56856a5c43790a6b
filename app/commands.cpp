#include "app/commands.h"

namespace darbi {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  return commands;
}

}  // namespace darbi

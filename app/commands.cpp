#include "app/commands.h"

#include "app/pack/pack_command.h"

namespace darbi {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  commands.push_back(PackCommand());
  return commands;
}

}  // namespace darbi

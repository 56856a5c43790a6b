/*
 * Gathers the sub-commands into one list, in whose order `RunProgram` registers them with the
 * parser.
 */
#include "app/commands.h"

#include "app/pack/pack_command.h"
#include "app/play/play_command.h"
#include "app/server/serve_command.h"

namespace darbi {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  commands.push_back(PlayCommand());
  commands.push_back(PackCommand());
  commands.push_back(ServeCommand());
  return commands;
}

}  // namespace darbi

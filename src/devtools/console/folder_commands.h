#pragma once

#include "devtools/console/debug_command.h"

/// The console's commands that act on the persistent data folder and keep nothing open.
namespace darbi::FolderCommands {

/// Fills the empty `answer` to "ls"; false when the command names no path and nothing is to be sent.
bool List(const DebugCommand& command, Json& answer);
void Remove(const DebugCommand& command);
void LogDigest(const DebugCommand& command);
/// Removes, lowers or sets the patch version, so that the next start patches again.
void EditVersion(const DebugCommand& command);

}  // namespace darbi::FolderCommands

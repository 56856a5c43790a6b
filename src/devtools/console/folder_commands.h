#pragma once

#include "devtools/console/debug_command.h"

/// The console's commands that act on the persistent data folder and keep nothing open.
namespace darbi::FolderCommands {

/// The answer to "ls"; none when it names no path.
std::optional<Json> List(const DebugCommand& command);
void Remove(const DebugCommand& command);
void LogDigest(const DebugCommand& command);
/// Removes, lowers or sets the patch version, so that the next start patches again.
void EditVersion(const DebugCommand& command);

}  // namespace darbi::FolderCommands

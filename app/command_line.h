#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace darbi {

/// Runs the sub-command that the arguments name, and answers the exit code. They do not include the program's name.
int RunProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace darbi

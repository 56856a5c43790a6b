#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/error.h"

namespace darbi {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitMisuse = 2;

/// The program was called wrongly, for instance with a folder that is not there.
class UsageError : public Error {
 public:
  using Error::Error;
};

struct CommandOption {
  /// "--name", or "NAME" for an argument that has to be given in that place.
  std::string name;
  /// Where the value goes. A bool is a flag.
  std::variant<bool*, int*, std::optional<int>*, std::string*> value;
  std::string help;
};

/// One sub-command of the program. `run` owns what the options point at.
struct Command {
  std::string name;
  std::string help;
  std::vector<CommandOption> options;
  /// Answers the exit code. What it raises is printed as one line, and exits with 2 for a `UsageError`, else with 1.
  std::function<int(std::ostream& out)> run;
};

}  // namespace darbi

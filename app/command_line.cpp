// The only file that includes CLI11, which is slow to compile. Sub-commands describe themselves as a `Command`.
#include "app/command_line.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "build_settings.h"

namespace darbi {
namespace {

void AddOption(CLI::App& parser, const CommandOption& option) {
  std::visit(
      [&]<class T>(T* value) {
        if constexpr (std::same_as<T, bool>) {
          parser.add_flag(option.name, *value, option.help);
        } else {
          // The name decides whether a value must be given: "FOLDER" has no leading dash and is
          // required, while "--port" may be left out.
          parser.add_option(option.name, *value, option.help)->required(!option.name.starts_with('-'));
        }
      },
      option.value);
}

int Complain(std::ostream& errors, std::string_view message, int exitCode) {
  errors << "darbi: " << message << std::endl;
  return exitCode;
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  // The list has to live until the command has run, because parsing writes through the options'
  // pointers into what `run` owns.
  const std::vector<Command> commands = AllCommands();
  CLI::App parser("Packs, serves and plays a game made with Darbi.", "darbi");
  parser.set_version_flag("--version", std::string(settings::kAppVersion));
  // Zero sub-commands are let through here, so that the line after the loop can report it in the
  // program's own words.
  parser.require_subcommand(0, 1);
  for (const Command& command : commands) {
    CLI::App& commandParser = *parser.add_subcommand(command.name, command.help);
    for (const CommandOption& option : command.options) AddOption(commandParser, option);
  }

  try {
    // CLI11 wants a vector of arguments in reverse order, since it takes them from the back.
    parser.parse(std::vector(arguments.rbegin(), arguments.rend()));
    for (const Command& command : commands) {
      if (parser.got_subcommand(command.name)) return command.run(out);
    }
    return Complain(errors, "a command is needed (see --help)", kExitMisuse);
  } catch (const CLI::Success& helpOrVersion) {
    // `CLI::Success` is itself a `ParseError`, so it has to be caught first, or asking for help
    // would count as misuse.
    return parser.exit(helpOrVersion, out, errors);
  } catch (const CLI::ParseError& error) {
    return Complain(errors, fmt::format("{} (see --help)", error.what()), kExitMisuse);
  } catch (const UsageError& error) {
    return Complain(errors, error.what(), kExitMisuse);
  } catch (const std::exception& error) {
    return Complain(errors, ExceptionText(error), kExitFailure);
  }
}

}  // namespace darbi

/*
 * Defines the `play` command: its options fill one shared `Arguments`, and its action checks them
 * all before it builds a game host. Control then takes one of three ways: a chapter played by the
 * `Pilot`, the engine's own loop in a window, or the way to the lobby followed by an optional
 * script and screenshot. Log lines pass through a listener that lives around the host, so that
 * lines from its start are heard too. The exit code reports failures on each way but the window's
 * own loop.
 */
#include "app/play/play_command.h"

#include <iostream>

#include "app/folders.h"
#include "app/play/game_host.h"
#include "app/play/pilot.h"
#include "app/play/screenshot.h"
#include "app/window/game_window.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/log_repeats.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "engine/script/vm.h"
#include "startup/lua/lua_manager.h"

namespace darbi {
namespace {

// An empty string means that the option was not given. The defaults of `repeat` and `stages` are
// also what `HostOptions` compares with to tell whether they were given, so a default changed here
// has to change there as well.
struct Arguments {
  bool headless = false;
  std::optional<int> seed;
  std::string package;
  std::string data;
  std::string server;
  std::string script;
  std::string screenshot;
  std::string at;
  std::optional<int> chapter;
  std::string report;
  int repeat = 1;
  int stages = 3;
  std::string logLevel = "warning";
};

/// The lowest kind of line that the program prints, by the name that `--log-level` takes.
struct LogLevel {
  std::string_view name;
  LogType lowest;
};

// A level added here also belongs in the message of `LowestShown` and in the help text of
// `--log-level`.
constexpr LogLevel kLogLevels[] = {
    {"warning", LogType::Warning},
    {"info", LogType::Info},
};

LogType LowestShown(const Arguments& arguments) {
  for (const LogLevel& level : kLogLevels) {
    if (level.name == arguments.logLevel) return level.lowest;
  }
  throw UsageError("--log-level is warning or info");
}

float ScreenshotTime(const Arguments& arguments) {
  const auto seconds = Text::ParseFloat(arguments.at);
  // NaN is not below 0, so only the finiteness test catches it. An infinite time would never come,
  // and `Play` would go on drawing frames for it.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
    throw UsageError("--screenshot needs --at with a number of seconds");
  return *seconds;
}

// Throws at the first rule that is broken, before any host exists. The display is checked last, so
// a wrong option is named even on a machine without a screen.
GameHost::Options HostOptions(const Arguments& arguments) {
  if (!arguments.script.empty() && !Files::Exists(arguments.script)) {
    throw UsageError(fmt::format("there is no script {}", arguments.script));
  }
  if (!arguments.server.empty() && !arguments.server.starts_with("http://") &&
      !arguments.server.starts_with("https://")) {
    throw UsageError("--server needs an address like http://127.0.0.1:8080");
  }
  // Called for its exception alone; `Play` reads the time again when it makes the screenshot.
  // `LowestShown` below is used in the same way.
  if (!arguments.screenshot.empty()) ScreenshotTime(arguments);
  if (arguments.screenshot.empty() && !arguments.at.empty()) throw UsageError("--at needs --screenshot");
  if (!arguments.chapter) {
    if (!arguments.report.empty() || arguments.repeat != 1 || arguments.stages != 3)
      throw UsageError("--report, --repeat and --stages go with --chapter");
  } else if (!arguments.script.empty()) {
    throw UsageError("--chapter and --script cannot go together");
  }
  if (arguments.repeat < 1) throw UsageError("--repeat needs a count of at least 1");
  if (arguments.stages < 1) throw UsageError("--stages needs a count of at least 1");
  LowestShown(arguments);
  if (!arguments.headless && !GameWindow::HasDisplay())
    throw UsageError("there is no display; --headless runs without one");
  // Frames are watched only when a chapter is played, and an empty server address becomes no
  // address at all.
  return {.packageFolder = PackageFolder(arguments.package),
          .dataFolder = DataFolder(arguments.data),
          .headless = arguments.headless,
          .seed = arguments.seed,
          .serverUrl = arguments.server.empty() ? std::nullopt : std::optional(arguments.server),
          .watchFrames = arguments.chapter.has_value()};
}

/// Prints the warnings and errors; at the level "info" every line, also the traces that trees write with `LogMessage`.
void PrintLine(LogType lowest, const LogLine& line) {
  if (line.type == LogType::Info) {
    if (lowest == LogType::Info) std::cerr << "info: " << line.text << '\n';
    return;
  }
  // At the level "info" this test lets everything through; at "warning" a line that is not of type
  // Info must still count as trouble.
  if (lowest != LogType::Info && !IsTrouble(line)) return;
  std::cerr << (line.type == LogType::Warning ? "warning: " : "error: ") << line.text << '\n';
  if (!line.trace.empty()) std::cerr << line.trace << '\n';
}

void RunScript(const std::string& path, std::ostream& out) {
  script::Vm& vm = *LuaManager::Instance().GetLuaState();
  // The printer stays set after this function returns and holds `out` by reference, so the stream
  // must outlive the scripts' last print.
  vm.SetPrinter([&out](std::string_view line) { out << line << std::endl; });
  // Lua takes a chunk name that starts with "@" as a file name, and its error messages then name
  // the script with the line.
  vm.Compile(Files::Read(path), "@" + path).Call();
}

/// Plays the chapter as often as asked, and answers whether every run came to its result without a failure.
bool PlayChapter(GameHost& host, const Arguments& arguments, std::ostream& out) {
  Pilot pilot(
      host, {.chapterId = *arguments.chapter, .stages = arguments.stages, .notesFrameRate = !arguments.headless}, out);
  std::vector<ChapterReport> reports;
  const auto writeReports = [&] {
    if (arguments.report.empty()) return;
    // The number asked for decides the form, not the number played: with `--repeat 3` a stall in
    // the first run still writes a list, of one report. `front()` needs a report, which both
    // callers ensure.
    Files::Write(arguments.report, arguments.repeat == 1 ? ToJsonText(reports.front()) : ToJsonText(reports));
  };
  bool isSound = true;
  for (int run = 0; run < arguments.repeat; ++run) {
    try {
      reports.push_back(pilot.Play());
    } catch (const Error&) {
      // A run that stalled is reported with those before it, and the program still stops with its reason.
      if (pilot.Report().result == "stalled") reports.push_back(pilot.Report());
      // A failure in the first run that was no stall leaves nothing to write. Otherwise the
      // finished runs are saved before the error goes on to the caller.
      if (!reports.empty()) writeReports();
      throw;
    }
    const ChapterReport& report = reports.back();
    out << fmt::format("Result: {}", report.result) << std::endl;
    for (const auto& [heroId, damage] : report.damage) {
      out << fmt::format("Hero {}: {:.0f} damage", heroId, damage) << std::endl;
    }
    // A "defeat" or "quit" is a result like "victory" and does not spoil the run; an empty result
    // or a noted failure does, and later good runs cannot make up for it.
    isSound = isSound && !report.result.empty() && report.failures.empty();
  }
  writeReports();
  return isSound;
}

int Play(const Arguments& arguments, std::ostream& out) {
  const GameHost::Options options = HostOptions(arguments);
  const LogType lowest = LowestShown(arguments);
  // A line that repeats is printed once, and then counted.
  RepeatedLines printed([lowest](const LogLine& line) { PrintLine(lowest, line); });
  // The order of these locals matters, as they are destroyed in reverse: the window goes before
  // the host whose engine it uses, and the listener goes before `printed`, which it refers to.
  const LogListener printer([&printed, lowest](const LogLine& line) {
    if (lowest == LogType::Info || IsTrouble(line)) printed.Hear(line);
  });
  GameHost host(options);
  std::optional<GameWindow> window;
  if (!arguments.headless) window.emplace(host.TheEngine());
  std::optional<Screenshot> screenshot;
  // Made before the first frame is run here, so that a time on the way to the lobby or within a
  // chapter can be met.
  if (!arguments.screenshot.empty()) screenshot.emplace(arguments.screenshot, ScreenshotTime(arguments));

  if (arguments.chapter) {
    host.RunToLobby();
    const bool isSound = PlayChapter(host, arguments, out);
    // A sound chapter is not enough: failures counted outside the pilot's runs, such as on the way
    // to the lobby, also fail the command.
    return isSound && FailureCount() == 0 ? kExitSuccess : kExitFailure;
  }
  if (window && arguments.script.empty()) {
    host.TheEngine().Run();
    return kExitSuccess;
  }
  // Reached without a window or with a script. Once the script has returned, frames go on only
  // until a requested screenshot is taken or the game is asked to quit.
  host.RunToLobby();
  if (arguments.script.empty()) {
    out << "The lobby is up." << std::endl;
  } else {
    RunScript(arguments.script, out);
  }
  while (screenshot && !screenshot->IsTaken() && !Application::IsQuitRequested()) host.Frame();
  return FailureCount() == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace

Command PlayCommand() {
  // The option table holds plain pointers into this object, and the action's captured `shared_ptr`
  // keeps it alive after this function returns.
  const auto arguments = std::make_shared<Arguments>();
  return {"play",
          "Runs a packed game from its first scene, with the local server",
          {{"--headless", &arguments->headless, "No window: runs as fast as it can, and accepts the service rules"},
           {"--seed", &arguments->seed, "Fixes the random generator's seed"},
           {"--package", &arguments->package, "The packed game (default: \"package\" beside the program)"},
           {"--data", &arguments->data, "The persistent folder (default: in the user's data directory)"},
           {"--server", &arguments->server, "The address of a server to use in place of the local one"},
           {"--script", &arguments->script, "A Lua file to run once the lobby is up; the game then exits"},
           {"--screenshot", &arguments->screenshot, "A PNG file for the frame at the time that --at gives"},
           {"--at", &arguments->at, "The screenshot's time, in unscaled seconds from the start"},
           {"--chapter", &arguments->chapter, "Plays that chapter from the lobby by touches alone, then exits"},
           {"--report", &arguments->report, "A JSON file for how the chapter went"},
           {"--repeat", &arguments->repeat, "Plays the chapter that many times"},
           {"--stages", &arguments->stages, "Leaves an endless chapter after that many stages (default 3)"},
           {"--log-level", &arguments->logLevel,
            "The lines of the log to print: warning (the default: warnings and errors) or info, which adds the traces "
            "of trees"}},
          [arguments](std::ostream& out) { return Play(*arguments, out); }};
}

}  // namespace darbi

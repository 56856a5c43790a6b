#include "app/play/play_command.h"

#include <iostream>

#include "app/folders.h"
#include "app/play/game_host.h"
#include "app/play/screenshot.h"
#include "app/window/game_window.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/script/vm.h"
#include "startup/lua/lua_manager.h"

namespace darbi {
namespace {

struct Arguments {
  bool headless = false;
  std::optional<int> seed;
  std::string package;
  std::string data;
  std::string server;
  std::string script;
  std::string screenshot;
  std::string at;
};

float ScreenshotTime(const Arguments& arguments) {
  const auto seconds = Text::ParseFloat(arguments.at);
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
    throw UsageError("--screenshot needs --at with a number of seconds");
  return *seconds;
}

GameHost::Options HostOptions(const Arguments& arguments) {
  if (!arguments.script.empty() && !Files::Exists(arguments.script)) {
    throw UsageError(fmt::format("there is no script {}", arguments.script));
  }
  if (!arguments.server.empty() && !arguments.server.starts_with("http://") &&
      !arguments.server.starts_with("https://")) {
    throw UsageError("--server needs an address like http://127.0.0.1:8080");
  }
  if (!arguments.screenshot.empty()) ScreenshotTime(arguments);
  if (arguments.screenshot.empty() && !arguments.at.empty()) throw UsageError("--at needs --screenshot");
  if (!arguments.headless && !GameWindow::HasDisplay())
    throw UsageError("there is no display; --headless runs without one");
  return {.packageFolder = PackageFolder(arguments.package),
          .dataFolder = DataFolder(arguments.data),
          .headless = arguments.headless,
          .seed = arguments.seed,
          .serverUrl = arguments.server.empty() ? std::nullopt : std::optional(arguments.server)};
}

void PrintTrouble(const LogLine& line) {
  if (!IsTrouble(line)) return;
  std::cerr << (line.type == LogType::Warning ? "warning: " : "error: ") << line.text << '\n';
  if (!line.trace.empty()) std::cerr << line.trace << '\n';
}

void RunScript(const std::string& path, std::ostream& out) {
  script::Vm& vm = *LuaManager::Instance().GetLuaState();
  vm.SetPrinter([&out](std::string_view line) { out << line << std::endl; });
  vm.Compile(Files::Read(path), "@" + path).Call();
}

int Play(const Arguments& arguments, std::ostream& out) {
  const GameHost::Options options = HostOptions(arguments);
  const LogListener trouble(PrintTrouble);
  GameHost host(options);
  std::optional<GameWindow> window;
  if (!arguments.headless) window.emplace(host.TheEngine());
  std::optional<Screenshot> screenshot;
  if (!arguments.screenshot.empty()) screenshot.emplace(arguments.screenshot, ScreenshotTime(arguments));

  if (window && arguments.script.empty()) {
    host.TheEngine().Run();
    return kExitSuccess;
  }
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
           {"--at", &arguments->at, "The screenshot's time, in unscaled seconds from the start"}},
          [arguments](std::ostream& out) { return Play(*arguments, out); }};
}

}  // namespace darbi

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/folders.h"
#include "app/play/frame_watchdog.h"
#include "app/server/local_server.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace darbi {

/// Whether a line is a warning or an error, other than those that the library writes on every healthy run.
bool IsTrouble(const LogLine& line);

/// A packed game running from its first scene, with all that a phone and the game's servers would give it.
class GameHost {
 public:
  struct Options {
    std::filesystem::path packageFolder;
    std::filesystem::path dataFolder;
    /// Runs on the virtual clock, and takes the service rules as accepted.
    bool headless = true;
    std::optional<int> seed;
    /// Takes the place of the local server.
    std::optional<std::string> serverUrl;
    /// Ends a frame that never ends, with a message that says where the run stood: see `FrameWatchdog`.
    bool watchFrames = false;
  };

  /// The first scene's name. Packages have to have it.
  static constexpr char kFirstScene[] = "Entry";

  /// Starts the server and the engine, and loads the first scene. Raises at once when another process has the data
  /// folder.
  explicit GameHost(const Options& options);

  void Frame() {
    _engine->Frame();
    if (_watchdog) _watchdog->FrameEnded();
  }
  /// What a watchdog says of where the run stood, should a frame not end.
  void SetWhere(std::string where) {
    if (_watchdog) _watchdog->SetWhere(std::move(where));
  }
  Engine& TheEngine() { return *_engine; }
  /// Null when another server was named.
  const LocalServer* Server() const { return _server.get(); }

  /// Runs frames until the lobby is up, or the fight of a chapter that the scripts go on with. Raises with the reason
  /// when the start-up stops or would need a tap.
  void RunToLobby();

 private:
  /// First and last: nothing is read or written in the folder without it.
  FolderLock _dataLock;
  std::unique_ptr<LocalServer> _server;
  /// After the server, which has to hear the engine's last requests.
  std::optional<Engine> _engine;
  std::unique_ptr<FrameWatchdog> _watchdog;
};

}  // namespace darbi

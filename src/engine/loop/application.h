#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/loop/time.h"

namespace darbi {

/// What the host decides before the engine starts.
struct EngineSettings {
  /// On the virtual clock every frame covers `virtualFrameSeconds`, and frames follow each other without a pause.
  bool virtualClock = true;
  float virtualFrameSeconds = 1.0f / 60;
  /// Where the clocks start, in the zone of UTC. Without it they start at the machine's time, in its zone.
  std::optional<ClockTime> clockStart;
  /// Fixes the random generator's seed, whatever the game seeds it with later.
  std::optional<int> seed;

  /// The application's own files, which it only reads.
  std::filesystem::path packageFolder;
  /// The persistent data folder.
  std::filesystem::path dataFolder;
  std::string appVersion = "1.0.0";

  /// Makes an HTTP request that is not routed to this machine fail at once, without a name being looked up.
  bool loopbackOnly = false;
  /// Cuts every HTTP time-out down to this much real time. It bounds how long a frame on the virtual clock can wait.
  float longestNetworkWaitSeconds = 60;
};

/// The places in a frame where the engine's services do their work, in the order they come.
enum class Stage {
  Input,
  Network,
  Messages,
  Loading,
  // Here the components get their starts, physics steps and frame calls; then timed calls fire and routines resume.
  Navigation,
  Animation,
  Tweens,
  // Here the components get their after-frame calls.
  Widgets,
  Audio,
  // Here the components get their before-render calls.
  Render,
  // Here routines that wait for the end of the frame resume, and destroyed objects go.
  FrameEnd,
};

/// The running application as the game and the engine's services see it.
namespace Application {

const EngineSettings& Settings();

/// Raised once a frame. An error costs only the subscriber that raised it.
Event<>& OnStage(Stage stage);

/// Raised after the components have been told, so that a service can store what they have just written.
Event<bool>& OnPause();
Event<>& OnQuit();

/// For the platform: the application goes to the background or comes back.
void NotifyPause(bool paused);
/// Whether a host goes on running frames while the application is in the background. Yes, unless the game says no.
bool RunInBackground();
void SetRunInBackground(bool run);

/// Ends the run after the present frame.
void Quit();
bool IsQuitRequested();

/// Frames a second on the real clock.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

}  // namespace Application
}  // namespace darbi

#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/engine.h"

namespace darbi::test {

/// A fresh folder that is removed with all in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

/// Runs each test in an engine of its own: virtual clock at 60 frames a second, seed 1, empty folders. The test fails
/// if the engine has reported a failure that it did not take with `TakeFailures`.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// Shuts the engine down and starts another with `settings` and the same folders, as a new launch would.
  void Restart();

  void RunFrames(int count = 1);
  /// Runs as many frames as cover that much unscaled time.
  void RunSeconds(float seconds);
  /// Runs frames until the condition holds; answers false when it still does not after that much unscaled time.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

  /// The lines logged so far, of one type or of all.
  std::vector<std::string> Logged(std::optional<LogType> type = std::nullopt) const;
  /// The messages of the exceptions logged since the last call; those failures no longer count against the test.
  std::vector<std::string> TakeFailures();

  /// Offers a scene under that name.
  void AddScene(std::string name, std::string json);

 private:
  mutable std::mutex _logMutex;
  std::vector<std::pair<LogType, std::string>> _log;
  std::vector<std::string> _exceptions;
  LogListener _listener;
  Tracked _sceneOwner;

 protected:
  TempFolder folder;
  EngineSettings settings;
  std::optional<Engine> engine;
};

/// Matches a callable that raises an `Error` whose message has that text in it.
inline auto RaisesError(const std::string& text) { return ::testing::ThrowsMessage<Error>(::testing::HasSubstr(text)); }

}  // namespace darbi::test

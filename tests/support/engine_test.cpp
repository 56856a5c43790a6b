/*
 * Builds an engine for each test from a fixed clock, a fixed seed and two temporary folders, and
 * steps it frame by frame. The log listener copies lines into lists behind a mutex, and `Logged`
 * and `TakeFailures` read them from there. The destructor and `Restart` both take the engine down
 * before they check the failure count, so a failure during shutdown counts too.
 */
#include "tests/support/engine_test.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/scenes.h"

namespace darbi::test {

TempFolder::TempFolder() {
  std::string name = std::filesystem::temp_directory_path() / "darbi-test-XXXXXX";
  // `mkdtemp` replaces the X's in place, so `name` holds the real path only after this call.
  if (!mkdtemp(name.data())) Fail("cannot create {}", name);
  _path = name;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

EngineTest::EngineTest()
    : _listener([this](const LogLine& line) {
        const std::lock_guard lock(_logMutex);
        _log.emplace_back(line.type, line.text);
        if (line.type == LogType::Exception) _exceptions.emplace_back(line.text);
      }) {
  using namespace std::chrono_literals;
  settings.clockStart = std::chrono::sys_days(2024y / 5 / 17) + 12h;
  settings.seed = 1;
  settings.loopbackOnly = true;
  settings.packageFolder = folder / "package";
  settings.dataFolder = folder / "data";
  std::filesystem::create_directory(settings.packageFolder);
  std::filesystem::create_directory(settings.dataFolder);
  // Comes last, since the engine starts from the finished settings and from folders that exist.
  engine.emplace(settings);
}

EngineTest::~EngineTest() {
  engine.reset();
  EXPECT_EQ(FailureCount(), 0) << ::testing::PrintToString(_exceptions);
}

void EngineTest::Restart() {
  engine.reset();
  EXPECT_EQ(FailureCount(), 0) << ::testing::PrintToString(_exceptions);
  engine.emplace(settings);
}

void EngineTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) engine->Frame();
}

void EngineTest::RunSeconds(float seconds) {
  // The small subtraction keeps rounding errors from adding a frame: 30.0001 frames stay 30
  // instead of becoming 31.
  RunFrames(static_cast<int>(std::ceil(seconds / settings.virtualFrameSeconds - 1e-3f)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
  const float end = Time::UnscaledNow() + seconds;
  // The condition is tested before the time, so the last frame's effect is still seen.
  while (!condition()) {
    if (Time::UnscaledNow() >= end) return false;
    engine->Frame();
  }
  return true;
}

std::vector<std::string> EngineTest::Logged(std::optional<LogType> type) const {
  const std::lock_guard lock(_logMutex);
  std::vector<std::string> lines;
  for (const auto& [lineType, text] : _log) {
    if (!type || lineType == *type) lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> EngineTest::TakeFailures() {
  const std::lock_guard lock(_logMutex);
  ResetFailureCount();
  return std::exchange(_exceptions, {});
}

void EngineTest::AddScene(std::string name, std::string json) {
  Scenes::AddSource(_sceneOwner, [name = std::move(name), json = std::move(json)](std::string_view wanted) {
    return wanted == name ? std::optional(json) : std::nullopt;
  });
}

}  // namespace darbi::test

/*
 * Passes lines at or above a threshold to the engine's log and counts the exceptions heard there.
 * The threshold, count and listener share one global `State`. `Init` installs the listener that
 * feeds the count and `UnInit` removes it, while `HandleLog` and `LogException` add to the same
 * count directly.
 */
#include "services/log/log_x_manager.h"

#include <atomic>
#include <optional>

#include "engine/base/global.h"

namespace darbi::LogXManager {
namespace {

constexpr std::string_view kTag = "[DARBI] ";
constexpr int kTooManyExceptions = 200;

struct State {
  void CountException() {
    // The increment comes first, so the 200th exception is the first to be reported. Each later
    // one is reported too, until `UnInit` sets the count back to 0.
    if (++logCount >= kTooManyExceptions) Log::Error("Too many Exception,ignore send");
  }
  void Hear(LogType type) {
    if (type == LogType::Exception) CountException();
  }

  int level = 0;
  bool wasInitialised = false;
  /// Atomic because a worker's exception is heard on the worker's thread.
  std::atomic<int64_t> logCount = 0;
  std::optional<LogListener> listener;
};

}  // namespace

int LogLevel() { return Global<State>().level; }

void SetLogLevel(int level) { Global<State>().level = level; }

void Log(int logLevel, std::string_view logData) {
  if (logLevel >= LogLevel()) Log::Info("{}{}", kTag, logData);
}

void Log(int logLevel, std::span<const std::string> parts) {
  if (logLevel >= LogLevel() && Global<State>().wasInitialised) Log::Info("{}{}", kTag, fmt::join(parts, ""));
}

void Init() {
  State& state = Global<State>();
  state.wasInitialised = true;
  state.listener.emplace([&state](const LogLine& line) { state.Hear(line.type); });
}

void UnInit() {
  State* state = GlobalIfMade<State>();
  if (!state) return;
  state->listener.reset();
  state->logCount = 0;
}

void HandleLog(std::string_view, std::string_view, LogType type) { Global<State>().Hear(type); }

void LogException(std::string_view, std::string_view, std::string_view) { Global<State>().CountException(); }

}  // namespace darbi::LogXManager

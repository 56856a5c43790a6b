#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace darbi {

/// Plain numbers, because the start-up configuration and the scripts may set any threshold.
namespace LogLevel {
inline constexpr int LogLevelDebug = 0;
inline constexpr int LogLevelInfo = 1;
inline constexpr int LogLevelWarning = 2;
inline constexpr int LogLevelException = 3;
inline constexpr int LogLevelFatal = 4;
}  // namespace LogLevel

/// The levelled log: a filter in front of the engine's log that tags every line. The level only decides whether a
/// line is written; all of them are information lines. Main thread only.
namespace LogXManager {

/// The threshold: a line is written when its level is at or above it. 0 until set.
int LogLevel();
void SetLogLevel(int level);

void Log(int logLevel, std::string_view logData);

/// A line of many parts, joined without separators. Before `Init` it is not written at any level.
void Log(int logLevel, std::span<const std::string> parts);
inline void Log(int logLevel, std::initializer_list<std::string> parts) {
  Log(logLevel, std::span(parts.begin(), parts.size()));
}

/// Allows lines of many parts, and starts counting the exceptions in the engine's log.
void Init();
/// Stops counting, and forgets the count.
void UnInit();

void HandleLog(std::string_view logString, std::string_view stackTrace, LogType type);
/// Counts one exception, and complains once there are too many. Nothing is sent anywhere.
void LogException(std::string_view name, std::string_view reason, std::string_view stack);

}  // namespace LogXManager
}  // namespace darbi

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace darbi {

/// A reading of the wall clock, counted from the start of 1970.
using ClockTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The state behind `Time`, which only the frame loop advances.
struct FrameClock {
  /// Starts a frame that covers that much unscaled time.
  void Advance(float seconds);
  /// Answers whether another physics step is due in this frame, and counts it as taken.
  bool TakePhysicsStep();
  double RealNow() const;

  bool isVirtual = true;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  int64_t frame = 0;
  int64_t physicsSteps = 0;
  float scale = 1;
  float delta = 0;
  float smoothDelta = 0;
  float unscaledDelta = 0;
  double now = 0;
  double unscaledNow = 0;

  /// The clocks' reading at real time 0; none while they follow the machine's.
  std::optional<ClockTime> clockOrigin;
  std::chrono::minutes zoneOffset{};
};

}  // namespace darbi

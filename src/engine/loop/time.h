#pragma once

#include <chrono>
#include <cstdint>

#include "engine/base/global.h"
#include "engine/loop/frame_clock.h"

namespace darbi {

struct CalendarTime {
  int year, month, day, hour, minute, second, millisecond;
};

CalendarTime ToCalendar(ClockTime time);

namespace detail {
/// Makes the clock on its first use. Out of line, so that the readings that a frame makes again and again inline to
/// a load or two.
FrameClock& MakeFrameClock();
inline const FrameClock& ReadFrameClock() {
  if (const FrameClock* clock = GlobalIfMade<FrameClock>()) [[likely]] {
    return *clock;
  }
  return MakeFrameClock();
}
}  // namespace detail

/// All of the game's time, in seconds. Only the real time and the clocks move within a frame. Main thread only.
namespace Time {

/// The game time from one physics step to the next.
inline constexpr float kPhysicsStep = 0.02f;

/// Game time: it runs at the time scale.
inline float Now() { return static_cast<float>(detail::ReadFrameClock().now); }
/// The same before it is rounded to a float, for deadlines that must stay exact for hours.
double PreciseNow();
/// The game time that this frame covers, also when read during a physics step.
inline float Delta() { return detail::ReadFrameClock().delta; }
/// `Delta` evened out over the last few frames.
float SmoothDelta();

float UnscaledNow();
float UnscaledDelta();

/// Since the engine started. On the virtual clock it advances with the frames alone.
float RealNow();
double PreciseRealNow();

/// How many frames have begun.
int64_t FrameCount();

float Scale();
/// Takes effect from the next frame. At 0 frames go on, while physics steps and game time stand still. Raises for a
/// scale that is not between 0 and 100.
void SetScale(float scale);

ClockTime UtcClock();
/// What the device's clock shows: UTC plus the zone's offset.
ClockTime LocalClock();
/// From now on the clocks run on from this moment, in this zone.
void SetClock(ClockTime utc, std::chrono::minutes zoneOffset = {});

}  // namespace Time
}  // namespace darbi

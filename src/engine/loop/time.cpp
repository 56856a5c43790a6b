/*
 * Moves the one global clock on by a frame and answers what time it is. `Advance` writes the
 * frame's times, physics steps are then counted against the game time, and the `Time` functions
 * read the results, so game time stands still between two calls of `Advance`. The UTC and local
 * clocks are worked out on demand, from the system or from a set origin plus the real time.
 */
#include "engine/loop/time.h"

#include <algorithm>
#include <ctime>

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/loop/frame_clock.h"

namespace darbi {
namespace {

using std::chrono::milliseconds;

/// After a stall the game slows down rather than leaps.
constexpr float kLongestFrame = 1.0f / 3;
constexpr float kSmoothing = 0.2f;
constexpr float kHighestScale = 100;

FrameClock& TheClock() { return Global<FrameClock>(); }

milliseconds RealMilliseconds() {
  return std::chrono::round<milliseconds>(std::chrono::duration<double>(TheClock().RealNow()));
}

std::chrono::seconds MachineZoneOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

void FrameClock::Advance(float seconds) {
  ++frame;
  unscaledDelta = seconds;
  unscaledNow += seconds;
  // The cap applies before the scale: a stall of 2 s at scale 0.5 gives a delta of about 0.167 s.
  // A virtual clock takes the full 2 s and gives 1 s.
  delta = (isVirtual ? seconds : std::min(seconds, kLongestFrame)) * scale;
  now += delta;
  // Zero is passed straight through, so a pause shows at once and the first frame after it doesn't
  // climb up from 0. Otherwise a fifth of the gap is closed: from 0.02 towards 0.03 gives 0.022.
  smoothDelta = delta == 0 || smoothDelta == 0 ? delta : smoothDelta + (delta - smoothDelta) * kSmoothing;
}

bool FrameClock::TakePhysicsStep() {
  // The due time is multiplied out from the count, so rounding errors don't add up over many
  // steps. When `now` is 0.05, the steps at 0.02 and 0.04 are due and the one at 0.06 is not.
  const bool isDue = static_cast<double>(physicsSteps + 1) * Time::kPhysicsStep <= now;
  physicsSteps += isDue;
  return isDue;
}

double FrameClock::RealNow() const {
  return isVirtual ? unscaledNow : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FrameClock& detail::MakeFrameClock() { return TheClock(); }

CalendarTime ToCalendar(ClockTime time) {
  // `floor` goes to the earlier midnight even before the epoch, so the time of day left over is
  // never negative.
  const auto midnight = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(midnight);
  const std::chrono::hh_mm_ss clock(time - midnight);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = static_cast<int>(clock.hours().count()),
          .minute = static_cast<int>(clock.minutes().count()),
          .second = static_cast<int>(clock.seconds().count()),
          .millisecond = static_cast<int>(clock.subseconds().count())};
}

double Time::PreciseNow() { return TheClock().now; }
float Time::SmoothDelta() { return TheClock().smoothDelta; }
float Time::UnscaledNow() { return static_cast<float>(TheClock().unscaledNow); }
float Time::UnscaledDelta() { return TheClock().unscaledDelta; }
float Time::RealNow() { return static_cast<float>(TheClock().RealNow()); }
double Time::PreciseRealNow() { return TheClock().RealNow(); }
int64_t Time::FrameCount() { return TheClock().frame; }
float Time::Scale() { return TheClock().scale; }

void Time::SetScale(float scale) {
  // Written as a negated condition so that NaN, which fails both comparisons, raises as well.
  if (!(scale >= 0 && scale <= kHighestScale)) Fail("the time scale {} is not between 0 and {}", scale, kHighestScale);
  TheClock().scale = scale;
}

ClockTime Time::UtcClock() {
  const auto& origin = TheClock().clockOrigin;
  return origin ? *origin + RealMilliseconds() : std::chrono::floor<milliseconds>(std::chrono::system_clock::now());
}

ClockTime Time::LocalClock() {
  return UtcClock() + (TheClock().clockOrigin ? TheClock().zoneOffset : MachineZoneOffset());
}

void Time::SetClock(ClockTime utc, std::chrono::minutes zoneOffset) {
  // Taking off the real time that has passed makes `UtcClock` answer `utc` at this moment and run
  // on from there.
  TheClock().clockOrigin = utc - RealMilliseconds();
  TheClock().zoneOffset = zoneOffset;
}

}  // namespace darbi

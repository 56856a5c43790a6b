#include "engine/base/log_repeats.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

namespace darbi {
namespace {

constexpr double kFirstInterval = 1;
constexpr double kLongestInterval = 60;
/// So many lines are remembered; a new one takes the place of the one heard longest ago.
constexpr size_t kMostRemembered = 64;
/// Longer lines are always written: a flood is of short ones, and these would cost memory to remember.
constexpr size_t kLongestRemembered = 4096;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RepeatedLines::RepeatedLines(LogListener::Callback out) : RepeatedLines(std::move(out), SteadySeconds) {}

RepeatedLines::RepeatedLines(LogListener::Callback out, Clock now) : _out(std::move(out)), _now(std::move(now)) {}

RepeatedLines::~RepeatedLines() {
  const std::lock_guard lock(_mutex);
  for (Seen& seen : _seen) WriteCount(seen);
}

void RepeatedLines::Hear(const LogLine& line) {
  const std::lock_guard lock(_mutex);
  const double now = _now();
  WriteDue(now);
  const auto same = std::ranges::find_if(_seen, [&](const Seen& seen) {
    return seen.type == line.type && seen.text == line.text && seen.trace == line.trace;
  });
  if (same != _seen.end()) {
    ++same->count;
    same->lastSeen = now;
    return;
  }
  _out(line);
  if (line.text.size() + line.trace.size() > kLongestRemembered) return;
  if (_seen.size() == kMostRemembered) {
    const auto oldest = std::ranges::min_element(_seen, {}, &Seen::lastSeen);
    WriteCount(*oldest);
    _seen.erase(oldest);
  }
  _seen.push_back(
      {line.type, std::string(line.text), std::string(line.trace), 0, kFirstInterval, now + kFirstInterval, now});
}

void RepeatedLines::WriteDue(double now) {
  for (auto seen = _seen.begin(); seen != _seen.end();) {
    if (seen->due > now) {
      ++seen;
    } else if (seen->count == 0) {
      // Quiet for a whole interval: the next time it comes, it is written again.
      seen = _seen.erase(seen);
    } else {
      WriteCount(*seen);
      seen->interval = std::min(seen->interval * 2, kLongestInterval);
      seen->due = now + seen->interval;
      ++seen;
    }
  }
}

void RepeatedLines::WriteCount(Seen& seen) {
  if (seen.count == 0) return;
  const std::string text =
      fmt::format("{} (repeated {} {})", seen.text, seen.count, seen.count == 1 ? "time" : "times");
  seen.count = 0;
  _out({seen.type, text, {}});
}

}  // namespace darbi

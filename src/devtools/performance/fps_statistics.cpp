/*
 * Turns the per-frame `Update` calls into a rate for each window and, between `FightStart` and
 * `FightEnd`, into an average, drops, stutters and a variance. The rate window runs all the time,
 * while the other counters move only during a fight. `FightEnd` settles the final average and
 * variance, and the text functions only format what has been gathered.
 */
#include "devtools/performance/fps_statistics.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/loop/time.h"

namespace darbi {
namespace {

constexpr float kWindowSeconds = 1;
/// A window with more than this many frames a second fewer than the one before is a drop.
constexpr float kDropFps = 8;
constexpr float kJankSeconds = 0.084f;
constexpr float kBigJankSeconds = 0.125f;

float MeanOf(const auto& values) {
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

}  // namespace

FpsStatistics& FpsStatistics::Instance() { return Global<FpsStatistics>(); }

void FpsStatistics::FightStart() {
  _totalFrame = _timedFrame = 0;
  _fpsStatisticsStart = _mapStartTime = _lastFrameTime = -1;
  _lastFrameTimes.fill(-1);
  _fps.clear();
  LowFps = kNoLowFps;
  _dropFpsCount = _smallJanksCount = _janksCount = _bigJanksCount = 0;
  _mapStarted = true;
}

void FpsStatistics::FightEnd() {
  if (std::exchange(_mapStarted, false)) Statistics();
}

void FpsStatistics::Update() {
  const bool hasNewRate = CalcFps();
  if (!_mapStarted) return;

  const float now = Time::UnscaledNow();
  ++_totalFrame;
  if (hasNewRate) {
    // Only a fall of more than 8 counts: from 60, a rate of 51 is a drop and 52 is not. The first
    // window of a fight has nothing to compare with.
    if (!_fps.empty() && _curFps < _fps.back() - kDropFps) ++_dropFpsCount;
    _fps.push_back(_curFps);
  }
  if (_mapStartTime <= 0) {
    _mapStartTime = now;
    return;
  }
  _avgFps = static_cast<float>(_totalFrame) / (now - _mapStartTime);
  if (_lastFrameTime > 0) JudgeFrameTime(now - _lastFrameTime);
  _lastFrameTime = now;
}

// The real length of the window divides the count, since a window closes on the first frame past
// one second: 60 frames in 1.02 seconds give 58.8.
bool FpsStatistics::CalcFps() {
  const float now = Time::UnscaledNow();
  ++_timedFrame;
  if (_fpsStatisticsStart <= 0) _fpsStatisticsStart = now;
  const float elapsed = now - _fpsStatisticsStart;
  if (elapsed <= kWindowSeconds) return false;

  _curFps = static_cast<float>(std::exchange(_timedFrame, 0)) / elapsed;
  _fpsStatisticsStart = now;
  return true;
}

// Gives -1 until all slots hold a real frame time, so the first frames of a fight are never
// judged.
float FpsStatistics::JankArgFTime() const {
  return std::ranges::all_of(_lastFrameTimes, [](float each) { return each > 0; }) ? MeanOf(_lastFrameTimes) : -1;
}

void FpsStatistics::JudgeFrameTime(float seconds) {
  const float usual = JankArgFTime();
  // With a usual frame of 0.03 seconds, one of 0.1 raises the first two counters, but one of 0.05
  // raises none.
  if (usual > 0 && seconds > usual * 2) {
    ++_smallJanksCount;
    if (seconds > kJankSeconds) ++_janksCount;
    if (seconds > kBigJankSeconds) ++_bigJanksCount;
  }
  // Stored after the judgement, so that a frame is not part of its own yardstick. The remainder
  // makes the array a ring in which the newest time replaces the oldest.
  _lastFrameTimes[static_cast<size_t>(_totalFrame % JankFrameCount)] = seconds;
}

// A fight shorter than a second has no rates, and so a variance that is not a number.
void FpsStatistics::Statistics() {
  _avgFps = static_cast<float>(_totalFrame) / (Time::UnscaledNow() - _mapStartTime);
  const float mean = MeanOf(_fps);
  float sum = 0;
  for (const float rate : _fps) sum += (mean - rate) * (mean - rate);
  _varFps = sum / static_cast<float>(_fps.size());
}

std::string FpsStatistics::DisplayValueNew() {
  LowFps = std::min(LowFps, _curFps);
  return Describe(" _lowFps:" + Text::From(LowFps));
}

std::string FpsStatistics::Describe(std::string_view afterAverage) const {
  std::string text = fmt::format("{} DropCount:{} Jank:{},{},{} AvgFps:{}{}", Text::Fixed(_curFps, 2), _dropFpsCount,
                                 _smallJanksCount, _janksCount, _bigJanksCount, Text::Fixed(_avgFps, 2), afterAverage);
  if (!_mapStarted) text += " VarFps:" + Text::Fixed(_varFps, 2);
  return text;
}

}  // namespace darbi

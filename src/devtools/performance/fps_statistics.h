#pragma once

#include <array>
#include <string>
#include <vector>

namespace darbi {

/// Measures the frame rate once a second and, while a fight is being measured, its drops and stutters. All times are
/// unscaled seconds. A view calls `Update` in every frame; without one nothing is measured.
class FpsStatistics {
 public:
  /// A frame is a stutter when it takes more than twice the mean of this many before it.
  static constexpr int JankFrameCount = 3;

  static FpsStatistics& Instance();

  /// The lowest rate that the detailed text has seen.
  float LowFps = kNoLowFps;

  void Update();
  void FightStart();
  /// Does nothing unless a fight is being measured.
  void FightEnd();

  /// Of the last whole second.
  float CurFps() const { return _curFps; }
  int DropFpsCount() const { return _dropFpsCount; }
  /// A stutter counts in the lower grades too.
  int SmallJankCount() const { return _smallJanksCount; }
  int JankCount() const { return _janksCount; }
  int BigJankCount() const { return _bigJanksCount; }

  std::string DisplayValue() const { return Describe({}); }
  /// The detailed text, which also keeps `LowFps` up to date.
  std::string DisplayValueNew();

 private:
  static constexpr float kNoLowFps = 1000;

  bool CalcFps();
  float JankArgFTime() const;
  void JudgeFrameTime(float seconds);
  void Statistics();
  std::string Describe(std::string_view afterAverage) const;

  // A time that is not positive has not been taken yet.

  float _curFps = 0;
  float _fpsStatisticsStart = -1;
  int _timedFrame = 0;

  bool _mapStarted = false;
  float _mapStartTime = 0;
  int _totalFrame = 0;
  std::vector<float> _fps;
  float _avgFps = 0;
  float _varFps = 0;
  int _dropFpsCount = 0;

  int _smallJanksCount = 0;
  int _janksCount = 0;
  int _bigJanksCount = 0;
  std::array<float, JankFrameCount> _lastFrameTimes{};
  float _lastFrameTime = 0;
};

}  // namespace darbi

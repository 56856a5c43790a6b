#pragma once

#include <memory>

#include "engine/loop/waits.h"

namespace darbi {

/// A wait that counts itself down. The game's own runners honour it; to the engine's runner it is one frame.
class IWait : public Wait {
 public:
  /// Called once a frame; true means that the routine goes on at once.
  virtual bool Tick() = 0;

 private:
  bool IsOver() final { return true; }
};

class QVWaitForFrames final : public IWait {
 public:
  explicit QVWaitForFrames(int frames) : _frames(frames) {}
  bool Tick() override { return _frames <= 1 || --_frames <= 0; }

 private:
  int _frames;
};

/// Counts game time down in single precision. `co_await QVWaitForSeconds(s)` keeps the wait inside the routine and
/// allocates nothing; the pool is for a wait that has to live elsewhere.
class QVWaitForSeconds final : public IWait {
 public:
  explicit QVWaitForSeconds(float seconds = 1) : _seconds(seconds) {}
  bool Tick() override { return (_seconds -= Time::Delta()) <= 0; }

  static std::unique_ptr<QVWaitForSeconds> CreateQVWaitForSeconds(float seconds);
  static void Destroy(std::unique_ptr<QVWaitForSeconds> wait);

 private:
  float _seconds;
};

}  // namespace darbi

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace darbi {

/// Ends a run in which one frame never ends, as a script caught in a loop makes it. It watches on a thread of its own,
/// in real time, and only ever acts on a run that is stuck already.
///
/// After `kInterruptSeconds` of one frame it interrupts the script that runs, whose error then says where it was and
/// lets the frame end. After `kGiveUpSeconds` it writes where the run stood to the standard error and ends the
/// process with exit code 1.
class FrameWatchdog {
 public:
  static constexpr int kInterruptSeconds = 10;
  static constexpr int kGiveUpSeconds = 30;

  FrameWatchdog();
  ~FrameWatchdog();
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  /// Called at the end of each frame.
  void FrameEnded();
  /// What the message says should the process have to end.
  void SetWhere(std::string where);

 private:
  using Clock = std::chrono::steady_clock;

  void Watch();

  std::mutex _mutex;
  std::condition_variable _wake;
  bool _isDone = false;
  uint64_t _frames = 0;
  Clock::time_point _lastFrameEnd;
  std::string _where = "at the start";
  std::thread _thread;
};

}  // namespace darbi

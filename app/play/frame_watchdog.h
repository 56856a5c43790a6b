#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace darbi {

/// Ends a run that is stuck inside one frame, as a script caught in a loop makes it. It watches on a thread of its
/// own, in real time, and only ever acts on a run that is stuck already.
///
/// A script call that has run for `kScriptSeconds` is interrupted: its error says where it was, and the frame goes on.
/// A frame that has not ended `kGiveUpSeconds` after the longest that a frame may wait for the network makes it write
/// where the run stood to the standard error and end the process with exit code 1.
class FrameWatchdog {
 public:
  static constexpr int kScriptSeconds = 10;
  static constexpr int kGiveUpSeconds = 30;

  /// Needs the engine's settings.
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

  const Clock::duration _giveUpAfter;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _isDone = false;
  Clock::time_point _lastFrameEnd;
  std::string _where = "at the start";
  std::thread _thread;
};

}  // namespace darbi

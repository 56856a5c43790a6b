#include "app/play/frame_watchdog.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/script/vm.h"

namespace darbi {

FrameWatchdog::FrameWatchdog() : _lastFrameEnd(Clock::now()), _thread([this] { Watch(); }) {}

FrameWatchdog::~FrameWatchdog() {
  {
    const std::scoped_lock lock(_mutex);
    _isDone = true;
  }
  _wake.notify_one();
  _thread.join();
}

void FrameWatchdog::FrameEnded() {
  const std::scoped_lock lock(_mutex);
  ++_frames;
  _lastFrameEnd = Clock::now();
}

void FrameWatchdog::SetWhere(std::string where) {
  const std::scoped_lock lock(_mutex);
  _where = std::move(where);
}

void FrameWatchdog::Watch() {
  std::unique_lock lock(_mutex);
  bool hasInterrupted = false;
  while (!_isDone) {
    const uint64_t frames = _frames;
    const Clock::duration stuck = Clock::now() - _lastFrameEnd;
    if (stuck >= std::chrono::seconds(kGiveUpSeconds)) {
      // The main thread is stuck and holds whatever it holds: nothing may be torn down.
      std::fputs(fmt::format("darbi: a frame has not ended for {} seconds, {}\n", kGiveUpSeconds, _where).c_str(),
                 stderr);
      std::fflush(stderr);
      std::_Exit(1);
    }
    if (!hasInterrupted && stuck >= std::chrono::seconds(kInterruptSeconds)) {
      script::Interrupt();
      hasInterrupted = true;
    }
    const Clock::time_point next =
        _lastFrameEnd + std::chrono::seconds(hasInterrupted ? kGiveUpSeconds : kInterruptSeconds);
    _wake.wait_until(lock, next, [&] { return _isDone || _frames != frames; });
    if (_frames != frames) hasInterrupted = false;
  }
}

}  // namespace darbi

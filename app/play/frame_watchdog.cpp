#include "app/play/frame_watchdog.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/loop/application.h"
#include "engine/script/vm.h"

namespace darbi {
namespace {

constexpr std::chrono::seconds kLookEvery{1};

}  // namespace

FrameWatchdog::FrameWatchdog()
    : _giveUpAfter(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<float>(Application::Settings().longestNetworkWaitSeconds) +
          std::chrono::seconds(kGiveUpSeconds))),
      _lastFrameEnd(Clock::now()),
      _thread([this] { Watch(); }) {}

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
  _lastFrameEnd = Clock::now();
}

void FrameWatchdog::SetWhere(std::string where) {
  const std::scoped_lock lock(_mutex);
  _where = std::move(where);
}

void FrameWatchdog::Watch() {
  std::unique_lock lock(_mutex);
  while (!_wake.wait_for(lock, kLookEvery, [&] { return _isDone; })) {
    // Again each second, should the script catch the error and go on.
    if (script::RunningSeconds() > kScriptSeconds) script::Interrupt();
    if (Clock::now() - _lastFrameEnd < _giveUpAfter) continue;
    // The main thread is stuck and holds whatever it holds: nothing may be torn down.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - _lastFrameEnd).count();
    std::fputs(fmt::format("darbi: a frame has not ended for {} seconds, {}\n", seconds, _where).c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
}

}  // namespace darbi

/*
 * Keeps start-up steps in one global queue and runs them from a coroutine, which gives up the
 * frame once a slice has taken more than 0.05 seconds.
 */
#include "startup/assets/init_loader.h"

#include <deque>

#include "engine/base/global.h"

namespace darbi {
namespace {

constexpr float kSliceSeconds = 0.05f;

struct LoadQueue {
  std::deque<std::function<void()>> steps;
};

auto& Steps() { return Global<LoadQueue>().steps; }

}  // namespace

void InitLoader::Init() { Steps().clear(); }

void InitLoader::AddAction(std::function<void()> step) { Steps().push_back(std::move(step)); }

Routine InitLoader::DoLoad(std::function<void(float)> progress) {
  const auto total = static_cast<float>(Steps().size());
  float done = 0;
  float sliceStart = Time::RealNow();
  while (!Steps().empty()) {
    // The step is moved out of the queue before it runs, so it may safely change the queue itself.
    const std::function<void()> step = std::move(Steps().front());
    Steps().pop_front();
    step();
    ++done;
    if (Time::RealNow() - sliceStart > kSliceSeconds) {
      progress(done / total * 100);
      co_await NextFrame();
      sliceStart = Time::RealNow();
    }
  }
  progress(100);
}

}  // namespace darbi

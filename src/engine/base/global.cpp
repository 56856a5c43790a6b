#include "engine/base/global.h"

#include <vector>

namespace darbi {
namespace {

/// Never freed, so that what a process leaves behind when it exits is still reachable.
std::vector<void (*)()>& TearDowns() {
  static auto& tearDowns = *new std::vector<void (*)()>;
  return tearDowns;
}

}  // namespace

void detail::AtShutdown(void (*tearDown)()) { TearDowns().push_back(tearDown); }

void TearDownGlobals() {
  while (!TearDowns().empty()) {
    const auto tearDown = TearDowns().back();
    TearDowns().pop_back();
    tearDown();
  }
}

}  // namespace darbi

/*
 * Hands out waits from a stack of idle ones kept in one Global, and takes ownership back through
 * Destroy. A reused wait differs from a new one only in its origin: its remaining seconds are
 * overwritten.
 */
#include "foundation/runtime/tick_waits.h"

#include <vector>

#include "engine/base/global.h"

namespace darbi {
namespace {
using IdleWaits = std::vector<std::unique_ptr<QVWaitForSeconds>>;
}  // namespace

std::unique_ptr<QVWaitForSeconds> QVWaitForSeconds::CreateQVWaitForSeconds(float seconds) {
  IdleWaits& stack = Global<IdleWaits>();
  if (stack.empty()) return std::make_unique<QVWaitForSeconds>(seconds);
  std::unique_ptr<QVWaitForSeconds> wait = std::move(stack.back());
  stack.pop_back();
  wait->_seconds = seconds;
  return wait;
}

void QVWaitForSeconds::Destroy(std::unique_ptr<QVWaitForSeconds> wait) {
  if (wait) Global<IdleWaits>().push_back(std::move(wait));
}

}  // namespace darbi

#pragma once

#include <utility>

#include "engine/base/error.h"

namespace darbi {

/// Runs a callback when the scope is left in any way, which for a routine includes being stopped.
template <class Callback>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Callback callback) : _callback(std::move(callback)) {}
  ~ScopeExit() { Guarded(_callback); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Callback _callback;
};

}  // namespace darbi

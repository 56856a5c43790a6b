#pragma once

#include "engine/base/event.h"

namespace darbi {

/// Work that the engine finishes in a later frame, such as loading a scene. It is shared by `shared_ptr`, and a
/// routine can `co_await` that. Operations with a result derive from it.
class Operation {
 public:
  virtual ~Operation() = default;

  bool IsDone() const { return _isDone; }
  /// From 0 to 1.
  float Progress() const { return _progress; }

  /// For whoever does the work. Finishing again does nothing.
  void SetProgress(float progress) { _progress = progress; }
  void Finish() {
    if (std::exchange(_isDone, true)) return;
    _progress = 1;
    std::exchange(OnDone, {}).RaiseGuarded();
  }

  Event<> OnDone;

 private:
  bool _isDone = false;
  float _progress = 0;
};

}  // namespace darbi

#pragma once

#include "engine/loop/time.h"

namespace darbi {

/// What a routine can `co_await`. The engine's runner asks it once a frame, starting with the frame after the
/// routine stopped at it. A runner that steps routines by hand may treat a wait as it likes.
class Wait {
 public:
  virtual ~Wait() = default;
  virtual bool IsOver() = 0;
  /// Whether the runner steps the routine after the frame has been drawn, not at its start.
  virtual bool IsEndOfFrame() const { return false; }
};

/// Until the next frame, also at time scale 0.
class NextFrame final : public Wait {
 public:
  bool IsOver() override { return true; }
};

/// Until this frame has been drawn.
class EndOfFrame final : public Wait {
 public:
  bool IsOver() override { return true; }
  bool IsEndOfFrame() const override { return true; }
};

/// For that much game time.
class WaitSeconds final : public Wait {
 public:
  explicit WaitSeconds(float seconds) : _end(Time::PreciseNow() + seconds) {}
  bool IsOver() override { return !(Time::PreciseNow() < _end); }

 private:
  double _end;
};

/// For that much real time, whatever the time scale.
class WaitRealSeconds final : public Wait {
 public:
  explicit WaitRealSeconds(float seconds) : _end(Time::PreciseRealNow() + seconds) {}
  bool IsOver() override { return !(Time::PreciseRealNow() < _end); }

 private:
  double _end;
};

}  // namespace darbi

#pragma once

#include "engine/loop/time.h"

namespace darbi {

/// A position that moves on with game time. It is worked out when asked for, so whatever plays costs nothing per frame.
class PlayHead {
 public:
  double Position() const { return _position + (Time::PreciseNow() - _since) * _rate; }

  void MoveTo(double position) {
    _position = position;
    _since = Time::PreciseNow();
  }

  /// Units per second from now on; it starts at 0.
  void SetRate(double rate) {
    MoveTo(Position());
    _rate = rate;
  }

 private:
  double _position = 0;
  double _since = 0;
  double _rate = 0;
};

}  // namespace darbi

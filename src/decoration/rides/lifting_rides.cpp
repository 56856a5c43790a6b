// The rides that lift or tilt their turning parts, and lower them again.

#include "decoration/rides/ride.h"
#include "engine/scene/component_classes.h"

namespace darbi {
namespace {

/// Waits, rises, waits and sinks, for ever. The value is not clamped, so it may pass a bound by one frame's step.
class LiftCycle {
 public:
  // The start is kept apart from the bottom, since a ride may begin below the level it later sinks
  // to.
  struct Tuning {
    float start;
    float bottom;
    float top;
    float unitsPerSecond;
    float waitSeconds;
  };

  explicit LiftCycle(Tuning tuning) : _tuning(tuning), _value(tuning.start) {}

  // Does one mode's work per call, so a change of mode takes effect on the next call. With 3.45 to
  // 37.6 at 2 units a second and waits of 5 seconds, a rise takes about 17 seconds and a full
  // round about 44.
  float Advance(float dt) {
    switch (_mode) {
      case Mode::WaitingBelow:
        Wait(dt, Mode::Rising);
        break;
      case Mode::WaitingAbove:
        Wait(dt, Mode::Sinking);
        break;
      case Mode::Rising:
        _value += _tuning.unitsPerSecond * dt;
        // The next way down starts from the overshot value, but it ends at its own bound, so
        // overshoots do not add up.
        if (_value >= _tuning.top) _mode = Mode::WaitingAbove;
        break;
      case Mode::Sinking:
        _value -= _tuning.unitsPerSecond * dt;
        if (_value <= _tuning.bottom) _mode = Mode::WaitingBelow;
        break;
    }
    return _value;
  }

 private:
  enum class Mode { WaitingBelow, Rising, WaitingAbove, Sinking };

  void Wait(float dt, Mode next) {
    _waited += dt;
    if (_waited < _tuning.waitSeconds) return;
    // Time beyond the wait is dropped, not carried into the movement.
    _waited = 0;
    _mode = next;
  }

  Tuning _tuning;
  float _value;
  float _waited = 0;
  Mode _mode = Mode::WaitingBelow;
};

class RideCondor : public Ride {
  static constexpr float kLiftDepth = -1.758529f;

  void FindParts() override {
    _lift = Find("plattform_typ_02a/mast/hubwerk");
    // The lift must be found first, because a null parent would make the search start at the root.
    _holder = Find("arm_halter", _lift);
    _rings = FindNumbered("arm{}/ring", 4, _holder);
  }

  void Move(float dt) override {
    // The whole position is written, so the depth has to be given again each time.
    _lift->SetLocalPosition({0, _height.Advance(dt), kLiftDepth});
    _holder->SetLocalEulerAngles({0, _holderSpin.Advance(dt), 0});
    // Advanced once, outside the loop. Inside it, the four rings would turn at four times the
    // speed and differ in angle.
    _ringSpin.Advance(dt);
    for (const Part& ring : _rings) ring->SetLocalEulerAngles({0, _ringSpin.angle, 0});
  }

  LiftCycle _height{{.start = 3.45f, .bottom = 3.45f, .top = 37.6f, .unitsPerSecond = 2, .waitSeconds = 5}};
  Spin _holderSpin{50};
  Spin _ringSpin{-120};
  Part _lift, _holder;
  Parts _rings;
};

/// An arm that tilts a turning platter.
class TiltingRide : public Ride {
 protected:
  TiltingRide(LiftCycle::Tuning tilt, float platterSpeed) : _tilt(tilt), _platterSpin{platterSpeed} {}

  // Called once the platter is known, since the gondolas are looked up below it.
  virtual Parts FindGondolas(Part platter) const = 0;
  virtual void MoveGondolas(const Parts& gondolas, float tilt, float dt) = 0;

 private:
  void FindParts() override {
    _arm = Find("plattform/arm");
    _platter = Find("teller", _arm);
    _gondolas = FindGondolas(_platter);
  }

  void Move(float dt) override {
    const float tilt = _tilt.Advance(dt);
    _arm->SetLocalEulerAngles({tilt, 0, 0});
    _platter->SetLocalEulerAngles({0, _platterSpin.Advance(dt), 0});
    MoveGondolas(_gondolas, tilt, dt);
  }

  LiftCycle _tilt;
  Spin _platterSpin;
  Part _arm, _platter;
  Parts _gondolas;
};

class RideFlyaway : public TiltingRide {
 public:
  // Starting below the bottom is harmless, as that bound is tested only while sinking. The rise
  // from 0 to 75 takes 12.5 seconds.
  RideFlyaway() : TiltingRide({.start = 0, .bottom = 0.01f, .top = 75, .unitsPerSecond = 6, .waitSeconds = 5}, 100) {}

 private:
  Parts FindGondolas(Part platter) const override { return FindNumbered("teller_arm_{:02}/gondel", 18, platter); }

  void MoveGondolas(const Parts& gondolas, float tilt, float) override {
    // Turns each gondola back by the arm's tilt: with the arm at 75 it gets -75.
    for (const Part& gondola : gondolas) gondola->SetLocalEulerAngles({-tilt, 10, 0});
  }
};

class RideTakeoff : public TiltingRide {
 public:
  RideTakeoff()
      : TiltingRide({.start = 6.59f, .bottom = 6.59f, .top = 55, .unitsPerSecond = 4, .waitSeconds = 4}, 80) {}

 private:
  // Puts the arm at its starting tilt of 6.59 before the first frame's own move.
  bool MovesAtStart() const override { return true; }
  Parts FindGondolas(Part platter) const override { return FindNumbered("gondel{}", 4, platter); }

  void MoveGondolas(const Parts& gondolas, float, float dt) override {
    const float angle = _gondolaSpin.Advance(dt);
    // Neighbours whirl in opposite directions: when the first stands at 15 degrees, the second is
    // at -15.
    for (size_t i = 0; i < gondolas.size(); ++i) gondolas[i]->SetLocalEulerAngles({0, i % 2 == 0 ? angle : -angle, 0});
  }

  Spin _gondolaSpin{150};
};

}  // namespace

void RegisterLiftingRides() {
  RegisterComponent<RideCondor>("RideCondor");
  RegisterComponent<RideFlyaway>("RideFlyaway");
  RegisterComponent<RideTakeoff>("RideTakeoff");
}

}  // namespace darbi

// The rides with parts that swing to and fro.

#include "decoration/rides/ride.h"
#include "engine/math/random.h"
#include "engine/scene/component_classes.h"

namespace darbi {
namespace {

class RideFreefall : public Ride {
  void FindParts() override { _gondola = Find("plattform/mast/gondel"); }
  bool MovesAtStart() const override { return true; }
  // The sine starts at 0, so the gondola begins at 14 and then travels between -0.1 and 28.1.
  void Move(float dt) override { _gondola->SetLocalPosition({0, 14 + 14.1f * _swing.Advance(dt), 0}); }

  Swing _swing{1};
  Part _gondola;
};

class RideSchiffschaukel : public Ride {
  void FindParts() override { _arm = Find("plattform/staender/gondel_arm"); }
  // Swings up to 80 degrees to either side, to and fro once in about 6.3 seconds.
  void Move(float dt) override { _arm->SetLocalEulerAngles({0, 0, 80 * _swing.Advance(dt)}); }

  Swing _swing{1};
  Part _arm;
};

class RideFrisbee : public Ride {
  void FindParts() override {
    _arm = Find("unterbau/plattform/staender/arm");
    _gondola = Find("gondel", _arm);
  }

  bool MovesAtStart() const override { return true; }

  void Move(float dt) override {
    _arm->SetLocalEulerAngles({0, 0, 90 * _swing.Advance(dt)});
    // Turns within the swinging arm, once in 4.5 seconds, so both movements add up.
    _gondola->SetLocalEulerAngles({0, _spin.Advance(dt), 0});
  }

  Swing _swing{1};
  Spin _spin{80};
  Part _arm, _gondola;
};

/// Four arms at right angles; while two rise, the two between them sink.
class RideOctopus : public Ride {
  void FindParts() override {
    _hub = Find("dreharm");
    _arms = FindNumbered("arm{}", 4, _hub);
    _crosses = FindNumbered("arm{}/kreuzcenter", 4, _hub);
  }

  bool MovesAtStart() const override { return true; }

  void Move(float dt) override {
    _hub->SetLocalEulerAngles({0, _hubSpin.Advance(dt), 0});
    // Runs from 0 to 22 around a middle of 11. The other pair gets what is left of 22: a tilt of
    // 15 leaves 7.
    const float tilt = 11 + 11 * _swing.Advance(dt);
    // All three angles are overwritten, so each arm's heading of 0, 90, 180 or 270 must be given
    // again.
    for (size_t i = 0; i < _arms.size(); ++i) _arms[i]->SetLocalEulerAngles({0, 90 * i, i % 2 == 0 ? tilt : 22 - tilt});
    // One step for all crosses, which therefore share the same angle.
    _crossSpin.Advance(dt);
    for (const Part& cross : _crosses) cross->SetLocalEulerAngles({0, _crossSpin.angle, 0});
  }

  Spin _hubSpin{65};
  Spin _crossSpin{-180};
  Swing _swing{2};
  Part _hub;
  Parts _arms, _crosses;
};

class RideTopscan : public Ride {
  void FindParts() override {
    _arm = Find("arm1/arm2_null/arm2");
    _cross = Find("drehkreuz_null/drehkreuz", _arm);
    _gondolas = FindNumbered("gondel{}", 6, _cross);
  }

  bool MovesAtStart() const override { return true; }

  void Move(float dt) override {
    _arm->SetLocalEulerAngles({0, _armSpin.Advance(dt), 0});
    _cross->SetLocalEulerAngles({0, _crossSpin.Advance(dt), 0});
    float place = 0;
    for (const Part& gondola : _gondolas) {
      // Its place on the cross, in degrees, also serves to put it out of step with the others.
      gondola->SetLocalEulerAngles({0, place, 60 * std::sin(_swing.phase + place)});
      // The sine takes this as radians. Less nine whole turns, 60 is about 3.45, so neighbours
      // rock almost opposite each other.
      place += 60;
    }
    // Advanced only after the loop, so that all gondolas use the same phase.
    _swing.Advance(dt);
  }

  Spin _armSpin{50};
  Spin _crossSpin{90};
  Swing _swing{2};
  Part _arm, _cross;
  Parts _gondolas;
};

/// Its arm runs for a while, pauses, and runs the other way, while the gondola rocks on.
class RideTopspin : public Ride {
  void FindParts() override {
    _axis = Find("rotationsarm_achse");
    _gondola = Find("gondel", _axis);
  }

  bool MovesAtStart() const override { return true; }

  void Move(float dt) override {
    RunOrPause(dt);
    _axis->SetLocalEulerAngles({_angle, 0, 0});
    // Takes the axis's angle off again, so that only the rocking remains: at an angle of 100 and a
    // sine of 1 it sets -55, which adds up to 45.
    _gondola->SetLocalEulerAngles({45 * std::sin(_phase) - _angle, 0, 0});
    _phase += Mod360(5 * dt);
  }

  // Counts down the current stretch and flips between running and pausing when it passes zero. A
  // run lasts 16 to 32 seconds and a pause 2 to 5. The step that flips does not turn the arm.
  void RunOrPause(float dt) {
    _secondsLeft -= dt;
    if (_secondsLeft < 0) {
      _isRunning = !_isRunning;
      _secondsLeft = _isRunning ? Random::Range(16.0f, 32.0f) : Random::Range(2.0f, 5.0f);
      // The direction is reversed as a run begins, not as it ends, so the very first run goes at
      // -60.
      if (_isRunning) _degreesPerSecond = -_degreesPerSecond;
    } else if (_isRunning) {
      _angle += _degreesPerSecond * dt;
    }
  }

  // Paused with no time left, so the first step with a positive time starts a run.
  bool _isRunning = false;
  float _secondsLeft = 0;
  float _degreesPerSecond = 60;
  float _angle = 0;
  float _phase = 0;
  Part _axis, _gondola;
};

}  // namespace

void RegisterSwingingRides() {
  RegisterComponent<RideFreefall>("RideFreefall");
  RegisterComponent<RideSchiffschaukel>("RideSchiffschaukel");
  RegisterComponent<RideFrisbee>("RideFrisbee");
  RegisterComponent<RideOctopus>("RideOctopus");
  RegisterComponent<RideTopscan>("RideTopscan");
  RegisterComponent<RideTopspin>("RideTopspin");
}

}  // namespace darbi

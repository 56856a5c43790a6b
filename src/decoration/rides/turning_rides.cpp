// The rides whose parts go round and round.

#include "decoration/rides/ride.h"
#include "engine/math/random.h"
#include "engine/scene/component_classes.h"

namespace darbi {
namespace {

/// One part that turns about its upright axis.
class Carousel : public Ride {
 protected:
  Carousel(std::string_view path, float degreesPerSecond) : _path(path), _spin{degreesPerSecond} {}

 private:
  void FindParts() override { _platter = Find(_path); }
  void Move(float dt) override { _platter->SetLocalEulerAngles({0, _spin.Advance(dt), 0}); }

  // Only a view, so the text must outlive the ride, as the string literals passed below do.
  std::string_view _path;
  Spin _spin;
  Part _platter;
};

struct RideAutoscooter : Carousel {
  RideAutoscooter() : Carousel("wagen_center", 25) {}
};

struct RideDampfkarussell : Carousel {
  RideDampfkarussell() : Carousel("drehteller", 30) {}
};

/// A platter with four crosses of four gondolas, each of which whirls by three sines of its own.
class WhirlingRide : public Ride {
 protected:
  // What differs between the models. The gondola pattern is looked up below each cross, which
  // makes 16 gondolas, and the axis tells which of their angles the whirl drives.
  struct Model {
    std::string_view platter;
    fmt::format_string<int&> crosses;
    fmt::format_string<int&> gondolas;
    Vec3 gondolaAxis;
  };

  explicit WhirlingRide(Model model) : _model(model) {}

 private:
  struct Gondola {
    Part part;
    float startAngle;
    Vec3 phases;
    Vec3 speeds;
  };

  static Vec3 DrawThree(float bottom, float top) {
    // Braces keep the draws in order.
    return Vec3{Random::Range(bottom, top), Random::Range(bottom, top), Random::Range(bottom, top)};
  }

  void FindParts() override {
    _platter = Find(_model.platter);
    _crosses = FindNumbered(_model.crosses, 4, _platter);
    for (const Part& cross : _crosses) {
      for (const Part& part : FindNumbered(_model.gondolas, 4, cross)) {
        // The start angle must be read before the first move overwrites it. The braces also fix
        // that the phases are drawn before the speeds.
        _gondolas.push_back({part, part->LocalEulerAngles().y, DrawThree(0, 360), DrawThree(0.2f, 3)});
      }
    }
  }

  // The first move replaces the modelled angles with ones that follow from the random phases.
  bool MovesAtStart() const override { return true; }

  void Move(float dt) override {
    _platter->SetLocalEulerAngles({0, _platterSpin.Advance(dt), 0});
    _crossSpin.Advance(dt);
    for (const Part& cross : _crosses) cross->SetLocalEulerAngles({0, _crossSpin.angle, 0});
    // Taken by reference, because the phases are advanced in place.
    for (Gondola& gondola : _gondolas) {
      const Vec3 sines = glm::sin(gondola.phases);
      // The weights add up to 1020, so the whirl stays within about 291 degrees to either side of
      // the start angle. With all three phases at 0 it is the start angle itself.
      const float angle = (360 * sines.x + 210 * sines.y + 450 * sines.z) / 3.5f + gondola.startAngle;
      // The axis picks the component: {0, 1, 0} times 30 gives {0, 30, 0}.
      gondola.part->SetLocalEulerAngles(_model.gondolaAxis * angle);
      const Vec3 step = gondola.speeds * dt;
      // The second phase runs backwards. A speed of 3 and a frame of 0.02 seconds make a step of
      // 0.06.
      gondola.phases += Vec3(Mod360(step.x), -Mod360(step.y), Mod360(step.z));
    }
  }

  Model _model;
  Spin _platterSpin{60};
  Spin _crossSpin{-210};
  Part _platter;
  Parts _crosses;
  std::vector<Gondola> _gondolas;
};

struct RideBooster : WhirlingRide {
  RideBooster()
      : WhirlingRide({"plattform_typ_01b/teller_null/teller", "kreuz{}", "arm{}/gondel_achse/gondel", Math::kForward}) {
  }
};

struct RideBreakdancer : WhirlingRide {
  RideBreakdancer() : WhirlingRide({"plattform_typ_01a/teller_null/teller", "kreuz_{:02}", "gondel{}", Math::kUp}) {}
};

class RideFlyingCircus : public Ride {
  void FindParts() override {
    _firstArm = Find("plattform/staender/arm1");
    // Each part is sought below the one before, so this order matters, and each inherits the turns
    // of those above it.
    _secondArm = Find("arm2", _firstArm);
    _gondola = Find("gondel", _secondArm);
  }

  void Move(float dt) override {
    _firstArm->SetLocalEulerAngles({0, 0, _firstSpin.Advance(dt)});
    // Turns about the same axis as the arm that carries it: 40 and -80 degrees a second leave -40
    // against the stand.
    _secondArm->SetLocalEulerAngles({0, 0, _secondSpin.Advance(dt)});
    _gondola->SetLocalEulerAngles({0, _gondolaSpin.Advance(dt), 0});
  }

  Spin _firstSpin{40};
  Spin _secondSpin{-80};
  Spin _gondolaSpin{110};
  Part _firstArm, _secondArm, _gondola;
};

/// The big wheel. Its gondolas turn against it, and so stay level.
class RideRiesenrad : public Ride {
  void FindParts() override {
    _wheel = Find("plattform/staender/rad_main");
    for (const Part& gondola : FindNumbered("rad_arm_{:02}/gondel_color1", 24, _wheel)) {
      // Keeps the angle from the model, since Move writes the gondola's rotation anew each time.
      _gondolas.emplace_back(gondola, gondola->LocalEulerAngles().z);
    }
  }

  void Move(float dt) override {
    _wheel->SetLocalEulerAngles({0, 0, _spin.Advance(dt)});
    // Uses the angle that the wheel has just been given: at 90 degrees a gondola that started at 0
    // gets -90. When the spin wraps, both sides jump by a full turn, which does not show.
    for (const auto& [gondola, startAngle] : _gondolas) gondola->SetLocalEulerAngles({0, 0, startAngle - _spin.angle});
  }

  Spin _spin{25};
  Part _wheel;
  std::vector<std::pair<Part, float>> _gondolas;
};

}  // namespace

void RegisterTurningRides() {
  RegisterComponent<RideAutoscooter>("RideAutoscooter");
  RegisterComponent<RideDampfkarussell>("RideDampfkarussell");
  RegisterComponent<RideBooster>("RideBooster");
  RegisterComponent<RideBreakdancer>("RideBreakdancer");
  RegisterComponent<RideFlyingCircus>("RideFlyingCircus");
  RegisterComponent<RideRiesenrad>("RideRiesenrad");
}

}  // namespace darbi

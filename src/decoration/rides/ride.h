#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace darbi {

/// Moves the parts of a fairground model, from its root object and in game time. A model that lacks a part is reported
/// once and stands still.
class Ride : public Component {
 protected:
  using Part = Handle<SceneObject>;
  using Parts = std::vector<Part>;

  virtual void FindParts() = 0;
  virtual void Move(float dt) = 0;
  /// Such a ride moves twice in its first frame.
  virtual bool MovesAtStart() const { return false; }

  /// These look below the root unless they are given a part, and raise when nothing is there.
  Part Find(std::string_view path, Part below = nullptr) const;
  /// The parts whose paths are the pattern filled with 1 to `count`.
  Parts FindNumbered(fmt::format_string<int&> pattern, int count, Part below = nullptr) const;

  void OnCreate() final;
  void OnStart() override;

 private:
  void OnFrame() final { Move(Time::Delta()); }
};

/// Wraps at a full turn in degrees, and keeps the sign.
inline float Mod360(float value) { return std::fmod(value, 360.0f); }

/// An angle that grows steadily.
struct Spin {
  float degreesPerSecond;
  float angle = 0;

  float Advance(float dt) { return angle = Mod360(angle + degreesPerSecond * dt); }
};

/// The phase of a sine, in radians. It wraps at 360 all the same, on purpose: the maps were made with that small jump.
struct Swing {
  float radiansPerSecond;
  float phase = 0;

  /// The sine before the step.
  float Advance(float dt) { return std::sin(std::exchange(phase, Mod360(phase + radiansPerSecond * dt))); }
};

void RegisterTurningRides();
void RegisterSwingingRides();
void RegisterLiftingRides();
void RegisterTrackRides();

}  // namespace darbi

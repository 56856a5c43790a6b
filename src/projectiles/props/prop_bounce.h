#pragma once

#include <vector>

#include "engine/math/math.h"

namespace darbi {

/// The hops in which a prop jumps out of its drop point, each lower and slower than the last.
class PropBounce {
 public:
  /// Draws the distance and the direction. `param` is a drop row's `BounceParam`.
  PropBounce(const std::vector<float>& param, Vec3 from);

  /// True from the start when there is no hop, or no time for one; it then lies at the landing point.
  bool IsOver() const { return _bounceIndex > _bounceNum; }
  /// Moves on by one frame; false, without moving, once the last hop is over.
  bool Step(float seconds);
  /// The height counts from 0, not from the ground.
  Vec3 Position() const { return {_temp.x, _height, _temp.z}; }

 private:
  void StartHop();

  int _bounceNum = 0;
  /// The present hop, from 1.
  int _bounceIndex = 1;
  /// The seconds of one hop, and those gone of the present one.
  float _onceTime = 0;
  float _curTime = 0;
  /// The factors from hop to hop: along the ground, and of the peak.
  float _diffX = 0;
  float _diffY = 0;
  float _initHeight = 0;
  float _curHeight = 0;
  float _speedX = 0;
  float _speedY = 0;
  float _accY = 0;
  float _height = 0;
  /// The point under the prop, and the one that it makes for.
  Vec3 _temp;
  Vec3 _finalPos;
};

}  // namespace darbi

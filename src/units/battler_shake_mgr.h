#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace darbi {

class SceneObject;

/// Jolts a unit's model back and forth when it is hit. It counts frames, not time.
class BattlerShakeMgr {
 public:
  BattlerShakeMgr() = default;
  explicit BattlerShakeMgr(Handle<SceneObject> model) : _model(model) {}

  /// A speed of 2 shakes for seven frames, and 1 for 181.
  void Play(Vec3 forward, float distance, float speed);
  void Step();

 private:
  void MoveModel(Vec3 offset) const;

  Handle<SceneObject> _model;
  float _angle = 0;
  Vec3 _direction;
  float _distance = 0.2f;
  float _speed = 2;
};

}  // namespace darbi

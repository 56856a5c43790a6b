#include "units/battler_shake_mgr.h"

#include "engine/scene/scene_object.h"

namespace darbi {
namespace {
constexpr float kLastAngle = 180;
}

void BattlerShakeMgr::Play(Vec3 forward, float distance, float speed) {
  MoveModel(Math::kZero);
  _angle = 0;
  _direction = forward;
  _distance = distance;
  _speed = speed;
}

void BattlerShakeMgr::Step() {
  if (_angle > kLastAngle) return MoveModel(Math::kZero);
  MoveModel(_direction * (_distance * std::sin(_angle * Math::kDegToRad * _speed)));
  _angle = (_angle + 1) * _speed;
}

void BattlerShakeMgr::MoveModel(Vec3 offset) const {
  if (_model && _model->LocalPosition() != offset) _model->SetLocalPosition(offset);
}

}  // namespace darbi

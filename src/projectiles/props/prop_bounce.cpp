/*
 * Works out a prop's hops from a drop row's numbers. The constructor picks the landing point and
 * the ground speed, `StartHop` sets up the arc of each hop, and `Step` moves along it, to be read
 * through `Position` after each call.
 */
#include "projectiles/props/prop_bounce.h"

#include "engine/base/error.h"
#include "engine/math/random.h"
#include "foundation/toolkits/positions.h"
#include "units/control/random_positions.h"

namespace darbi {
namespace {

enum BounceParam { TotalSeconds, Hops = 2, SpeedFactor, HeightFactor, MinDistance, MaxDistance, FirstHeight };

constexpr float kGroundSearchRadius = 10;

float Power(float base, int exponent) { return static_cast<float>(std::pow(base, exponent)); }

}  // namespace

PropBounce::PropBounce(const std::vector<float>& param, Vec3 from) {
  // `FirstHeight` is the highest index in use, so this one check covers the plain indexing below.
  _initHeight = At(param, FirstHeight, "a drop's BounceParam");
  _bounceNum = Truncate(param[Hops]);
  _diffX = param[SpeedFactor];
  _diffY = param[HeightFactor];
  const float distance = Random::Range(param[MinDistance], param[MaxDistance]);
  const float angle = static_cast<float>(Random::Range(0, 360)) * Math::kDegToRad;

  // The whole way, in lengths of the first hop.
  float lengths = 0;
  // Three hops with a factor of 0.5 make 1 + 0.5 + 0.25 = 1.75 lengths.
  for (int hop = 0; hop < _bounceNum; ++hop) lengths += Power(_diffX, hop);
  const Vec3 aim = from + Vec3(lengths * distance * std::cos(angle), 0, lengths * distance * std::sin(angle));
  _finalPos = ToolKits::GetRandPos(aim, kGroundSearchRadius);

  if (lengths == 0 || param[TotalSeconds] <= 0) {
    _bounceNum = 0;
    _temp = _finalPos;
    return;
  }
  _onceTime = param[TotalSeconds] / static_cast<float>(_bounceNum);
  _speedX = ToolKits::GetDistanceWithoutY(from, _finalPos) / lengths / _onceTime;
  _temp = {from.x, 0, from.z};
  StartHop();
}

void PropBounce::StartHop() {
  _curHeight = _initHeight * Power(_diffY, _bounceIndex - 1);
  // Chosen so that the arc peaks at `_curHeight` halfway and is back at 0 after `_onceTime`. A
  // height of 2 in 1 second gives a pull of 16 and a start speed of 8, and so 4 - 2 = 2 at half a
  // second.
  _accY = 8 * _curHeight / (_onceTime * _onceTime);
  _speedY = _onceTime * _accY / 2;
  // It compounds on the last hop's speed, on purpose, so a prop may stop short of the point that it made for.
  _speedX *= Power(_diffX, _bounceIndex - 1);
  _curTime = 0;
  _height = 0;
}

// The height is taken before the time moves on, so a hop's first reckoned frame is at 0.
bool PropBounce::Step(float seconds) {
  if (_curTime <= _onceTime) {
    const float falling = _curTime - _onceTime / 2;
    _height =
        falling < 0 ? _speedY * _curTime - _accY * _curTime * _curTime / 2 : _curHeight - _accY * falling * falling / 2;
    _curTime += seconds;
  } else {
    ++_bounceIndex;
    if (IsOver()) return false;
    StartHop();
  }
  _temp = Math::MoveTowards(_temp, _finalPos, _speedX * seconds);
  return true;
}

}  // namespace darbi

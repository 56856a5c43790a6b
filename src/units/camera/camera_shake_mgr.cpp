/*
 * Shakes the camera by adding a noise-driven offset and turn to its view matrix in each frame
 * before rendering. A shake is only a set of parameters and a start time: Play stores them, and
 * every frame works out the strength and the noise anew from the game clock. PlayRow reads the
 * parameters from a config row and goes to Play directly or through DelayShake, whose routine
 * waits and then calls Play. When the shake is over, the view matrix is reset once and then left
 * alone.
 */
#include "units/camera/camera_shake_mgr.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/random.h"
#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/effects.h"
#include "foundation/toolkits/builders.h"

namespace darbi {
namespace {

// The seeds are added to the time before the noise is read, so this is an offset in seconds, not a
// strength.
constexpr float kSeedRange = 1000;

/// The extents at envelope time `t`. Both ways share one `t`, so in and out peaks at half strength. Fading goes from
/// nothing towards the extents by 1 - t, not back from them by t: the two round differently.
Vec3 Envelope(ShakeType type, Vec3 extents, float t) {
  if (type == ShakeType::EaseInOut) type = t < 0.5f ? ShakeType::EaseIn : ShakeType::EaseOut;
  if (type == ShakeType::EaseIn) return Math::Lerp(Math::kZero, extents, t);
  if (type == ShakeType::EaseOut) return Math::Lerp(Math::kZero, extents, 1 - t);
  return extents;
}

/// About -1 to 1. An unknown kind is silent.
float NoiseAt(NoiseType type, float input) {
  // The noise is read along the diagonal, as both coordinates are the same input. A value of 0.75
  // becomes 2 * 0.25 = 0.5.
  if (type == NoiseType::Perlin) return 2 * (Math::PerlinNoise(input, input) - 0.5f);
  return type == NoiseType::Sin ? std::sin(input) : 0;
}

}  // namespace

Handle<CameraShakeMgr> CameraShakeMgr::Instance() { return Global<Handle<CameraShakeMgr>>(); }

void CameraShakeMgr::OnCreate() {
  Global<Handle<CameraShakeMgr>>() = this;
  Cam = Object().GetComponent<Camera>();
}

void CameraShakeMgr::Play(int shake, int noise, Vec3 moveExtents, Vec3 rotateExtents, float speed, float duration) {
  Shake = static_cast<ShakeType>(shake);
  Noise = static_cast<NoiseType>(noise);
  MoveExtents = moveExtents;
  RotateExtents = rotateExtents;
  Speed = speed;
  // An endless shake still needs a duration above 0 for its envelope, which takes one second and
  // then stays at its end value.
  _loop = duration == kEndless;
  Duration = _loop ? 1 : duration;
  _startTime = Time::Now();
  // Each axis gets its own seed, so that the three do not swing in step, and a repeated shake
  // takes another path.
  for (int axis = 0; axis < 3; ++axis) _seed[axis] = Random::Range(0.0f, kSeedRange);
}

void CameraShakeMgr::DelayShake(float delayTime, int shake, int noise, Vec3 moveExtents, Vec3 rotateExtents,
                                float speed, float duration) {
  _delayed.Stop();
  _delayed = StartRoutine(
      CallAfter(delayTime, [=, this] { Play(shake, noise, moveExtents, rotateExtents, speed, duration); }));
}

// The callable is taken by value, so that the routine owns it during the wait; the one that
// DelayShake passes is a temporary.
Routine CameraShakeMgr::CallAfter(float delayTime, std::function<void()> call) {
  co_await WaitSeconds(delayTime);
  call();
}

void CameraShakeMgr::PlayRow(int shakeId, float delay, float duration) {
  const auto row = ConfigDataMgr::RequireConfigData<darbi::Shake>(shakeId);
  const Vec3 move = ToolKits::GetVector3(row->MoveExtents, "Shake", shakeId, "MoveExtents");
  const Vec3 rotate = ToolKits::GetVector3(row->RotateExtents, "Shake", shakeId, "RotateExtents");
  const auto speed = static_cast<float>(row->Speed);
  if (delay > 0) {
    DelayShake(delay, row->ShakeType, row->NoiseType, move, rotate, speed, duration);
  } else {
    Play(row->ShakeType, row->NoiseType, move, rotate, speed, duration);
  }
}

void CameraShakeMgr::Stop() {
  _delayed.Stop();
  // This makes the shake look long over: at game time 50 with a duration of 2, the clamped
  // quotient is 1.
  _startTime = 0;
}

float CameraShakeMgr::EnvelopeTime() const {
  // Written as a negation so that NaN also ends here, along with 0 and negative durations. The
  // result 1 counts as finished.
  if (!(Duration > 0)) return 1;
  // A quarter of a sine wave, which rises quickly and then levels off: a third of the way through
  // the duration it is already at 0.5.
  return std::sin(Math::Clamp01((Time::Now() - _startTime) / Duration) * (Math::kPi / 2));
}

Vec3 CameraShakeMgr::Sample(Vec3 input, Vec3 extents) const {
  if (extents == Math::kZero) return Math::kZero;
  const Vec3 noise{NoiseAt(Noise, input.x), NoiseAt(Noise, input.y), NoiseAt(Noise, input.z)};
  return Envelope(Shake, extents, EnvelopeTime()) * noise;
}

void CameraShakeMgr::OnBeforeRender() {
  if (!Cam) return;
  if (IsDone()) {
    // The flag makes the reset happen once per shake, and it starts as true, so a camera that has
    // not been shaken is not touched.
    if (!std::exchange(_isCamReset, true)) Cam->ResetViewMatrix();
    return;
  }
  // The offset and the turn share this input, so on each axis both follow the same noise and
  // differ just in their extents.
  const Vec3 input = Speed * (Vec3(Time::Now()) + _seed);
  const Mat4 move = glm::translate(Mat4(1), Sample(input, MoveExtents));
  const Mat4 turn = glm::mat4_cast(Math::FromEuler(Sample(input, RotateExtents)));
  // The shake is multiplied in from the left, so it works along the camera's own axes and not
  // those of the world.
  Cam->SetViewMatrix(move * turn * Cam->PoseViewMatrix());
  _isCamReset = false;
}

}  // namespace darbi

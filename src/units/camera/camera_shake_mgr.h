#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace darbi {

class Camera;

/// How a shake's strength changes over its duration.
enum class ShakeType { Constant, EaseIn, EaseOut, EaseInOut };
enum class NoiseType { Perlin, Sin };

/// Shakes the fight camera. It changes the view matrix just before rendering and never moves the object, so the
/// following is not disturbed. Times are game time.
class CameraShakeMgr final : public Component {
 public:
  /// The duration of a shake that goes on until another replaces it.
  static constexpr float kEndless = -1;

  DARBI_RECORD(CameraShakeMgr);
  DARBI_FIELD_INIT(ShakeType, Shake) = ShakeType::EaseOut;
  DARBI_FIELD_INIT(NoiseType, Noise) = NoiseType::Perlin;
  /// The largest offset along each of the camera's axes, and the largest turn about each in degrees.
  DARBI_FIELD(Vec3, MoveExtents);
  DARBI_FIELD(Vec3, RotateExtents);
  DARBI_FIELD(float, Speed);
  DARBI_FIELD(float, Duration);

  Handle<Camera> Cam;

  static Handle<CameraShakeMgr> Instance();

  /// Starts a shake in place of the running one. One that is waiting still comes.
  void Play(int shake, int noise, Vec3 moveExtents, Vec3 rotateExtents, float speed, float duration);
  /// The same after a delay, in place of one that is waiting.
  void DelayShake(float delayTime, int shake, int noise, Vec3 moveExtents, Vec3 rotateExtents, float speed,
                  float duration);
  /// Starts the shake of that `Shake` row: after the delay if that is above 0, and otherwise now.
  void PlayRow(int shakeId, float delay, float duration);
  /// Ends a timed shake and one that is waiting. An endless one goes on.
  void Stop();
  bool IsDone() const { return !_loop && EnvelopeTime() >= 1; }

 private:
  void OnCreate() override;
  void OnBeforeRender() override;

  Routine CallAfter(float delayTime, std::function<void()> call);
  /// From 0 to 1.
  float EnvelopeTime() const;
  Vec3 Sample(Vec3 input, Vec3 extents) const;

  Vec3 _seed;
  float _startTime = 0;
  bool _loop = false;
  bool _isCamReset = true;
  Routine _delayed;
};

}  // namespace darbi

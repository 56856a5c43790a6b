#pragma once

#include <functional>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace darbi {

class Camera;
class RapidBlur;

/// The fight camera of a map. It trails its target, or stands still in a fight between players, and plays the zooms at
/// a fight's end.
class CameraCtrl final : public Component {
 public:
  DARBI_RECORD(CameraCtrl);
  DARBI_FIELD(Handle<SceneObject>, Target);
  /// From the target. Its y is the camera's height in the world.
  DARBI_FIELD_INIT(Vec3, OffsetPos) = {0, 15, 11};
  /// A factor on the offset.
  DARBI_FIELD_INIT(float, Stretch) = 1;
  /// The fraction of the remaining distance that it covers in each frame, whatever the frame rate.
  DARBI_FIELD_INIT(float, FollowSpeed) = 0.2f;

  /// The blur behind modal views; found when the camera starts.
  Handle<RapidBlur> RapidBlurEffect;
  /// Its pose in a fight between players, from the scripts.
  Vec3 pvpPosition;
  Vec3 pvpRotation;

  static Handle<CameraCtrl> Instance();
  Handle<Camera> FixedCamera() const { return _camera; }

  /// Jumps to where it would end up with the target there.
  void SetPos(Vec3 pos);
  /// 1 switches the blur on, and any other number off.
  void SetRapidBlurEffectEnable(int able);

  /// The victory zoom: in, in slow motion, and then out. Three seconds of real time, once per camera.
  void FightEnd();
  void FightEnd2();
  /// The game-over zoom, which takes as long and then calls `cb`, if that is set.
  void GameOver1(std::function<void()> cb);
  void GameOver2(std::function<void()> cb);

  /// Ends the zooms where they are, and stops being the fight camera.
  void Destroy();

  struct Zoom;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;

  void ApplySceneRow();
  void ReadPvpPose();
  void MoveTo(Vec3 position);
  Tween StartZoom(const Zoom& zoom, void (*setTimeScale)(float));

  Handle<Camera> _camera;
  bool _isFightEnd = false;
};

}  // namespace darbi

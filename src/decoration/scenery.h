#pragma once

#include "engine/media/render/renderer.h"

namespace darbi {

/// Enables itself when its object's renderer comes into view, and disables itself when that leaves it.
class WhileSeen : public Component {
 public:
  void OnBecameVisible() override { SetEnabled(true); }
  void OnBecameInvisible() override { SetEnabled(false); }

 protected:
  void OnCreate() override { FindRenderer(); }
  void OnStart() override { FindRenderer(); }

  /// None when the object has no renderer.
  Handle<Renderer> _renderer;

 private:
  void FindRenderer();
};

/// Turns its object steadily, unless that has a disabled renderer.
class AutoRotation : public WhileSeen {
 public:
  DARBI_RECORD(AutoRotation);
  /// About the world's axes, or else the object's own.
  DARBI_FIELD_INIT(bool, isWorld) = true;
  /// Degrees per second.
  DARBI_FIELD_INIT(Vec3, RotationSpeed){0, 2, 0};

 private:
  void OnFrame() override;
};

/// Scrolls the main texture of its object's renderer.
class MainTexOffset : public WhileSeen {
 public:
  DARBI_RECORD(MainTexOffset);
  /// Texture widths and heights per second.
  DARBI_FIELD_INIT(float, scrollSpeedX) = 0.5f;
  DARBI_FIELD_INIT(float, scrollSpeedY) = 0.5f;

 private:
  void OnFrame() override;
};

/// A flip-book for the texture of a lamp's material.
class LightAnimator : public Component {
 public:
  DARBI_RECORD(LightAnimator);
  /// Textures per second; the sign makes no difference.
  DARBI_FIELD(float, speed);
  DARBI_FIELD(AssetRef<Material>, material);
  DARBI_FIELD(std::vector<AssetRef<Texture>>, textures);

 private:
  void OnFrame() override;

  float _frameTime = 0;
};

/// Turns its object about an axis in the object's own space.
class RotatingScript : public Component {
 public:
  DARBI_RECORD(RotatingScript);
  DARBI_FIELD(float, xRotation);
  DARBI_FIELD(float, yRotation);
  DARBI_FIELD(float, zRotation);
  /// Degrees per frame, whatever the frame rate and the time scale.
  DARBI_FIELD_INIT(float, SpeedRotation) = 5;

 private:
  void OnFrame() override;
};

/// Plays its object's sound while the viewer walks.
class StepSounds : public Component {
  void OnFrame() override;
};

/// Hides its object at first.
class Delay : public Component {
 public:
  DARBI_RECORD(Delay);
  /// Seconds of game time.
  DARBI_FIELD_INIT(float, delayTime) = 1;

  /// Shows the object.
  void Timer();

 protected:
  void OnCreate() override;
};

/// Sets how far from the camera shadows are drawn.
class ShadowDistance : public Component {
 public:
  DARBI_RECORD(ShadowDistance);
  DARBI_FIELD_INIT(float, shadowDistance) = 2000;

 protected:
  void OnCreate() override;
};

}  // namespace darbi

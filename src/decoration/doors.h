#pragma once

#include "engine/media/animation/animator.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/graphics.h"
#include "engine/media/render/lighting.h"
#include "engine/media/render/renderer.h"

namespace darbi {

/// Marks a door. Its object also has a collider, and an animator with the flag "open".
class Door_ID : public Component {};

/// A garage gate with its traffic light and an orange warning lamp.
class Traffic : public Component {
 public:
  DARBI_RECORD(Traffic);
  /// What the traffic light's two units glow with.
  DARBI_FIELD(AssetRef<Texture>, open);
  DARBI_FIELD(AssetRef<Texture>, closed);
  DARBI_FIELD(Handle<SceneObject>, trafficLight);
  DARBI_FIELD(Handle<SceneObject>, orangeLight);
  DARBI_FIELD(Handle<Animator>, garageDoor);
  DARBI_FIELD(bool, isOpen);

  void ToggleGarageGates();

 protected:
  void OnStart() override;

 private:
  Routine FlashOrangeLamp();
  void SetOrangeGlow(Color glow);

  Handle<Light> _pointLight;
  Handle<Light> _spotLight;
  Handle<Renderer> _interiorUnit;
  Handle<Renderer> _exteriorUnit;
  Handle<Renderer> _orangeLamp;
};

/// Lets a first-person viewer open and close what is under the crosshair with the E key.
class WH_Doors : public Overlay {
 public:
  DARBI_RECORD(WH_Doors);
  DARBI_FIELD_INIT(bool, showCrosshair) = true;
  DARBI_FIELD(AssetRef<Texture>, crosshair_Default);
  /// Shown while a door or gate is in reach.
  DARBI_FIELD(AssetRef<Texture>, crosshair_Yellow);
  DARBI_FIELD_INIT(float, interactionDistance) = 3;

  void OnDrawOverlay() override;

 protected:
  void OnStart() override;

 private:
  void OnFrame() override;

  Handle<Camera> _camera;
  bool _isInRange = false;
};

}  // namespace darbi

#include "units/bindings.h"

#include "engine/media/render/camera.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"
#include "ui/effects/rapid_blur.h"
#include "units/camera/camera_ctrl.h"
#include "units/camera/camera_shake_mgr.h"

namespace darbi {
namespace {

void BindFightCamera(script::Module& module) {
  module.Class<CameraCtrl, Component>("CameraCtrl")
      .Fields()
      .StaticProperty("Instance", &CameraCtrl::Instance)
      .Property("RapidBlurEffect", &CameraCtrl::RapidBlurEffect)
      .Property("pvpPosition", &CameraCtrl::pvpPosition)
      .Property("pvpRotation", &CameraCtrl::pvpRotation)
      // Scripts may write it, to no effect.
      .Property("FixedCamera", &CameraCtrl::FixedCamera, [](CameraCtrl&, Handle<Camera>) {})
      .Method("SetPos", &CameraCtrl::SetPos)
      .Method("SetRapidBlurEffectEnable", &CameraCtrl::SetRapidBlurEffectEnable)
      .Method("FightEnd", &CameraCtrl::FightEnd)
      .Method("FightEnd2", &CameraCtrl::FightEnd2)
      .Method("GameOver1", &CameraCtrl::GameOver1)
      .Method("GameOver2", &CameraCtrl::GameOver2)
      .Method("Destroy", &CameraCtrl::Destroy);
}

}  // namespace

void RegisterFightCamera() {
  RegisterComponent<CameraCtrl>("CameraCtrl");
  RegisterComponent<CameraShakeMgr>("CameraShakeMgr");
  script::AddBinder(BindFightCamera);
}

}  // namespace darbi

/*
 * Ties widgets to the fight camera, by copying its rotation and by projecting world points to the
 * interface.
 */
#include "ui/world/fight_camera.h"

#include "engine/device/screen.h"
#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/root.h"
#include "units/camera/camera_ctrl.h"

namespace darbi {

void FaceFightCamera(SceneObject& object) {
  if (const Handle<CameraCtrl> camera = CameraCtrl::Instance()) object.SetRotation(camera->Object().Rotation());
}

Vec2 ToolKits::GetWorldPosToVIZOVector2(Vec3 worldpos) {
  const Vec3 point = Require(CameraCtrl::Instance(), "the fight camera").FixedCamera()->WorldToScreen(worldpos);
  // Screen points count y from the bottom and the interface from the top: on a height of 1080, 300
  // becomes 780.
  return gui::Root().GlobalToLocal({point.x, static_cast<float>(Screen::Height()) - point.y});
}

}  // namespace darbi

/*
 * Builds a widget on a scene object and subscribes it to the hub's call after each frame. The
 * subscription ends itself once the object is gone.
 */
#include "ui/world/fight_ui_base_view.h"

#include "engine/scene/scene_object.h"
#include "engine/tweens/tween.h"
#include "engine/widgets/world_panel.h"
#include "ui/world/fight_camera.h"
#include "ui/world/fight_ui_view_mgr.h"

namespace darbi {

void FightUIBaseView::Init(SceneObject& bloodGo, std::string_view compName) {
  Go = bloodGo;
  _ui = bloodGo.GetOrAddComponent<gui::WorldPanel>()->CreateUi("Fight", compName);
  InitView();
}

void FightUIBaseView::Destroy() { Tweens::KillOwnedBy(*this); }

void FightUIBaseView::SetLateUpdate(bool on) {
  // Removing first keeps it to one subscription when turned on twice; Existing avoids making a hub
  // just to unsubscribe.
  if (const auto hub = FightUIViewMgr::Existing()) hub->lateUpdateFunc.Remove(*this, &FightUIBaseView::OnLateUpdate);
  if (on) FightUIViewMgr::Instance().lateUpdateFunc.Add(*this, &FightUIBaseView::OnLateUpdate);
}

void FightUIBaseView::LateUpdate() { FaceFightCamera(*Go); }

void FightUIBaseView::OnLateUpdate() { Go ? LateUpdate() : SetLateUpdate(false); }

}  // namespace darbi

/*
 * Plays one shared pick-up text above a point in the world. Create has to supply the panel first;
 * before that, and after Dispose, Show does nothing.
 */
#include "ui/world/item_tip.h"

#include "engine/base/global.h"
#include "engine/widgets/widgets.h"
#include "foundation/config/config_data_mgr.h"
#include "ui/world/fight_camera.h"

namespace darbi {
namespace {
constexpr float kHeight = 2.5f;
}  // namespace

ItemTip& ItemTip::Instance() { return Global<ItemTip>(); }

void ItemTip::Create(gui::Panel& view) {
  _object = view.Child<gui::Panel>("n121");
  _t = Require(_object->GetTransition("t0"), "the pick-up tip's transition \"t0\"");
  _object->SetVisible(false);
}

void ItemTip::Show(int textId, Vec3 position) {
  if (textId == 0 || !_object) return;
  // Ended before the panel is shown again, as the end callback of the running play hides that same
  // panel.
  _t->Complete();
  _object->SetPosition(ToolKits::GetWorldPosToVIZOVector2(position + Vec3(0, kHeight, 0)));
  _object->SetVisible(true);
  _object->Child("n120").SetText(ConfigDataMgr::GetTextById(textId));
  // The callback holds its own handle, so Dispose can clear the member meanwhile.
  _t->Play(*_object, [tip = _object] { tip->SetVisible(false); });
}

void ItemTip::Dispose() {
  _object = nullptr;
  _t = nullptr;
}

}  // namespace darbi

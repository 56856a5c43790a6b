/*
 * Gathers the interface's registrations in one call: components go to the scene's registry, and
 * binders are handed to the script engine.
 */
#include "ui/register.h"

#include "engine/scene/component_classes.h"
#include "ui/fight/fight_view_ctrl.h"

namespace darbi {

void RegisterUi() {
  RegisterLottery();
  RegisterBloodManager();
  script::AddBinder(BindWidgetAdditions);
  script::AddBinder(BindPackageComponents);
  script::AddBinder(BindWindows);
  script::AddBinder(BindFightDisplay);
  RegisterComponent<FightViewCtrl>("FightViewCtrl");
}

}  // namespace darbi

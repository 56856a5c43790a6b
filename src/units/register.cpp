/*
 * Binds BTMgr to its name as a component, then runs three further registration functions in turn.
 */
#include "units/register.h"

#include "engine/scene/component_classes.h"
#include "units/ai/bt_mgr.h"
#include "units/bindings.h"
#include "units/control/register.h"

namespace darbi {

void RegisterUnits() {
  RegisterComponent<BTMgr>("BTMgr");
  RegisterControllers();
  RegisterUnitClasses();
  RegisterFightCamera();
}

}  // namespace darbi

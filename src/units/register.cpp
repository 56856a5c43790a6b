#include "units/register.h"

#include "engine/scene/component_classes.h"
#include "units/ai/bt_mgr.h"
#include "units/bindings.h"

namespace darbi {

void RegisterUnits() {
  RegisterComponent<BTMgr>("BTMgr");
  RegisterUnitClasses();
  RegisterFightCamera();
}

}  // namespace darbi

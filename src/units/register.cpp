#include "units/register.h"

#include "engine/scene/component_classes.h"
#include "units/ai/bt_mgr.h"

namespace darbi {

void RegisterUnits() { RegisterComponent<BTMgr>("BTMgr"); }

}  // namespace darbi

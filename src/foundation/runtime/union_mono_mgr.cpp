/*
 * Gives access to the hub: Instance goes through KeptInstance, while Existing merely reads the
 * global handle.
 */
#include "foundation/runtime/union_mono_mgr.h"

#include "engine/base/global.h"
#include "engine/scene/scene_object.h"

namespace darbi {

UnionMonoMgr& UnionMonoMgr::Instance() { return KeptInstance<UnionMonoMgr>("UnionMonoMgr"); }

Handle<UnionMonoMgr> UnionMonoMgr::Existing() { return Global<Handle<UnionMonoMgr>>(); }

}  // namespace darbi

/*
 * Registers the arena's two component classes under fixed names, calls the registrations for
 * spawning and level agents, and adds the three binders that expose the fight to scripts.
 */
#include "arena/register.h"

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/level/register.h"
#include "arena/scripting/bindings.h"
#include "arena/spawning/register.h"
#include "engine/scene/component_classes.h"

namespace darbi {

void RegisterArena() {
  RegisterComponent<ArenaMgr>("ArenaMgr");
  RegisterComponent<FightEndCtrl>("FightEndCtrl");
  RegisterSpawning();
  RegisterLevelAgents();
  script::AddBinder(BindArena);
  script::AddBinder(BindFightFlow);
  script::AddBinder(BindFightHelpers);
}

}  // namespace darbi

#pragma once

#include "engine/script/binders.h"

namespace darbi {

void BindArena(script::Module& module);
/// `SceneMgr`, `FightEndCtrl`, and the fight's share of `GameSetting` and `PlayerData`.
void BindFightFlow(script::Module& module);
/// The arena's share of `LuaUseKit`.
void BindFightHelpers(script::Module& module);

}  // namespace darbi

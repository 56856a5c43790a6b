/*
 * Lists the C++ functions, properties and constants offered to scripts, under the names that
 * scripts find them by. Each Bind function fills the module it is given for one area, and
 * RegisterScriptBridge hands all four to script::AddBinder. Most entries point straight at a
 * function or member, small lambdas adapt the calls that first need an instance, and Ignore stands
 * behind those without effect. The strings are the contract with the scripts: a C++ member can be
 * renamed freely, but a changed string breaks the scripts that use it.
 */
#include "startup/lua/bindings.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/script/module.h"
#include "engine/trees/tree_workspace.h"
#include "foundation/toolkits/positions.h"
#include "foundation/util/text_digit_changer.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/platform/device/krell_manager.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "startup/lua/data_transfer.h"
#include "startup/lua/fight_tools/arena_tools.h"
#include "startup/lua/fight_tools/joy_stick.h"
#include "startup/lua/fight_tools/nav_agent.h"
#include "startup/lua/lua_manager.h"
#include "startup/lua/lua_use_kit.h"

namespace darbi {
namespace {

/// For the operations that scripts still call and that have no effect.
void Ignore() {}

// Calls a function that a script has passed in, and does nothing when it is absent. The argument
// types are fixed by the instantiation, so BindDataTransfer has to name each form it offers.
template <class... Args>
void CallAction(const script::Function& action, Args... args) {
  action.CallIfPresent(args...);
}

// Scripts reach the manager's methods through the Instance property. Reload is bound to Ignore, so
// a script that still calls it gets neither an error nor a reload.
void BindLuaManager(script::Module& module) {
  module.Class<LuaManager>("Assets.NLua.MyLua.LuaManager")
      .StaticProperty("Instance", &LuaManager::Instance)
      .Constant("LuaEventFuncTypeApplicationQuit", LuaManager::LuaEventFuncTypeApplicationQuit)
      .Constant("LuaEventFuncTypeApplicationFocus", LuaManager::LuaEventFuncTypeApplicationFocus)
      .Constant("LuaEventFuncTypeApplicationPause", LuaManager::LuaEventFuncTypeApplicationPause)
      .Constant("LuaEventFuncTypeDestroy", LuaManager::LuaEventFuncTypeDestroy)
      .Method("GetLuaState", &LuaManager::GetLuaState)
      .Method("DoFile", &LuaManager::DoFile)
      .Method("DoString", &LuaManager::DoString)
      .Method("HotFix", &LuaManager::HotFix)
      .Method("Gc", &LuaManager::Gc, false, -1)
      .Method("GetLuaCount", &LuaManager::GetLuaCount)
      .Method("Reload", &Ignore)
      .Method("CacheData", &LuaManager::CacheData)
      .Method("GetCacheData", &LuaManager::GetCacheData)
      .Method("SetLuaFunction", &LuaManager::SetLuaFunction);
}

// Offers the entry points that scripts call; the events that go the other way, such as
// OnSceneLoaded, are left out on this side. CallAction is registered twice under one name, for a
// call without arguments and for one with an int, and another argument type would need its own
// line. UnLoadAllArbor is a lambda because UnloadAll needs the workspace's instance.
void BindDataTransfer(script::Module& module) {
  module.Statics("Assets.NLua.Scripts.DataTransfer")
      .Static("SetGameEvtFunc", &DataTransfer::SetGameEvtFunc)
      .Static("SetSelectedHero", &DataTransfer::SetSelectedHero)
      .Static("SetGardenData", &DataTransfer::SetGardenData)
      .Static("OnRoleLoginSuccess", &DataTransfer::OnRoleLoginSuccess)
      .Static("SetLoginState", &DataTransfer::SetLoginState)
      .Static("RegisterFuiEvent", &DataTransfer::RegisterFuiEvent)
      .Static("OnQuitFight", &DataTransfer::OnQuitFight)
      .Static("OnDungeonStart", &DataTransfer::OnDungeonStart)
      .Static("OnUpdateDungeonData", &DataTransfer::OnUpdateDungeonData)
      .Static("UnLoadAllArbor", [] { TreeWorkspace::Instance().UnloadAll(); })
      .Static("ShowGmLayer", &Ignore)
      .Static("CallAction", &CallAction<>)
      .Static("CallAction", &CallAction<int>);
}

// Gathers helpers from several classes under one script name. The lambdas look up Player, GameData
// and KrellManager when a script calls them, so making the binding does not touch those objects.
// IsEditor and GetPlatform answer with the constants false and 0. AddExtraOffsets only appends, so
// a script that wants a new set has to call ClearExtraOffsets first, or the earlier offsets stay
// in front of its own.
void BindLuaUseKit(script::Module& module) {
  module.Statics("Assets.NLua.Scripts.LuaUseKit")
      .StaticProperty("PayUseGm", &LuaUseKit::PayUseGm)
      .Static("IsEditor", [] { return false; })
      .Static("GetPlatform", [] { return 0; })
      .Static("GetCurSceneName", &Scenes::CurrentName)
      .Static("OnDungeonEnd", &NetMsgRcvHandler::ApplyDungeonEnd)
      .Static("SetChooseDic", [](int adId, int count) { Player::Inst().Data.ChooseDic.Set(adId, count); })
      .Static("ClearExtraOffsets", [] { GameData::Values().ExtraOffsets.clear(); })
      .Static("AddExtraOffsets", [](Vec3 offset) { GameData::Values().ExtraOffsets.push_back(offset); })
      .Static("FPSFightEnd", &Ignore)
      .Static("SetGmStatus", &Ignore)
      .Static("CloneObject", &LuaUseKit::CloneObject)
      .Static("FindObject", &LuaUseKit::FindObject)
      .Static("Double2String", &TextDigitChanger::Double2String)
      .Static("InitKrell", [] { KrellManager::CreateInstance().Init(); });
}

void BindFightTools(script::Module& module) {
  // The Evt constants are offered along with the stick because its handler receives them as the
  // first argument. AlwaysMove and IsStop are plain fields; a script has to clear IsStop after
  // Init before OnUpdate does anything.
  module.Class<JoyStick>("Assets.Script.Fight.Lua.JoyStick")
      .StaticProperty("Instance", &JoyStick::Instance)
      .Static("Destroy", &JoyStick::Destroy)
      .Constant("EvtMoveBegin", JoyStick::EvtMoveBegin)
      .Constant("EvtMoveEnd", JoyStick::EvtMoveEnd)
      .Constant("EvtMoving", JoyStick::EvtMoving)
      .Method("Init", &JoyStick::Init)
      .Method("SetEnable", &JoyStick::SetEnable)
      .Method("ForceEnd", &JoyStick::ForceEnd)
      .Method("OnUpdate", &JoyStick::OnUpdate)
      .Property("AlwaysMove", &JoyStick::AlwaysMove)
      .Property("IsStop", &JoyStick::IsStop);

  // Scripts hold the id from NewAgent and pass it to the other calls. Ids are positions in one
  // list, so after Clear they start at 0 again, and an id kept from before may then mean another
  // agent.
  module.Class<NavAgent>("Assets.Script.Fight.Lua.NavAgent")
      .StaticProperty("Instance", &NavAgent::Instance)
      .Method("NewAgent", &NavAgent::NewAgent)
      .Method("SetAgentParameters", &NavAgent::SetAgentParameters)
      .Method("SetSpeed", &NavAgent::SetSpeed)
      .Method("SetRadius", &NavAgent::SetRadius)
      .Method("SetDestination", &NavAgent::SetDestination)
      .Method("Move", &NavAgent::Move)
      .Method("ResetPath", &NavAgent::ResetPath)
      .Method("Count", &NavAgent::Count)
      .Method("Clear", &NavAgent::Clear);

  // FindClosestWalkablePos belongs to ToolKits in C++ but is offered here under the ArenaTools
  // name.
  module.Statics("Assets.Script.Fight.Lua.ArenaTools")
      .Static("DisableLoamScript", &ArenaTools::DisableLoamScript)
      .Static("FindClosestWalkablePos", &ToolKits::FindClosestWalkablePos);
}

}  // namespace

// The loop takes the functions by their common type, so a new Bind function needs the same
// signature and a place in this list, or its entries stay unknown to the scripts.
void RegisterScriptBridge() {
  for (const script::Binder binder : {BindLuaManager, BindDataTransfer, BindLuaUseKit, BindFightTools}) {
    script::AddBinder(binder);
  }
}

}  // namespace darbi

/*
 * Runs the life of the one script VM. A start removes the old driver and VM, builds and binds a
 * new VM, runs "main" and hands over to the scripts through `GameStart`. The `LuaDriver` sits on
 * the object of `UnionMonoMgr` and is replaced together with the VM it drives. The remaining calls
 * pass work to the VM when there is one, keep texts across restarts, or hold script callbacks by
 * type number.
 */
#include "startup/lua/lua_manager.h"

#include <thread>

#include <fmt/ostream.h>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "foundation/runtime/union_mono_mgr.h"
#include "services/log/client_log_mgr.h"
#include "startup/assets/lua_loader.h"
#include "startup/lua/lua_driver.h"

namespace darbi {
namespace {

constexpr int kStepInit = 10300;
constexpr int kStepInitSuccess = 10301;
constexpr int kStepInitFail = 10399;

}  // namespace

LuaManager& LuaManager::Instance() { return Global<LuaManager>(); }

// Reports the start in two steps: 10300 once the old VM is gone, and 10301 once "main" has run. An
// error in `GameStart` therefore sends 10399 after a 10301.
bool LuaManager::Init() {
  try {
    Log::Info("InitLua,Thread:{}", fmt::streamed(std::this_thread::get_id()));
    StopVm();
    ClientLogMgr::Instance().SendClientClickLog("lua_init", kStepInit, "patch_download_success", "lua_init_success");
    StartVm();
    DoFile("main");
    ClientLogMgr::Instance().SendClientClickLog("lua_init_success", kStepInitSuccess, "lua_init", "res_init");
    script::Call("GameStart");
    return true;
  } catch (const std::exception& error) {
    Log::Error("Start Lua failed:{}", ExceptionText(error));
    Log::Exception(error);
    ClientLogMgr::Instance().SendClientClickLog("lua_init_fail", kStepInitFail, "lua_init", "");
    return false;
  }
}

// The driver goes first, so that no beat reaches a VM that is shutting down. On a first start
// there is neither a driver nor a VM, and this does nothing.
void LuaManager::StopVm() {
  if (const auto driver = UnionMonoMgr::Instance().Object().GetComponent<LuaDriver>()) {
    Log::Info("The script driver of the last start is deleted");
    DestroyNow(driver);
  }
  if (!_luaState) return;
  // Also when `LuaDispose` raises, which then fails this start and not every later one.
  const ScopeExit dispose([this] { _luaState.reset(); });
  // The old VM is still in `_luaState` here, so the call by name reaches its scripts.
  script::CallIfPresent("LuaDispose");
}

// `_luaState` is set before the steps that may raise. If one does, the next `Init` finds the
// partial VM there and `StopVm` clears it.
void LuaManager::StartVm() {
  _luaState =
      std::make_unique<script::Vm>([](std::string_view name) { return LuaLoader::Instance().DecodeData(name); });
  _luaState->BindAll();
  UnionMonoMgr::Instance().Object().AddComponent(std::make_unique<LuaDriver>(*_luaState));
  _luaState->PreloadJson();
}

void LuaManager::DoFile(std::string_view luaFile) {
  if (_luaState) _luaState->DoFile(luaFile);
}

void LuaManager::DoString(std::string_view luaString) {
  if (_luaState) _luaState->DoString(luaString);
}

void LuaManager::HotFix(std::string_view name, std::string_view code) { script::Call("Hot_Code", name, code); }

// The first release frees what the scripts had dropped before the collection. The collection can
// let go of more, which waits for `LuaDriver::OnAfterFrame` unless `cs` is set.
void LuaManager::Gc(bool cs, int /*generation*/) {
  if (!_luaState) return;
  _luaState->ReleaseDropped();
  _luaState->CollectGarbage();
  if (cs) _luaState->ReleaseDropped();
}

int LuaManager::GetLuaCount() const { return _luaState ? _luaState->MemoryKilobytes() : 0; }

void LuaManager::CacheData(std::string key, std::optional<std::string> value) {
  _cacheData.Set(std::move(key), std::move(value));
}

std::optional<std::string> LuaManager::GetCacheData(const std::string& key) const { return _cacheData.GetOr(key); }

script::Function* LuaManager::Slot(int type) {
  switch (type) {
    case LuaEventFuncTypeApplicationQuit:
      return &_onApplicationQuitFunc;
    case LuaEventFuncTypeApplicationFocus:
      return &_onApplicationFocusFunc;
    case LuaEventFuncTypeApplicationPause:
      return &_onApplicationPauseFunc;
    case LuaEventFuncTypeDestroy:
      return &_onDestroyFunc;
    default:
      return nullptr;
  }
}

void LuaManager::SetLuaFunction(int type, script::Function func) {
  if (script::Function* const slot = Slot(type)) *slot = std::move(func);
}

void LuaManager::OnApplicationQuit() { _onApplicationQuitFunc.CallIfPresent(); }
void LuaManager::OnApplicationFocus(bool focus) { _onApplicationFocusFunc.CallIfPresent(focus); }
void LuaManager::OnApplicationPause(bool pause) { _onApplicationPauseFunc.CallIfPresent(pause); }

void LuaManager::OnDestroy() {
  // Has to run before `Dispose`, while the VM that the function belongs to still exists.
  _onDestroyFunc.CallIfPresent();
  Dispose();
}

void LuaManager::Dispose() {
  _cacheData.Clear();
  _luaState.reset();
}

}  // namespace darbi

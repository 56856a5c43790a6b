#pragma once

#include "engine/base/containers.h"
#include "engine/script/vm.h"

namespace darbi {

/// Owns the one script VM: starts it, hands control to the scripts, and restarts it. To call a script function by
/// name, use "engine/script/value.h", which looks in this VM.
class LuaManager : public Tracked {
 public:
  enum LuaEventFuncType : int {
    LuaEventFuncTypeApplicationQuit = 4,
    LuaEventFuncTypeApplicationFocus = 5,
    LuaEventFuncTypeApplicationPause = 6,
    LuaEventFuncTypeDestroy = 7,
  };

  static LuaManager& Instance();

  bool Start() { return Init(); }
  /// Replaces the VM, runs "main" and calls `GameStart`. A failure is logged and reported to the client log, and may
  /// leave a half-started VM in place.
  bool Init();
  /// None before the first start and after `Dispose`.
  Handle<script::Vm> GetLuaState() const { return _luaState.get(); }

  /// These do nothing without a VM. A script error goes on to the caller.
  void DoFile(std::string_view luaFile);
  void DoString(std::string_view luaString);
  /// Calls the scripts' `Hot_Code`, which has to exist.
  void HotFix(std::string_view name, std::string_view code);

  /// A full collection of the VM. With `cs`, the objects that it let go are freed now instead of in the next frame;
  /// there are no generations.
  void Gc(bool cs, int generation);
  /// The VM's memory in kilobytes; 0 without one.
  int GetLuaCount() const;

  /// Texts that outlive a restart of the VM.
  void CacheData(std::string key, std::optional<std::string> value);
  std::optional<std::string> GetCacheData(const std::string& key) const;

  /// Any type but the four above is ignored.
  void SetLuaFunction(int type, script::Function func);
  /// These call the stored functions. They are not wired to the application's own events, on purpose.
  void OnApplicationQuit();
  void OnApplicationFocus(bool focus);
  void OnApplicationPause(bool pause);
  void OnDestroy();

  /// Drops the cached texts and the VM.
  void Dispose();

 private:
  void StopVm();
  void StartVm();
  /// Null for a type that is no slot.
  script::Function* Slot(int type);

  std::unique_ptr<script::Vm> _luaState;
  script::Function _onApplicationQuitFunc;
  script::Function _onApplicationFocusFunc;
  script::Function _onApplicationPauseFunc;
  script::Function _onDestroyFunc;
  OrderedMap<std::string, std::optional<std::string>> _cacheData;
};

}  // namespace darbi

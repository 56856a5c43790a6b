#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/global.h"
#include "foundation/runtime/hub_client.h"
#include "foundation/runtime/routine_list.h"

namespace darbi {

/// What every `Singleton` has: its own routines, timed calls and frame call, driven by the hub while there are any.
class SingletonBase : public HubClient {
 public:
  /// The subclass calls this when its own set-up is done.
  void Initialized() { _isInit = true; }
  bool IsInit() const { return _isInit; }

  /// While set, `Update` is called in every frame.
  bool NeedUpdate() const { return _isNeedUpdate; }
  void SetNeedUpdate(bool needed);

  /// These routines take one step a frame, whatever they wait for.
  void StartCoroutine(Routine routine);
  void StopCoroutine(const Routine& routine);
  void StopAllCoroutines();

  /// Calls `action` once, after that much game time. `name` stands for the callback, and is what `CancelInvoke` goes
  /// by: callbacks of the same code share it.
  void Invoke(std::string name, std::function<void()> action, float time);
  void CancelInvoke(std::string_view name);

  /// Only kept for the scripts.
  bool enabled = false;

 protected:
  virtual void Update() {}
  virtual void OnDestroy();

  /// Ends an instance that has left its slot. Its memory stays until the end of the frame.
  static void Discard(std::unique_ptr<SingletonBase> instance);

 private:
  struct InvokeData {
    std::string Name;
    /// Empty once it has been called or cancelled.
    std::function<void()> InvokeAction;
    float CurrentTime;
  };

  void OnUpdate() final;
  void RunInvokes();
  void RemoveUpdate();
  void SingletonUnInit();

  RoutineList _routines;
  std::vector<InvokeData> _invokes;
  bool _isInit = false;
  bool _isNeedUpdate = false;
};

/// The base of a plain service that is made on first use and can be destroyed and made anew. T is the subclass.
template <class T>
class Singleton : public SingletonBase {
 public:
  static T& Instance() {
    if (IsNull()) Slot() = std::make_unique<T>();
    return *Slot();
  }

  static bool IsNull() { return !Slot(); }
  /// True when it exists and has finished its set-up.
  static bool HasInstance() { return !IsNull() && Slot()->IsInit(); }

  static void Destroy() {
    if (IsNull()) return;
    Singleton& instance = *Slot();
    if (std::exchange(instance._isBeingDestroyed, true)) return;
    Guarded([&] { instance.OnDestroy(); });
    Discard(std::move(Slot()));
  }

 private:
  static std::unique_ptr<T>& Slot() { return Global<std::unique_ptr<T>>(); }

  bool _isBeingDestroyed = false;
};

}  // namespace darbi

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/blocks.h"
#include "engine/base/fields.h"
#include "engine/base/handle.h"
#include "engine/loop/routine.h"

namespace darbi {

class SceneObject;

/// The calls that components get again and again, in the order they come in a frame.
enum class FrameHook { PhysicsStep, Frame, AfterFrame, BeforeRender };

/// A piece of behaviour on a scene object, which owns it. Its constructor only sets defaults; work belongs in the
/// hooks. An error raised in a hook, a routine or a timed call is reported, and the frame goes on.
class Component : public Tracked, public FromBlocks {
 public:
  ~Component() override;

  /// The object it is on. Raises for a component that was made by hand and is on none.
  SceneObject& Object() const {
    if (!_object) [[unlikely]]
      FailOnNoObject();
    return *_object;
  }
  bool HasObject() const { return _object != nullptr; }

  /// A disabled component gets no frame calls. Its routines and timed calls go on.
  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _isAwake; }

  /// Takes the first step now and the others as its waits end. The routine ends when this component is destroyed or
  /// its object becomes inactive in the hierarchy; on an object that already is, it does not start.
  Routine StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Makes one call in a later frame, after that much game time, also when the object is inactive by then. Several
  /// calls may share a name.
  void ScheduleCall(std::string_view name, float seconds, std::function<void()> call);
  bool IsCallScheduled(std::string_view name) const;
  void CancelCall(std::string_view name);
  void CancelAllCalls();

  /// Notices from the engine's services. They reach a disabled component too.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  /// A named message from the platform's side; answers whether this component knows the name.
  virtual bool OnMessage(std::string_view /*name*/, std::string_view /*text*/) { return false; }

 protected:
  /// Runs as soon as the component is added, even on an inactive object. In a scene or template, every component
  /// exists and has its fields by then.
  virtual void OnCreate() {}
  /// These follow `IsActiveAndEnabled`.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Runs once, before the first of the frame hooks.
  virtual void OnStart() {}
  /// The object, and whatever is being destroyed with it, can still be used here.
  virtual void OnDestroy() {}

  /// These reach every component on an active object.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}

  /// Classes with a lower number get each call first. Within one number, older components come first.
  virtual int CallOrder() const { return 0; }

 private:
  friend class SceneObject;
  friend class World;

  // The frame hooks. Override them as usual; they are private because these defaults take the component off the
  // hook's list, so an override must not call them.
  virtual void OnPhysicsStep() { Unhook(FrameHook::PhysicsStep); }
  virtual void OnFrame() { Unhook(FrameHook::Frame); }
  virtual void OnAfterFrame() { Unhook(FrameHook::AfterFrame); }
  virtual void OnBeforeRender() { Unhook(FrameHook::BeforeRender); }

  using Tracked::Retire;

  enum class Life { Unborn, Created, Started, Ending };

  void Unhook(FrameHook hook) { _unusedHooks |= 1 << static_cast<int>(hook); }
  bool Uses(FrameHook hook) const { return (_unusedHooks >> static_cast<int>(hook) & 1) == 0; }
  /// Kept out of line, so that `Object` stays small enough to inline everywhere.
  [[noreturn]] void FailOnNoObject() const;
  void Create();
  /// Brings `_isAwake` in line with the flags that it depends on, with the hook that goes with the change.
  void Refresh();
  void End();

  // What the walk over a frame hook's list reads of each component, its flags, lies next to its table pointer, in
  // the line that the call reaches anyway: the walk goes over hundreds of components spread over the heap.
  Life _life = Life::Unborn;
  int _unusedHooks = 0;
  bool _isEnabled = true;
  bool _isAwake = false;
  SceneObject* _object = nullptr;
  /// In the blocks, in steps of several, and kept when they are all stopped.
  std::vector<Routine, BlockAllocator<Routine>> _routines;
  /// `CallOrder`, then the number of components made before this one.
  std::pair<int, int64_t> _rank;
};

/// Destroys it at the end of this frame. Destroying what is already gone does nothing.
void Destroy(Handle<Component> component);
/// Runs its hooks and turns its handles false now. Its memory stays until the end of the frame.
void DestroyNow(Handle<Component> component);

}  // namespace darbi

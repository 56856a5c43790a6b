#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"

namespace darbi {

/// Owns every scene object and drives the components' hooks. It is the engine's own; the game goes through
/// `SceneObject`, `Component` and `Scenes`.
class World {
 public:
  using Objects = std::vector<Handle<SceneObject>>;

  ~World();

  SceneObject::ChildList& Roots() { return _roots; }
  int ObjectCount() const { return _objectCount; }

  // Scenes and templates are put together detached and without hooks, so that a mistake leaves no trace.

  Handle<SceneObject> CreateDetached(std::string name);
  static void AttachUnborn(SceneObject& object, std::unique_ptr<Component> component);
  /// Puts a detached object below the parent, or among the roots.
  static void Link(SceneObject& object, Handle<SceneObject> parent);
  /// Runs the creation hooks in and below these objects.
  static void CreateComponents(const Objects& objects);

  int64_t NextSerial() { return _serial++; }
  void QueueStart(Component& component) { _unstarted.push_back(component); }
  /// Runs the starts that are due, and then one of the frame hooks.
  void Dispatch(FrameHook hook);
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();

  void Doom(Tracked& objectOrComponent) { _doomed.push_back(objectOrComponent); }
  void DestroyDoomed();
  void DestroyComponent(Component& component);
  /// Runs all the hooks in and below these objects before any of them becomes unusable.
  void DestroyTrees(const Objects& tops);
  /// Destroys what is not kept across scenes, including what the destroy hooks create.
  void DestroyScene() { DestroyRoots(false); }
  void DestroyEverything() { DestroyRoots(true); }
  void ReleaseLater(std::unique_ptr<Tracked> thing) { _destroyed.push_back(std::move(thing)); }
  /// Frees the memory of what has been destroyed. No game code may be on the stack.
  void ReleaseDestroyed();

 private:
  using Components = std::vector<Handle<Component>>;

  static void SortByRank(Components& components);
  void RunStarts();
  /// Inline, because every component that a frame calls goes through it. A switch rather than a table of member
  /// pointers: the sanitizer build of g++ 12 calls a virtual hook through such a table without dispatching it.
  static void CallHook(Component& component, FrameHook hook) {
    switch (hook) {
      case FrameHook::PhysicsStep:
        component.OnPhysicsStep();
        return;
      case FrameHook::Frame:
        component.OnFrame();
        return;
      case FrameHook::AfterFrame:
        component.OnAfterFrame();
        return;
      case FrameHook::BeforeRender:
        component.OnBeforeRender();
        return;
    }
  }
  template <class Hook>
  void Notify(Hook hook);

  void DestroyRoots(bool evenKept);
  static void MarkEnding(SceneObject& object, Components& components);
  void Bury(SceneObject& object);

  SceneObject::ChildList _roots;
  Components _unstarted;
  /// For each frame hook, the started components that may use it, by rank.
  std::array<Components, 4> _hooked;
  std::vector<Handle<Tracked>> _doomed;
  std::vector<std::unique_ptr<Tracked>> _destroyed;
  int64_t _serial = 0;
  int _objectCount = 0;
};

}  // namespace darbi

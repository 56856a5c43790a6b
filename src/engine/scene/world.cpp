/*
 * Takes objects and components through their lives: detached, linked, created, started, called in
 * every frame, ended and released. A hook may create or destroy anything, so the loops that run
 * hooks hold handles and test each one before using it. Destroying a tree first runs the hooks of
 * all its components and then takes it apart; the memory waits in `_destroyed` until
 * ReleaseDestroyed, so that code still running on a destroyed thing does not lose it.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/containers.h"
#include "engine/scene/release_later.h"

namespace darbi {
namespace {

/// Hooks may create what then needs the same hook. After this many rounds it is taken for a loop and left.
constexpr int kMostRounds = 100;

}  // namespace

void ReleaseLater(std::unique_ptr<Tracked> thing) { Global<World>().ReleaseLater(std::move(thing)); }

World::~World() {
  // Only what the other globals made while they were torn down is left, and it is too late for its hooks.
  while (!_roots.IsEmpty()) Bury(*_roots.Items().back());
  ReleaseDestroyed();
}

Handle<SceneObject> World::CreateDetached(std::string name) {
  // Detached objects count too; Bury takes each one off again.
  ++_objectCount;
  return new SceneObject(std::move(name));  // `Bury` takes it over.
}

void World::AttachUnborn(SceneObject& object, std::unique_ptr<Component> component) {
  object.Attach(std::move(component));
}

// For an object that stands in no list yet, since it is not taken out of an earlier one. The
// parent is set first because the active state is worked out from it. The local pose stays, so the
// world pose has to be worked out anew.
void World::Link(SceneObject& object, Handle<SceneObject> parent) {
  object._parent = parent.Get();
  object.Siblings().Add(object);
  object.MarkPoseStale();
  object.RefreshActive();
}

void World::CreateComponents(const Objects& objects) {
  Snapshot<Handle<Component>> components;
  for (const Handle<SceneObject>& object : objects) object->CollectComponentsInChildren(components);
  // Most are in their order already, and the stable sort would take a buffer for nothing.
  const auto order = [](const Handle<Component>& each) { return each->CallOrder(); };
  // Equal orders keep the depth-first order of collecting: orders 0, -5, 0 run as -5, then the two
  // zeros as they stood.
  if (!std::ranges::is_sorted(components, {}, order)) std::ranges::stable_sort(components, {}, order);
  for (const Handle<Component>& component : components) {
    if (component) component->Create();
  }
}

void World::SortByRank(Components& components) {
  // Dead handles go first, because the sort reads the rank through each handle.
  std::erase_if(components, std::logical_not());
  std::ranges::sort(components, {}, [](const Handle<Component>& each) { return each->_rank; });
}

void World::RunStarts() {
  if (_unstarted.empty()) return;
  for (int round = 0; round < kMostRounds && !_unstarted.empty(); ++round) {
    // The list is copied and emptied, since a start hook may add to it; what it adds waits for the
    // next round. What is left after the last round stays for the next call.
    Snapshot batch(_unstarted);
    _unstarted.clear();
    SortByRank(batch);
    for (const Handle<Component>& component : batch) {
      if (!component || !component->_isAwake || component->_life != Component::Life::Created) continue;
      // Set before the hook runs, so that a component listed twice still starts only once.
      component->_life = Component::Life::Started;
      // It joins the list of every hook, used or not. Dispatch drops it from those that it does
      // not use after their next walk.
      for (Components& hooked : _hooked) hooked.push_back(component);
      Guarded([&] { component->OnStart(); });
    }
  }
  for (Components& hooked : _hooked) SortByRank(hooked);
}

void World::Dispatch(FrameHook hook) {
  RunStarts();
  // Only `RunStarts` adds to the list, so it cannot change under this walk.
  Components& hooked = _hooked[static_cast<size_t>(hook)];
  bool hasLeavers = false;
  for (const Handle<Component>& handle : hooked) {
    Component* component = handle.Get();
    if (component && component->_isAwake) Guarded([&] { CallHook(*component, hook); });
    // The pointer can still be read if the hook destroyed the component, because its memory is
    // kept. Leavers are only noted here, as erasing would upset the walk.
    hasLeavers |= !component || !component->Uses(hook);
  }
  if (hasLeavers) std::erase_if(hooked, [&](const Handle<Component>& each) { return !each || !each->Uses(hook); });
}

template <class Hook>
void World::Notify(Hook hook) {
  // A fresh list of all components on active objects, whether they are awake or not. Detached
  // trees are not reached, since the search starts at the roots.
  Components components = FindActiveComponents<Component>();
  SortByRank(components);
  for (const Handle<Component>& component : components) {
    if (component) Guarded([&] { hook(*component); });
  }
}

void World::NotifyPause(bool paused) {
  Notify([&](Component& component) { component.OnPause(paused); });
}

void World::NotifyFocus(bool focused) {
  Notify([&](Component& component) { component.OnFocus(focused); });
}

void World::NotifyQuit() {
  Notify([](Component& component) { component.OnQuit(); });
}

void World::DestroyDoomed() {
  for (int round = 0; round < kMostRounds && !_doomed.empty(); ++round) {
    // The list is swapped for an empty one, so that what the hooks doom goes to the next round.
    for (const Handle<Tracked>& doomed : std::exchange(_doomed, {})) {
      DestroyNow(doomed.As<SceneObject>());
      DestroyNow(doomed.As<Component>());
    }
  }
}

void World::DestroyComponent(Component& component) {
  if (component._life == Component::Life::Ending) return;
  SceneObject& object = component.Object();
  component.End();
  // Its hook may have destroyed the whole object.
  if (component.IsDestroyed()) return;
  component.Retire();
  // Looked up only now, since the hook may have added or removed components and so moved this one.
  const auto owned = std::ranges::find(object._components, &component, &std::unique_ptr<Component>::get);
  _destroyed.push_back(std::move(*owned));
  object._components.erase(owned);
}

void World::DestroyTrees(const Objects& tops) {
  Objects mine = tops;
  // A tree that is already ending belongs to a call further up the stack, which will bury it.
  std::erase_if(mine, [](const Handle<SceneObject>& top) { return !top || top->_isEnding; });
  // Hooks may add components to the dying trees. If one of three adds a fourth, the second round
  // ends just that one, and the third finds none and stops. Nothing is buried before that, so the
  // hooks find the trees whole.
  for (int round = 0; round < kMostRounds; ++round) {
    Components components;
    for (const Handle<SceneObject>& top : mine) {
      if (top) MarkEnding(*top, components);
    }
    if (components.empty()) break;
    for (const Handle<Component>& component : components) {
      if (component) component->End();
    }
  }
  for (const Handle<SceneObject>& top : mine) {
    // The handle is false by now if this top lay below an earlier one and was buried with it.
    if (top) Bury(*top);
  }
}

void World::DestroyRoots(bool evenKept) {
  for (int round = 0; round < kMostRounds; ++round) {
    // Copied anew in each round, since a destroy hook may have made further roots.
    Objects roots = _roots.Items();
    std::erase_if(roots,
                  [&](const Handle<SceneObject>& root) { return root->_isEnding || (root->_isKept && !evenKept); });
    if (roots.empty()) return;
    DestroyTrees(roots);
  }
}

void World::MarkEnding(SceneObject& object, Components& components) {
  object._isEnding = true;
  for (const auto& component : object._components) {
    if (component->_life != Component::Life::Ending) components.push_back(component.get());
  }
  for (const Handle<SceneObject>& child : object.Children()) MarkEnding(*child, components);
}

void World::Bury(SceneObject& object) {
  // Code that goes on with a destroyed object still finds it where it was.
  object.WorldPose();
  while (!object._children.IsEmpty()) Bury(*object.Children().back());
  (object._parent ? object._parent->_children : _roots).Remove(object);

  for (const auto& component : object._components) component->Retire();
  object._isEnding = true;
  object._isActiveInHierarchy = false;
  object.Retire();
  --_objectCount;
  // From here on the list owns the object, which until now was held by no owning pointer.
  _destroyed.emplace_back(&object);
}

void World::ReleaseDestroyed() {
  // A destructor may destroy further objects.
  while (!_destroyed.empty()) std::exchange(_destroyed, {}).clear();
}

}  // namespace darbi

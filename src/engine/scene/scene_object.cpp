#include "engine/scene/scene_object.h"

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/scene/world.h"

namespace darbi {
namespace {

/// The first of `objects`, or of those below them, that the path leads to.
template <class Accept>
Handle<SceneObject> FollowPath(const std::vector<Handle<SceneObject>>& objects, std::string_view path, Accept accept) {
  const size_t slash = path.find('/');
  for (const Handle<SceneObject>& object : objects) {
    if (!accept(*object)) continue;
    // Objects made from assets carry names with slashes in them.
    if (object->Name == path) return object;
    if (slash == path.npos || object->Name != path.substr(0, slash)) continue;
    if (const auto found = FollowPath(object->Children(), path.substr(slash + 1), accept)) return found;
  }
  return nullptr;
}

Handle<SceneObject> SearchActive(const std::vector<Handle<SceneObject>>& objects, std::string_view path) {
  Handle<SceneObject> found = FollowPath(objects, path, std::mem_fn(&SceneObject::IsActiveInHierarchy));
  for (size_t i = 0; !found && i < objects.size(); ++i) {
    if (objects[i]->IsActiveInHierarchy()) found = SearchActive(objects[i]->Children(), path);
  }
  return found;
}

}  // namespace

Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent) {
  const Handle<SceneObject> object = Global<World>().CreateDetached(std::move(name));
  World::Link(*object, parent);
  return object;
}

Handle<SceneObject> SceneObject::FindActive(std::string_view path) { return SearchActive(Roots(), path); }

const std::vector<Handle<SceneObject>>& SceneObject::Roots() { return Global<World>().Roots().Items(); }

void SceneObject::SetActive(bool active) {
  // The flags below follow this one and the parent's, so when it stays as it was, nothing changes.
  if (std::exchange(_isActiveSelf, active) != active) RefreshActive();
}

void SceneObject::SetParent(Handle<SceneObject> parent, Keep keep) {
  if (_isEnding || parent.Get() == _parent.Get()) return;
  if (parent && parent->IsWithin(*this)) Fail("the object \"{}\" cannot be put below itself", Name);
  const Pose pose = WorldPose();
  Siblings().Remove(*this);
  _parent = parent.Get();
  Siblings().Add(*this);
  MarkPoseStale();
  if (keep == Keep::WorldPose) SetWorldPose(pose);
  RefreshActive();
}

Handle<SceneObject> SceneObject::Find(std::string_view path) const {
  return FollowPath(Children(), path, [](const SceneObject&) { return true; });
}

Handle<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
  for (const Handle<SceneObject>& child : Children()) {
    if (child->Name == name) return child;
    if (const auto found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Handle<Component> SceneObject::AddComponent(std::unique_ptr<Component> component) {
  if (IsDestroyed()) Fail("a component cannot be added to the destroyed object \"{}\"", Name);
  Component& added = *component;
  Attach(std::move(component));
  added.Create();
  return added;
}

SceneObject::ChildList& SceneObject::Siblings() const { return _parent ? _parent->_children : Global<World>().Roots(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->_object = this;
  _components.push_back(std::move(component));
}

void SceneObject::RefreshActive() {
  // A visual that moves between parents of the same state, or is set active where it already is, changes nothing.
  if (IsDestroyed() || ShouldBeActive() == _isActiveInHierarchy) return;
  // All flags change before the first hook runs, since a hook may look at them or change them again.
  Snapshot<Handle<Component>> affected;
  SpreadActive(affected);
  for (const Handle<Component>& component : affected) {
    if (component && !component->_object->_isActiveInHierarchy) component->StopAllRoutines();
    if (component) component->Refresh();
  }
}

void SceneObject::SpreadActive(std::vector<Handle<Component>>& affected) {
  const bool isActive = ShouldBeActive();
  if (std::exchange(_isActiveInHierarchy, isActive) == isActive) return;
  for (const auto& component : _components) affected.push_back(component.get());
  for (const Handle<SceneObject>& child : Children()) child->SpreadActive(affected);
}

void Destroy(Handle<SceneObject> object) {
  if (object) Global<World>().Doom(*object);
}

void DestroyNow(Handle<SceneObject> object) {
  if (object) Global<World>().DestroyTrees({object});
}

}  // namespace darbi

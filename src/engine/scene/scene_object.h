#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/blocks.h"
#include "engine/base/global.h"
#include "engine/base/placed_list.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace darbi {

/// What stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A named node of the scene, with a pose, ordered children and components. The scene owns it. Objects and components
/// take their memory from the blocks, so that a pool of visuals that has to make one seldom goes to the heap.
class alignas(64) SceneObject final : public Tracked, public FromBlocks {
  /// Where an object stands among its parent's children, or among the roots.
  struct SiblingPlace {
    static size_t& Of(SceneObject& object) { return object._siblingIndex; }
  };

 public:
  /// The children of one parent, or the roots of the scene, oldest first. Bullets' visuals leave a layer of thousands
  /// as often as others join it.
  using ChildList = PlacedList<SceneObject, SiblingPlace>;

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
  };

  // What reading the pose and moving the object touch comes first, in the first two of its cache lines, which it
  // begins: a frame moves and reads hundreds of objects spread over the heap.
  mutable Pose _world;
  mutable bool _isWorldPoseStale = true;
  /// No child's world pose is clean: each is stale, and so is all below it, or there is none. Marking them again would
  /// change nothing, and need not reach for them: a unit moves and turns in every frame, and nothing reads its model,
  /// bars and markers in most of those; a bullet's visual has no children, and is told so here, in the line that
  /// moving it touches anyway. A child that joins is made stale as it joins.
  mutable bool _areChildrenStale = true;
  bool _isActiveSelf = true;
  bool _isActiveInHierarchy = true;
  bool _isKept = false;
  bool _isEnding = false;
  Pose _local;
  Handle<SceneObject> _parent;
  ChildList _children;

 public:
  /// A new active object at its parent's origin, or at the scene's.
  static Handle<SceneObject> Create(std::string name, Handle<SceneObject> parent = nullptr);
  /// The first object that is active in the hierarchy and has that name, or that path of names ("Map/Lights").
  static Handle<SceneObject> FindActive(std::string_view path);
  /// The objects without a parent, oldest first.
  static const std::vector<Handle<SceneObject>>& Roots();

  std::string Name;
  /// The key of the pool that it came from; empty when it came from none.
  std::string PoolKey;
  /// 0 to 31; ray casts choose by it.
  int Layer = 0;

  /// Its own flag. It is active in the hierarchy when its ancestors' flags are set too.
  bool IsActiveSelf() const { return _isActiveSelf; }
  bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
  void SetActive(bool active);

  /// The object and all below it outlive scene changes, for as long as it has no parent.
  void KeepAcrossScenes() { _isKept = true; }

  // The hierarchy

  Handle<SceneObject> Parent() const { return _parent; }
  /// Makes it the parent's last child. An object that is being destroyed stays where it is.
  void SetParent(Handle<SceneObject> parent, Keep keep = Keep::WorldPose);
  const std::vector<Handle<SceneObject>>& Children() const { return _children.Items(); }
  /// Room for `count` children without growing, for a parent that knows how many it may hold.
  void ReserveChildren(size_t count) { _children.Reserve(count); }
  /// The first child of that name, active or not, or the object at a path of names ("Body/Hand").
  Handle<SceneObject> Find(std::string_view path) const;
  /// The first object of that name anywhere below, depth first.
  Handle<SceneObject> FindDescendant(std::string_view name) const;
  /// True also for the object itself.
  bool IsWithin(const SceneObject& ancestor) const;

  // The pose relative to the parent

  Vec3 LocalPosition() const { return _local.position; }
  Quat LocalRotation() const { return _local.rotation; }
  Vec3 LocalEulerAngles() const { return Math::ToEuler(_local.rotation); }
  Vec3 LocalScale() const { return _local.scale; }
  /// A position or rotation that is not finite is refused with an error, here and below.
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(Math::FromEuler(angles)); }
  void SetLocalScale(Vec3 scale);

  // The pose in the world

  Vec3 Position() const { return WorldPose().position; }
  Quat Rotation() const { return WorldPose().rotation; }
  Vec3 EulerAngles() const { return Math::ToEuler(Rotation()); }
  /// The product of the scales along the hierarchy, axis by axis.
  Vec3 WorldScale() const { return WorldPose().scale; }
  Vec3 Forward() const { return Rotation() * Math::kForward; }
  Vec3 Right() const { return Rotation() * Math::kRight; }
  Vec3 Up() const { return Rotation() * Math::kUp; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 angles) { SetRotation(Math::FromEuler(angles)); }
  /// A zero direction keeps the rotation, and so does looking at its own position.
  void SetForward(Vec3 direction);
  void LookAt(Vec3 point) { SetForward(point - Position()); }

  /// These move and turn it along its own axes.
  void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
  void Rotate(Vec3 angles) { SetLocalRotation(glm::normalize(_local.rotation * Math::FromEuler(angles))); }

  /// From its own space to the world's, and back.
  Vec3 TransformPoint(Vec3 point) const;
  Vec3 InverseTransformPoint(Vec3 point) const;

  // Components. Searches match base classes too, and go in the order of adding, depth first.

  /// The component's creation hook has run when this returns.
  template <std::derived_from<Component> T>
  Handle<T> AddComponent() {
    return AddComponent(std::make_unique<T>()).template As<T>();
  }
  Handle<Component> AddComponent(std::unique_ptr<Component> component);

  template <class T>
  Handle<T> GetComponent() const {
    for (const auto& component : _components) {
      if (T* match = Match<T>(*component)) return match;
    }
    return nullptr;
  }

  template <class T>
  Handle<T> GetOrAddComponent() {
    const Handle<T> present = GetComponent<T>();
    return present ? present : AddComponent<T>();
  }

  /// Looks at the object itself and at all below it, active or not.
  template <class T>
  Handle<T> GetComponentInChildren() const {
    Handle<T> match = GetComponent<T>();
    const std::vector<Handle<SceneObject>>& children = Children();
    for (size_t i = 0; !match && i < children.size(); ++i) match = children[i]->GetComponentInChildren<T>();
    return match;
  }

  template <class T>
  Handle<T> GetComponentInParent() const {
    const Handle<T> match = GetComponent<T>();
    return match || !_parent ? match : _parent->GetComponentInParent<T>();
  }

  /// Appends the object's own matches to `matches`; a `Snapshot` there saves the allocation.
  template <class T>
  void CollectComponents(std::vector<Handle<T>>& matches) const {
    for (const auto& component : _components) {
      if (T* match = Match<T>(*component)) matches.push_back(match);
    }
  }

  template <class T>
  void CollectComponentsInChildren(std::vector<Handle<T>>& matches) const {
    CollectComponents(matches);
    for (const auto& child : Children()) child->CollectComponentsInChildren(matches);
  }

  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren() const {
    std::vector<Handle<T>> matches;
    CollectComponentsInChildren(matches);
    return matches;
  }

 private:
  friend class World;
  using Tracked::Retire;

  /// The component as a T, or null. Nothing derives from a final class, so there the type alone decides, as the cast
  /// would, and it is much quicker to compare.
  template <class T>
  static T* Match(Component& component) {
    if constexpr (std::is_final_v<T> && std::derived_from<T, Component>) {
      return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
    } else {
      return dynamic_cast<T*>(&component);
    }
  }

  explicit SceneObject(std::string name) : Name(std::move(name)) {}

  const Pose& WorldPose() const {
    if (_isWorldPoseStale) UpdateWorldPose();
    return _world;
  }
  void UpdateWorldPose() const;
  void MarkPoseStale() {
    // Whatever is below a stale object is stale already.
    if (std::exchange(_isWorldPoseStale, true) || _areChildrenStale) return;
    MarkChildrenStale();
  }
  void MarkChildrenStale();
  /// Its world pose is worked out or set, so its parent's children are no longer all stale.
  void MarkPoseClean() const {
    _isWorldPoseStale = false;
    if (SceneObject* parent = _parent.Get(); parent && parent->_areChildrenStale) parent->_areChildrenStale = false;
  }
  void SetWorldPose(const Pose& pose);

  ChildList& Siblings() const;
  void Attach(std::unique_ptr<Component> component);
  bool ShouldBeActive() const { return _isActiveSelf && (!_parent || _parent->_isActiveInHierarchy); }
  void RefreshActive();
  void SpreadActive(std::vector<Handle<Component>>& affected);

  size_t _siblingIndex = ChildList::kNowhere;
  std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>> _components;
};

/// Destroys it and all below it at the end of this frame. Destroying what is already gone does nothing.
void Destroy(Handle<SceneObject> object);
/// Runs the hooks and turns the handles false now. The memory stays until the end of the frame.
void DestroyNow(Handle<SceneObject> object);

/// The component in `Global<Handle<T>>()`. When there is none, one is made on a new object of that name, which goes
/// with the scene. The component's creation hook already finds it there.
template <class T>
T& SceneInstance(std::string_view objectName) {
  if (const Handle<T> present = Global<Handle<T>>()) return *present;
  auto fresh = std::make_unique<T>();
  T& instance = *fresh;
  Global<Handle<T>>() = instance;
  SceneObject::Create(std::string(objectName))->AddComponent(std::move(fresh));
  return instance;
}

/// The same for a component that outlives the scenes.
template <class T>
T& KeptInstance(std::string_view objectName) {
  T& instance = SceneInstance<T>(objectName);
  instance.Object().KeepAcrossScenes();
  return instance;
}

/// Every component of that class on an object that is active in the hierarchy.
template <class T>
std::vector<Handle<T>> FindActiveComponents() {
  std::vector<Handle<T>> matches;
  for (const auto& root : SceneObject::Roots()) root->CollectComponentsInChildren(matches);
  std::erase_if(matches, [](Handle<T> each) { return !each->Object().IsActiveInHierarchy(); });
  return matches;
}

}  // namespace darbi

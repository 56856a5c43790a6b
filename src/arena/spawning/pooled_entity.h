#pragma once

#include <typeinfo>

#include "arena/spawning/object_pool_mgr.h"
#include "units/entity.h"

namespace darbi {

/// Whether the object is exactly a T, or nothing yet. One model may serve as hero, vehicle, monster, summon and prop,
/// but an object stays what it first became, with that kind's controller, bar and hang points.
template <std::derived_from<Entity> T>
bool CanBecome(const SceneObject& object) {
  const Entity* entity = object.GetComponent<Entity>().Get();
  return !entity || typeid(*entity) == typeid(T);
}

/// An object of that model from the pool, still under its holder, that is a T or can become one.
template <std::derived_from<Entity> T>
SceneObject& TakeModel(const std::string& model) {
  SceneObject& object = *ObjectPoolMgr::Instance().Spawn(model, CanBecome<T>);
  // Only a template that names another kind itself gets here.
  if (!CanBecome<T>(object)) DestroyNow(Handle<Component>(object.GetComponent<Entity>()));
  return object;
}

/// Puts the object under its layer, makes it a T and initialises that. When this raises, the object is back in the
/// pool.
template <std::derived_from<Entity> T, class... Data>
Handle<T> BringToLife(SceneObject& object, Handle<SceneObject> layer, Data... data) {
  try {
    object.SetParent(layer);
    const Handle<T> entity = object.GetOrAddComponent<T>();
    entity->Init(std::move(data)...);
    return entity;
  } catch (...) {
    ObjectPoolMgr::Instance().GiveBack(object);
    throw;
  }
}

/// A row's `ModelScale` is a percentage.
inline void ApplyModelScale(SceneObject& object, int modelScale) {
  object.SetLocalScale(Vec3(static_cast<float>(modelScale) / 100));
}

}  // namespace darbi

/*
 * Builds a table of named points when the entity is created and answers lookups from it, with the
 * entity's own object as the fallback.
 */
#include "units/entity.h"

#include <array>

namespace darbi {
namespace {

struct StandardPoint {
  const char* name;
  float height;
};

constexpr std::array<StandardPoint, 5> kStandardPoints{
    {{"BloodPoint", 5}, {"ChatPoint", 5}, {"buffClockPoint", 4.5f}, {"hurtPoint", 3}, {"FootPoint", 0}}};

}  // namespace

void Entity::OnCreate() {
  // The standard points go in before the model is walked. TryAdd keeps the first entry, so a model
  // object called "FootPoint" does not replace the standard one.
  for (const StandardPoint& standard : kStandardPoints) {
    const Handle<SceneObject> point = SceneObject::Create(standard.name, Object());
    point->SetLocalPosition({0, standard.height, 0});
    HangPointsDic.Set(standard.name, point);
  }
  BloodPoint = HangPointsDic.At("BloodPoint");
  RegisterHangPoints(Object());
}

void Entity::OnDestroy() {
  // The object may live on with another entity, as when a hero's becomes the vehicle's.
  for (const StandardPoint& standard : kStandardPoints) {
    const Handle<SceneObject> point = HangPointsDic.GetOr(standard.name);
    // A point that has since been moved under another object is left alone.
    if (point && point->Parent() == &Object()) Destroy(point);
  }
}

void Entity::RegisterHangPoints(SceneObject& object) {
  HangPointsDic.TryAdd(object.Name, object);
  for (const Handle<SceneObject> child : object.Children()) {
    // An inactive child is skipped with everything below it, even children that are active
    // themselves.
    if (child->IsActiveSelf()) RegisterHangPoints(*child);
  }
}

SceneObject& Entity::GetHangPoint(const std::string& name) const {
  const Handle<SceneObject> point = HangPointsDic.GetOr(name);
  return point ? *point : Object();
}

}  // namespace darbi

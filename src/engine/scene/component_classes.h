#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "engine/scene/scene_object.h"

namespace darbi {

/// A component class as scenes, templates and scripts know it.
struct ComponentClass {
  std::unique_ptr<Component> (*create)();
  void (*setFields)(Component& component, const Json& fields, const JsonReading& reading);
  bool (*matches)(const Component& component);

  static void Register(std::string_view name, ComponentClass type);
  /// Raises for a name that was never registered.
  static ComponentClass Named(std::string_view name);
};

/// Lets scenes and templates create T by that name and set the fields of its field list, if it has one.
template <std::derived_from<Component> T>
void RegisterComponent(std::string_view name) {
  const auto setFields = []([[maybe_unused]] Component& component, const Json& fields,
                            [[maybe_unused]] const JsonReading& reading) {
    if constexpr (Record<T>) {
      JsonConverter<T>::Read(fields, static_cast<T&>(component), reading);
    } else if (!fields.AsObject().empty()) {
      Fail("{}: the class has no fields", fields.AsObject().front().first);
    }
  };
  ComponentClass::Register(name, {[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, setFields,
                                  [](const Component& each) { return dynamic_cast<const T*>(&each) != nullptr; }});
}

/// Finds the objects that the fields of one component point at, while its scene or template is being read.
class SceneReferences {
 public:
  SceneReferences(SceneObject& owner, const std::vector<Handle<SceneObject>>& roots) : _owner(owner), _roots(roots) {}

  /// "Body/Hand" starts at the component's object, "." is that object and ".." its parent; "/Map/Lights" starts at
  /// the top of the file. Raises when nothing is there.
  SceneObject& Resolve(std::string_view path) const;

 private:
  SceneObject& _owner;
  const std::vector<Handle<SceneObject>>& _roots;
};

/// A field that points at an object, or at the first component of its class on one, is written as that object's path.
template <class T>
struct JsonConverter<Handle<T>> {
  static void Read(const Json& json, Handle<T>& value, const JsonReading& reading) {
    value = nullptr;
    if (json.IsNull()) return;
    SceneObject& object = Require(reading.references, "the scene").Resolve(json.AsText());
    if constexpr (std::same_as<T, SceneObject>) {
      value = object;
    } else {
      value = object.GetComponent<T>();
      if (!value) Fail("\"{}\" has no {}", json.AsText(), TypeName(typeid(T)));
    }
  }
};

}  // namespace darbi

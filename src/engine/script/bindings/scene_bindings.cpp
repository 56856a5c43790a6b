/*
 * Offers scene objects, components, templates and scene loading to scripts. Scripts name component
 * classes by text, so the lookups here collect components without regard to class and then filter
 * them by the class of that name. BindScene is the entry point. Most entries pass straight on to
 * the engine's methods, while IsAlive and Destroy take an untyped Value because they must also
 * accept what is no longer alive.
 */
#include "engine/scene/component_classes.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/module.h"

namespace darbi::script {
namespace {

using Components = std::vector<Handle<Component>>;

// Keeps the components of the named class, in the order they came. The list is taken by value, so
// a caller can move its own in and get it back shortened.
Components OfClass(Components components, std::string_view className) {
  const ComponentClass type = ComponentClass::Named(className);
  // The test for an empty handle has to come first, because matching dereferences it.
  std::erase_if(components, [&](Handle<Component> each) { return !each || !type.matches(*each); });
  return components;
}

// Turns "none found" into a null handle, so callers need not look at an empty list.
Handle<Component> First(const Components& components) { return components.empty() ? nullptr : components.front(); }

// Looks only at the components of this one object; the variants below also search the objects
// under it.
Handle<Component> GetComponent(const SceneObject& object, std::string_view className) {
  Components components;
  object.CollectComponents(components);
  return First(OfClass(std::move(components), className));
}

// Fetches everything derived from Component first, because the wanted class is known only by name
// at run time and cannot be a template argument.
Components GetComponentsInChildren(const SceneObject& object, std::string_view className) {
  return OfClass(object.GetComponentsInChildren<Component>(), className);
}

void BindObjects(Module& module) {
  // Properties with a second accessor can be assigned by scripts. SetParent has a default, so a
  // script that names only the parent keeps the object where it is in the world.
  module.Class<SceneObject>("Engine.SceneObject")
      .Static("New", &SceneObject::Create)
      .Static("FindActive", &SceneObject::FindActive)
      .Property("Name", &SceneObject::Name)
      .Property("Layer", &SceneObject::Layer)
      .Property("IsActiveSelf", &SceneObject::IsActiveSelf)
      .Property("IsActiveInHierarchy", &SceneObject::IsActiveInHierarchy)
      .Method("SetActive", &SceneObject::SetActive)
      .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
      .Property("Parent", &SceneObject::Parent)
      .Method("SetParent", &SceneObject::SetParent, Keep::WorldPose)
      .Property("Children", &SceneObject::Children)
      .Method("Find", &SceneObject::Find)
      .Method("FindDescendant", &SceneObject::FindDescendant)
      .Property("LocalPosition", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition)
      .Property("LocalRotation", &SceneObject::LocalRotation, &SceneObject::SetLocalRotation)
      .Property("LocalEulerAngles", &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles)
      .Property("LocalScale", &SceneObject::LocalScale, &SceneObject::SetLocalScale)
      .Property("Position", &SceneObject::Position, &SceneObject::SetPosition)
      .Property("Rotation", &SceneObject::Rotation, &SceneObject::SetRotation)
      .Property("EulerAngles", &SceneObject::EulerAngles, &SceneObject::SetEulerAngles)
      .Property("WorldScale", &SceneObject::WorldScale)
      .Property("Forward", &SceneObject::Forward, &SceneObject::SetForward)
      .Property("Right", &SceneObject::Right)
      .Property("Up", &SceneObject::Up)
      .Method("LookAt", &SceneObject::LookAt)
      .Method("Translate", &SceneObject::Translate)
      .Method("Rotate", &SceneObject::Rotate)
      .Method("TransformPoint", &SceneObject::TransformPoint)
      .Method("InverseTransformPoint", &SceneObject::InverseTransformPoint)
      .Method("AddComponent",
              [](SceneObject& object, std::string_view className) {
                // The class is looked up by name, makes a new component, and the object takes it
                // over.
                return object.AddComponent(ComponentClass::Named(className).create());
              })
      .Method("GetComponent", &GetComponent)
      .Method("GetComponentsInChildren", &GetComponentsInChildren)
      .Method("GetComponentInChildren", [](const SceneObject& object, std::string_view className) {
        // Builds the whole filtered list and takes its front, so it agrees with the first entry of
        // GetComponentsInChildren.
        return First(GetComponentsInChildren(object, className));
      });

  module.Statics("Engine.Keep").Constant("WorldPose", Keep::WorldPose).Constant("LocalPose", Keep::LocalPose);
}

}  // namespace

void BindScene(Module& module) {
  BindObjects(module);

  module.Class<Component>("Engine.Component")
      .Property("Object", &Component::Object)
      .Property("Enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Property("IsActiveAndEnabled", &Component::IsActiveAndEnabled)
      .Method("StartRoutine", &Component::StartRoutine)
      .Method("StopAllRoutines", &Component::StopAllRoutines);

  module.Class<Template>("Engine.Template").Method("Instantiate", &Template::Instantiate);

  module.Statics("Engine.Scenes")
      .StaticProperty("CurrentName", &Scenes::CurrentName)
      .Static("Load", &Scenes::Load)
      .Static("LoadAsync", &Scenes::LoadAsync);

  // Both functions take a Value since a parameter of an object type would raise an error for a
  // destroyed object before the function could run.
  module.Statics("Engine")
      .Static("IsAlive", [](const Value& object) { return object.IsLiveObject(); })
      .Static("Destroy", [](const Value& target) {
        // Destroying nil or something already destroyed does nothing, so scripts may call this
        // twice.
        if (!target.IsLiveObject()) return;
        // The two kinds have separate Destroy overloads, so the choice is made here at run time.
        // Whatever is not a component is converted as a scene object.
        target.Is<Component>() ? Destroy(target.As<Handle<Component>>()) : Destroy(target.As<Handle<SceneObject>>());
      });
}

}  // namespace darbi::script

/*
 * Keeps the component classes by name for scenes and templates, and resolves the object paths in
 * their fields. A path is walked piece by piece from the owner or the top of the file, and a
 * missing name ends the walk.
 */
#include "engine/scene/component_classes.h"

#include "engine/base/global.h"

namespace darbi {
namespace {

struct Registry {
  OrderedMap<std::string, ComponentClass> classes;
};

Handle<SceneObject> FindNamed(const std::vector<Handle<SceneObject>>& objects, std::string_view name) {
  const auto found = std::ranges::find_if(objects, [&](const Handle<SceneObject>& each) { return each->Name == name; });
  return found == objects.end() ? nullptr : *found;
}

}  // namespace

void ComponentClass::Register(std::string_view name, ComponentClass type) {
  Global<Registry>().classes.Set(std::string(name), type);
}

ComponentClass ComponentClass::Named(std::string_view name) {
  const ComponentClass* type = Global<Registry>().classes.Find(std::string(name));
  if (!type) Fail("there is no component class \"{}\"", name);
  return *type;
}

SceneObject& SceneReferences::Resolve(std::string_view path) const {
  // None stands for the top of the file.
  Handle<SceneObject> at = path.starts_with('/') ? nullptr : &_owner;
  for (const std::string& name : Text::Split(path, "/", Text::EmptyPieces::Drop)) {
    if (name == ".." && at) {
      // Above a top object this gives none, the top of the file: from the top object "Body",
      // "../Map" finds the top object "Map", while ".." alone raises.
      at = at->Parent();
    } else if (name != ".") {
      at = FindNamed(at ? at->Children() : _roots, name);
      if (!at) break;
    }
  }
  if (!at) Fail("there is no object \"{}\"", path);
  return *at;
}

}  // namespace darbi

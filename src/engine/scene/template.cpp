/*
 * Parses JSON text into descriptions of objects and builds trees of scene objects from them. The
 * Builder works in two passes: it makes every object and component, remembering which description
 * each component came from, and then sets the fields. What it builds stays outside the scene;
 * Instantiate goes on to link the roots and run the creation hooks, while BuildDetached leaves
 * both to its caller.
 */
#include "engine/scene/template.h"

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/scene/component_classes.h"
#include "engine/scene/world.h"

namespace darbi {
namespace {

struct SceneFile {
  DARBI_RECORD(SceneFile);
  DARBI_FIELD(std::vector<ObjectDescription>, objects);
};

/// Makes all objects and components first and sets the fields afterwards, since a field may point at any of them. Its
/// lists are kept buffers, so that a warm pool's new instance costs only the memory of its objects.
class Builder {
 public:
  /// Into `roots`, which is empty.
  void Build(const std::vector<ObjectDescription>& descriptions, World::Objects& roots) {
    _roots = &roots;
    try {
      for (const ObjectDescription& root : descriptions) AddObject(root, nullptr);
      for (const Unset& each : _unset) SetFields(each);
    } catch (...) {
      // Each object is linked or listed as a root before its values are read, so the roots in the
      // list lead to all that was made before the error.
      Global<World>().DestroyTrees(roots);
      roots.clear();
      throw;
    }
  }

 private:
  // A component whose fields are still to be set. The plain pointers hold for the length of a
  // build: the descriptions do not change, and attaching moves only the owning pointer, not the
  // component.
  struct Unset {
    Component* component;
    const ComponentDescription* description;
    ComponentClass type;
  };

  // For an object "Hand" below a root "Body" this gives "/Body/Hand".
  static std::string PathOf(const SceneObject& object) {
    return (object.Parent() ? PathOf(*object.Parent()) : "") + "/" + object.Name;
  }

  /// Runs `step`, with the object's path in front of an error.
  template <class Step>
  static void AtObject(const SceneObject& object, Step step) {
    // The path is put together only after an error, so a step that succeeds pays for no string.
    try {
      step();
    } catch (const Error& error) {
      Fail("{}: {}", PathOf(object), error.what());
    }
  }

  void AddObject(const ObjectDescription& description, Handle<SceneObject> parent) {
    SceneObject& object = *Global<World>().CreateDetached(description.name);
    if (parent) {
      World::Link(object, parent);
    } else {
      _roots->push_back(object);
    }
    AtObject(object, [&] {
      object.Layer = description.layer;
      object.SetActive(description.active);
      object.SetLocalPosition(description.position);
      object.SetLocalEulerAngles(description.rotation);
      object.SetLocalScale(description.scale);
      for (const ComponentDescription& each : description.components) AddComponent(each, object);
    });
    // Outside AtObject, so that an error in a child carries the child's path alone, not each
    // ancestor's in front of it.
    for (const ObjectDescription& child : description.children) AddObject(child, object);
  }

  void AddComponent(const ComponentDescription& description, SceneObject& object) {
    const ComponentClass type = ComponentClass::Named(description.className);
    std::unique_ptr<Component> component = type.create();
    component->SetEnabled(description.enabled);
    // The address is noted before the next line moves the component away.
    _unset.push_back({component.get(), &description, type});
    World::AttachUnborn(object, std::move(component));
  }

  void SetFields(const Unset& unset) const {
    SceneObject& object = unset.component->Object();
    const SceneReferences references(object, *_roots);
    AtObject(object, [&] {
      ReadAt(unset.description->className, [&] {
        unset.type.setFields(*unset.component, unset.description->fields, {.strict = true, .references = &references});
      });
    });
  }

  World::Objects* _roots = nullptr;
  Snapshot<Unset> _unset;
};

}  // namespace

// The single object becomes a list of one, so that the Builder treats templates and scenes alike.
Template Template::Parse(std::string source, std::string_view text) {
  auto root = ReadAt(source, [&] { return FromJsonText<ObjectDescription>(text, kStrictJson); });
  return {std::move(source), {std::move(root)}};
}

Template Template::ParseScene(std::string source, std::string_view text) {
  auto file = ReadAt(source, [&] { return FromJsonText<SceneFile>(text, kStrictJson); });
  return {std::move(source), std::move(file.objects)};
}

Handle<SceneObject> Template::Instantiate(Handle<SceneObject> parent) const {
  Snapshot<Handle<SceneObject>> roots;
  ReadAt(_source, [&] { Builder().Build(_roots, roots); });
  // All roots are linked before the first hook runs, and an error in building has raised by now,
  // with the parent untouched.
  for (const Handle<SceneObject>& root : roots) World::Link(*root, parent);
  World::CreateComponents(roots);
  return roots.empty() ? nullptr : roots.front();
}

// Goes through a whole build, fields included, and throws the trees away without linking them to
// the scene.
void Template::Check() const { Global<World>().DestroyTrees(BuildDetached()); }

std::vector<Handle<SceneObject>> Template::BuildDetached() const {
  World::Objects roots;
  ReadAt(_source, [&] { Builder().Build(_roots, roots); });
  return roots;
}

}  // namespace darbi

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "engine/scene/scene_object.h"

namespace darbi {

struct ComponentDescription {
  DARBI_RECORD(ComponentDescription);
  DARBI_FIELD_NAMED("class", className, std::string);
  DARBI_FIELD_INIT(bool, enabled) = true;
  DARBI_FIELD_INIT(Json, fields) = Json::Object();
};

/// One object of a scene or template file. The pose is relative to the parent, with the rotation as Euler angles.
struct ObjectDescription {
  DARBI_RECORD(ObjectDescription);
  DARBI_FIELD(std::string, name);
  DARBI_FIELD_INIT(bool, active) = true;
  DARBI_FIELD(int, layer);
  DARBI_FIELD(Vec3, position);
  DARBI_FIELD(Vec3, rotation);
  DARBI_FIELD_INIT(Vec3, scale){1};
  DARBI_FIELD(std::vector<ComponentDescription>, components);
  DARBI_FIELD(std::vector<ObjectDescription>, children);
};

/// Trees of objects that can be made any number of times. A scene's file lists them under "objects"; a template's file
/// is one of them. Every error names the file and the place in it.
class Template {
 public:
  Template() = default;
  Template(std::string source, std::vector<ObjectDescription> roots)
      : _source(std::move(source)), _roots(std::move(roots)) {}

  /// `source` is the file's name, for messages.
  static Template Parse(std::string source, std::string_view text);
  static Template ParseScene(std::string source, std::string_view text);

  /// Makes the objects, runs their creation hooks, and answers the first root. Poses are taken as local ones.
  Handle<SceneObject> Instantiate(Handle<SceneObject> parent = nullptr) const;

  /// Raises what `Instantiate` would about classes, fields and references, without running a hook.
  void Check() const;

  /// Makes the objects with their fields set, but outside the scene and with no hook run yet.
  std::vector<Handle<SceneObject>> BuildDetached() const;

 private:
  std::string _source;
  std::vector<ObjectDescription> _roots;
};

/// A component's field may hold a whole template, written in place.
template <>
struct JsonConverter<Template> {
  static void Read(const Json& json, Template& value, const JsonReading&) {
    value = Template("a template in a field", {FromJson<ObjectDescription>(json, kStrictJson)});
  }
};

}  // namespace darbi

#pragma once

#include <string>

#include "engine/base/containers.h"
#include "engine/scene/scene_object.h"

namespace darbi {

/// Something on the map with named points that bars, bubbles and effects hang on: a unit or a dropped prop.
class Entity : public Component {
 public:
  /// Five standard points, then every object of the model that was active at creation; the first of a name wins.
  OrderedMap<std::string, Handle<SceneObject>> HangPointsDic;
  /// The point over its head, where bars go.
  Handle<SceneObject> BloodPoint;

  Vec3 Position() const { return Object().Position(); }
  Vec3 Forward() const { return Object().Forward(); }

  /// Its own object when it has no point of that name.
  SceneObject& GetHangPoint(const std::string& name) const;

  virtual void Reset() {}

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RegisterHangPoints(SceneObject& object);
};

}  // namespace darbi

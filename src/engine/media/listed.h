#pragma once

#include <vector>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/scene/component.h"

namespace darbi {

/// The base of a component class whose members are few and asked for every frame, so that they are kept in a list
/// rather than searched for in the scene.
template <class T>
class Listed : public Component {
 public:
  /// Those that are active and enabled, in the order they became so.
  static const std::vector<Handle<T>>& AllEnabled() { return Global<List>().members; }

 protected:
  void OnEnable() override { Global<List>().members.push_back(static_cast<T*>(this)); }
  void OnDisable() override { RemoveFirst(Global<List>().members, Handle(static_cast<T*>(this))); }

 private:
  struct List {
    std::vector<Handle<T>> members;
  };
};

}  // namespace darbi

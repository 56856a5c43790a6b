#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace darbi {

/// A tool for tidying a map: it lists the childless objects that draw nothing, and hides, shows or deletes them.
class FindObjectRoot : public Component {
 public:
  /// Adds the childless objects below `top` whose mesh renderer is disabled to the list.
  void Find(const SceneObject& top);
  /// Adds those that have no mesh renderer.
  void FindEmptyGO(const SceneObject& top);

  void FindDisableObject() { Find(Object()); }
  void HideDisableObject() { SetListedActive(false); }
  void ShowDisableObject() { SetListedActive(true); }
  /// Lists the empty objects below its own, and destroys all that are listed, whichever search found them.
  void DelDisableObject();

 private:
  void ListLeaves(const SceneObject& top, bool (*isWanted)(const SceneObject&));
  void SetListedActive(bool active);

  std::vector<Handle<SceneObject>> _deleList;
};

}  // namespace darbi

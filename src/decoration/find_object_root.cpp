/*
 * Collects childless objects by walking the tree, then switches or destroys them. Searches append
 * to one list without clearing it, so their results add up until a deletion empties it.
 */
#include "decoration/find_object_root.h"

#include "engine/media/render/renderer.h"

namespace darbi {

void FindObjectRoot::Find(const SceneObject& top) {
  ListLeaves(top, [](const SceneObject& leaf) {
    const Handle<MeshRenderer> renderer = leaf.GetComponent<MeshRenderer>();
    return renderer && !renderer->IsEnabled();
  });
}

void FindObjectRoot::FindEmptyGO(const SceneObject& top) {
  ListLeaves(top, [](const SceneObject& leaf) { return !leaf.GetComponent<MeshRenderer>(); });
}

void FindObjectRoot::DelDisableObject() {
  FindEmptyGO(Object());
  // The list is emptied before anything is destroyed, so no destroyed object stays listed.
  for (const Handle<SceneObject>& object : std::exchange(_deleList, {})) DestroyNow(object);
}

void FindObjectRoot::ListLeaves(const SceneObject& top, bool (*isWanted)(const SceneObject&)) {
  for (const Handle<SceneObject>& child : top.Children()) {
    // An object with children is never listed itself, only searched.
    if (!child->Children().empty()) {
      ListLeaves(*child, isWanted);
    } else if (isWanted(*child)) {
      _deleList.push_back(child);
    }
  }
}

void FindObjectRoot::SetListedActive(bool active) {
  for (const Handle<SceneObject>& object : Snapshot(_deleList)) {
    if (object) object->SetActive(active);
  }
}

}  // namespace darbi

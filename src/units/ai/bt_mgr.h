#pragma once

#include "engine/scene/component.h"

namespace darbi {

class TreeWorkspace;

/// Points the tree workspace at the binary XML packages. A scene places it; no tree loads before it has been created.
class BTMgr : public Component {
 public:
  static void InitArbos();
  /// Names the game's agent descriptions, unless the workspace has them already.
  static void AddMetaFiles(TreeWorkspace& workspace);

 protected:
  void OnCreate() override { InitArbos(); }
};

}  // namespace darbi

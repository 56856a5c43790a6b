#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace darbi {

namespace gui {
class Panel;
class Transition;
}  // namespace gui

/// The one line of text that rises from a prop when it is picked up.
class ItemTip {
 public:
  static ItemTip& Instance();

  /// Takes the tip of the fight display's view.
  void Create(gui::Panel& view);
  /// Replaces the tip on the screen. Text 0 is no tip.
  void Show(int textId, Vec3 position);
  void Dispose();

 private:
  Handle<gui::Panel> _object;
  Handle<gui::Transition> _t;
};

}  // namespace darbi

#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/tree/panel.h"

namespace darbi::gui {

/// Shows a component in the scene instead of over it. Its parent's top left would be the object's origin, one
/// interface unit is one unit of the object's own space, and down is the object's -y. It takes no touches.
class WorldPanel : public Component {
 public:
  /// Builds the component in place of an earlier one. Raises when the package does not have it.
  Panel& CreateUi(std::string_view packageName, std::string_view componentName);
  /// It is disposed with this component.
  Handle<Panel> Ui() const { return _ui; }

 private:
  void OnDestroy() override { Dispose(_ui); }

  Handle<Panel> _ui;
};

}  // namespace darbi::gui

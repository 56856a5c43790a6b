#pragma once

#include <string_view>

#include "engine/base/handle.h"

namespace darbi {

class SceneObject;
namespace gui {
class Panel;
}

/// A component of the package "Fight", shown in the scene on an object that is usually a hang point.
class FightUIBaseView : public Tracked {
 public:
  Handle<SceneObject> Go;

  virtual void Init(SceneObject& bloodGo, std::string_view compName);
  /// Ends its animations.
  void Destroy();

  /// The component, once it has been built.
  Handle<gui::Panel> Ui() const { return _ui; }

 protected:
  /// Runs when the component has been built.
  virtual void InitView() {}

  /// While on, `LateUpdate` is called after every frame, for as long as `Go` exists.
  void SetLateUpdate(bool on);
  /// Turns the widget to the camera.
  virtual void LateUpdate();

 private:
  void OnLateUpdate();

  Handle<gui::Panel> _ui;
};

}  // namespace darbi

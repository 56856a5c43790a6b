#pragma once

#include "ui/world/fight_ui_base_view.h"

namespace darbi {

/// The bar that fills while a unit stands on a prop. It has a scene object of its own, which goes with it.
class PickUpProgress : public FightUIBaseView {
 public:
  PickUpProgress() : PickUpProgress("PickUpProgressRoot", "PickupProgress") {}
  ~PickUpProgress() override;

  /// Puts it where that object is now.
  void Show(const SceneObject& t);
  /// From 0 to 1.
  void SetProgress(float value);
  void Hide();

 protected:
  PickUpProgress(std::string_view rootName, std::string_view compName);
};

/// The same bar for a skill that needs a held touch.
class TouchProgress final : public PickUpProgress {
 public:
  TouchProgress() : PickUpProgress("TouchProgressRoot", "TouchProgress") {}
};

}  // namespace darbi

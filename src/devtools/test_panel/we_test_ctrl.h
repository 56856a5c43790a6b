#pragma once

#include "engine/scene/component.h"

namespace darbi {

/// Plays a fight unattended: the controlled hero walks to the first prop, and a three-choose-one offer is answered
/// with a card drawn at random. When it goes, with the arena's object, the application quits, so that an unattended
/// run ends where the fight ends.
class WeTestCtrl final : public Component {
 private:
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace darbi

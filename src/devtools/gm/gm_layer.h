#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace darbi {

/// Carries out the game-master commands that testers type: a command word and its arguments, joined by "#"
/// ("15#2001" adds buff 2001 to the controlled hero). Nothing happens unless the login answer switched them on. Every
/// command but the local switch "993" goes to the game server first, and the client then does its own share of the
/// commands that it knows. A command that does not read its arguments is logged, and has no local effect.
class GMLayer final : public Component {
 public:
  static void Handler(std::string_view command);

  static void ResetAccount();
  /// These flip what they show: the monsters' animators, the arena's two lights and the whole screen interface.
  static void DisableAllAnimator();
  static void DisableSceneLight();
  static void DisableVIZORender();
  /// A short buzz, to tell that the test panel is up.
  static void Test();
};

}  // namespace darbi

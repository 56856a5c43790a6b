#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace darbi {

/// The game's root, in the scene "Client". It fixes the process-wide settings, starts the loading sequence, and then
/// stays to answer the back key and to log out at the end. When "Client" is loaded again, the first root does its
/// start-up once more and the new one goes away.
class GameStartCs final : public Component {
 public:
  static Handle<GameStartCs> Instance();
  static int GetDefaultLanguage() { return 0; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnQuit() override;
  void OnDestroy() override;

  void Boot();
  void OnBackKey();
  /// Holds the game still while the question is open.
  void AskToQuit(int tipId, std::function<void()> confirm);
  void CancelQuit();
  Routine QuitGame();

  bool _isWaitUserQuit = false;
  float _exitTimeScale = 1;
};

}  // namespace darbi

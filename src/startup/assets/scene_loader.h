#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/loop/routine.h"

namespace darbi {

/// Switches the scene. A scene that a patch has replaced is taken from its bundle, which stays open until the next
/// switch to another scene. Callers start one switch at a time.
class SceneLoader : public Tracked {
 public:
  static SceneLoader& Instance();

  /// Only the first call counts.
  void Init();
  /// There is nothing to release; the quit sequence and the scripts call it all the same.
  void Dispose() {}

  /// Raises when there is no such scene.
  void LoadSceneSync(const std::string& sceneName);
  /// Goes by way of the scene "Empty". The caller runs the routine.
  Routine LoadSceneAsync(std::string sceneName);
  /// Loads the transition scene "FightToLobby" and then calls back.
  Routine ShowFightViewScene(std::function<void()> callback);

  /// False before `Init` and while an asynchronous switch runs.
  bool IsDone = false;

 private:
  void SwitchBundle(const std::string& sceneName);

  std::optional<std::string> _currentSceneName;
  std::optional<std::string> _currentSceneAssetBundleName;
  bool _isInit = false;
};

}  // namespace darbi

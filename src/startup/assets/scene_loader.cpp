#include "startup/assets/scene_loader.h"

#include "engine/base/global.h"
#include "engine/scene/scenes.h"
#include "services/log/log_x_manager.h"
#include "startup/assets/asset_bundle_loader.h"

namespace darbi {
namespace {

/// Polls, so that it also holds under a runner that steps once a frame whatever the wait.
Routine LoadAndWait(std::string sceneName) {
  const std::shared_ptr<Operation> load = Scenes::LoadAsync(sceneName);
  while (!load->IsDone()) co_await NextFrame();
}

}  // namespace

SceneLoader& SceneLoader::Instance() { return Global<SceneLoader>(); }

void SceneLoader::Init() {
  if (!std::exchange(_isInit, true)) IsDone = true;
}

void SceneLoader::LoadSceneSync(const std::string& sceneName) {
  SwitchBundle(sceneName);
  Scenes::Load(sceneName);
  // The old scene's memory goes at the end of the frame; there is no collector to run.
  IsDone = true;
}

Routine SceneLoader::LoadSceneAsync(std::string sceneName) {
  IsDone = false;
  const Routine empty = LoadAndWait("Empty");
  co_await empty;
  SwitchBundle(sceneName);
  const Routine target = LoadAndWait(sceneName);
  co_await target;
  IsDone = true;
}

Routine SceneLoader::ShowFightViewScene(std::function<void()> callback) {
  const Routine transition = LoadAndWait("FightToLobby");
  co_await transition;
  if (callback) callback();
}

void SceneLoader::SwitchBundle(const std::string& sceneName) {
  if (sceneName == _currentSceneName) return;
  AssetBundleLoader& bundles = AssetBundleLoader::Instance();
  if (const auto open = std::exchange(_currentSceneAssetBundleName, std::nullopt)) {
    bundles.UnloadAssetBundle(*open, false);
  }
  _currentSceneName = sceneName;
  const std::string candidate = "Scene/Scenes/" + sceneName;
  if (AssetBundleLoadState::GetAssetBundlePatchPath(candidate)) {
    bundles.LoadAssetBundle(candidate, LoadMode::LoadSync);
    _currentSceneAssetBundleName = candidate;
  }
  LogXManager::Log(LogLevel::LogLevelInfo, "Load Map Scene OK");
}

}  // namespace darbi

/*
 * Keeps one root alive across scenes and boots the client each time a root is created. A boot
 * resets what an earlier run left, applies the process settings and adds a StartLoadingCtrl, which
 * does the loading from there. After that, each frame updates the bundle loader and looks for the
 * back key. While a back-key question is open, `_isWaitUserQuit` blocks a second one and
 * `_exitTimeScale` holds the speed to go back to.
 */
#include "startup/entry/game_start_cs.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/device/input.h"
#include "engine/device/key_value_store.h"
#include "engine/device/screen.h"
#include "engine/loop/application.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/widgets.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/util/design_screen.h"
#include "services/game_setting.h"
#include "services/log/log_x_manager.h"
#include "services/net/messages/requests.h"
#include "services/net/network_mgr.h"
#include "services/platform/kit/sdk_events.h"
#include "services/player/game_data.h"
#include "services/tips.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/lua_loader.h"
#include "startup/assets/scene_loader.h"
#include "startup/assets/toolkit_loaders.h"
#include "startup/assets/zip_bundle_loader.h"
#include "startup/entry/start_loading_ctrl.h"
#include "ui/lobby/lobby_mono.h"

namespace darbi {
namespace {

constexpr int kFrameRate = 60;
constexpr int kTipQuitGame = 29;
constexpr int kTipLeaveFight = 33;
constexpr float kQuitDelaySeconds = 0.5f;

/// The low bits of the local time in units of 100 nanoseconds.
int SeedFromClock() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return static_cast<int>(Ticks(Time::LocalClock().time_since_epoch()).count());
}

}  // namespace

Handle<GameStartCs> GameStartCs::Instance() { return Global<Handle<GameStartCs>>(); }

void GameStartCs::OnCreate() {
  if (Instance()) {
    DestroyNow(Object());
  } else {
    Global<Handle<GameStartCs>>() = this;
    Object().KeepAcrossScenes();
  }
  // A duplicate has just destroyed its own object, so the boot goes through Instance() to the
  // surviving root and uses no member of this one.
  Instance()->Boot();
}

void GameStartCs::Boot() {
  // A reboot can come while an earlier loading sequence is still there; it has to go before a new
  // one is added below.
  DestroyNow(Handle<Component>(StartLoadingCtrl::Instance()));
  _isWaitUserQuit = false;
  GameSetting::SetTimeScale(1);
  LogXManager::SetLogLevel(LogLevel::LogLevelWarning);
  ShaderLoader::Init();
  Random::Seed(SeedFromClock());
  GameData::SetLang(KeyValueStore::GetInt("Language", GetDefaultLanguage()));

  // The earlier run's tables, packages and windows are dropped before the new StartLoadingCtrl is
  // added, since that loads tables and packages again.
  ConfigDataMgr::Clear();
  gui::Packages::RemoveAll();
  Tips::DestroyWindowMgr();

  gui::SetDesignWidth(DesignScreen::X);
  gui::Texts().enhancedOutline = true;
  Application::SetTargetFrameRate(kFrameRate);
  Screen::SetNeverSleeps(true);
  Application::SetRunInBackground(false);
  MonoSdk::Init();
  Object().AddComponent<StartLoadingCtrl>();
}

void GameStartCs::OnFrame() {
  if (Input::WasKeyReleased(KeyCode::Escape) && !_isWaitUserQuit) OnBackKey();
  AssetBundleLoader::Instance().Update();
}

// The lobby is tested first, then the scenes where the key does nothing, then a fight, which needs
// a chapter whose index is not 0.
void GameStartCs::OnBackKey() {
  if (LobbyMono::HasInstance()) return AskToQuit(kTipQuitGame, [this] { StartRoutine(QuitGame()); });
  const std::string& scene = Scenes::CurrentName();
  if (scene == "Client" || scene == "Login") return;
  const ConfigRef<DungeonInfo>& chapter = SceneMgr::inst().ChapterData;
  if (!chapter || chapter->ChapterIndex == 0) return;
  // The fight stays stopped: the answer to leaving takes the game on from here.
  AskToQuit(kTipLeaveFight, [this] {
    _isWaitUserQuit = false;
    ArenaMgr::QuitFight();
  });
}

void GameStartCs::AskToQuit(int tipId, std::function<void()> confirm) {
  // A question that cannot be answered would hold the game still for ever: the tip shows what it can, and the game
  // goes on.
  if (!Tips::CanAsk(tipId, "the back key")) return Tips::ShowSystemTips(tipId);
  // Saved before the stop: at a scale of 2 this keeps 2, sets 0, and CancelQuit goes back to 2. A
  // second question would save 0 instead, which the check in OnFrame prevents.
  _exitTimeScale = Time::Scale();
  GameSetting::SetTimeScale(0);
  _isWaitUserQuit = true;
  Tips::ShowSystemTips(
      tipId, std::move(confirm), [this] { CancelQuit(); }, std::nullopt, true);
}

void GameStartCs::CancelQuit() {
  _isWaitUserQuit = false;
  GameSetting::SetTimeScale(_exitTimeScale);
}

Routine GameStartCs::QuitGame() {
  CancelQuit();
  co_await WaitRealSeconds(kQuitDelaySeconds);
  Application::Quit();
}

void GameStartCs::OnQuit() {
  // The loading sequence adds NetworkMgr only near its end, so there may be none when the player
  // quits earlier.
  if (NetworkMgr::Inst()) NetworkMgr::SendToServer(C2GLogout());
  SceneLoader::Instance().Dispose();
  ZipBundleLoader::Instance().Close();
  LuaLoader::Destroy();
}

void GameStartCs::OnDestroy() {
  // A duplicate root must not close the log that the surviving one still uses.
  if (Instance() == this) LogXManager::UnInit();
}

}  // namespace darbi

#include "app/play/game_host.h"

#include "arena/arena_mgr.h"
#include "build_settings.h"
#include "engine/device/key_value_store.h"
#include "engine/network/http.h"
#include "engine/scene/scenes.h"
#include "foundation/util/md5_util.h"
#include "game.h"
#include "services/platform/stand_ins.h"
#include "startup/entry/main_entry.h"
#include "startup/entry/start_loading_ctrl.h"
#include "startup/patch/version_manager.h"
#include "startup/startup_config.h"
#include "ui/lobby/lobby_mono.h"

namespace darbi {
namespace {

/// How long the scripts get from their start to the lobby, in unscaled seconds.
constexpr float kLoginSeconds = 60;
constexpr char kPackageList[] = "assets/Pack/android/md5.txt";
constexpr char kPackageDigestKey[] = "HostPackageDigest";

std::string_view HostOf(std::string_view address) {
  if (const size_t scheme = address.find("://"); scheme != address.npos) address.remove_prefix(scheme + 3);
  return address.substr(0, address.find_first_of(":/?"));
}

/// The configuration servers are baked into the package, and the logs' addresses into the build.
void RouteBakedAddresses(const std::string& serverUrl) {
  StartupConfig packed;
  packed.Init();
  for (const std::string& address : packed.ConfigServers()) Http::Route(HostOf(address), serverUrl);
  for (const std::string_view address : {settings::kLogServer, settings::kDataReportServer}) {
    Http::Route(HostOf(address), serverUrl);
  }
}

/// On a phone another package comes with another application version, which makes the library throw away its patches
/// and its copies of the old scripts and tables. Here a package can change without that.
void TreatAnotherPackageAsAnUpdate() {
  const auto digest = MD5Util::GetMd5(Application::Settings().packageFolder / kPackageList, 0, 0).value_or("");
  if (KeyValueStore::GetText(kPackageDigestKey) == digest) return;
  KeyValueStore::Remove(VersionManager::kVersionNameKey);
  KeyValueStore::SetText(kPackageDigestKey, digest);
}

std::optional<std::string> StopReason() {
  if (FailureCount() > 0) return "an error was raised";
  if (Application::IsQuitRequested()) return "the game quit";
  if (const auto entry = Main::instance()) return entry->StopReason();
  if (const auto loading = StartLoadingCtrl::Instance()) return loading->StopReason();
  return std::nullopt;
}

}  // namespace

bool IsTrouble(const LogLine& line) {
  return line.type != LogType::Info && line.text != "FetchStartupConfig End" && !line.text.starts_with("Signature is:");
}

GameHost::GameHost(const Options& options) : _dataLock(options.dataFolder) {
  if (!options.serverUrl) {
    _server = std::make_unique<LocalServer>(LocalServer::Options{.contentFolder = options.packageFolder / kServerFolder,
                                                                 .dataFolder = options.dataFolder / kServerFolder,
                                                                 .seed = options.seed.value_or(0)});
  }
  _engine.emplace(EngineSettings{.virtualClock = options.headless,
                                 .seed = options.seed,
                                 .packageFolder = options.packageFolder,
                                 .dataFolder = options.dataFolder,
                                 .appVersion = std::string(settings::kAppVersion)});
  InstallGame();
  InstallPlatformStandIns();
  RouteBakedAddresses(_server ? _server->Url() : *options.serverUrl);
  TreatAnotherPackageAsAnUpdate();
  if (options.headless) KeyValueStore::SetInt("AgreeRule", 1);
  if (options.watchFrames) _watchdog = std::make_unique<FrameWatchdog>();
  Scenes::Load(kFirstScene);
}

void GameHost::RunToLobby() {
  // Downloads run on their own threads and have their own time-outs, so only the scripts are given a deadline.
  float deadline = Time::UnscaledNow() + kLoginSeconds;
  // The scripts may go on with a chapter that was left unfinished, and skip the lobby.
  while (!(LobbyMono::HasInstance() || ArenaMgr::Instance()) || StartLoadingCtrl::Instance()) {
    if (const auto reason = StopReason()) Fail("the start-up stopped: {}", *reason);
    if (Main::instance() || StartLoadingCtrl::Instance()) deadline = Time::UnscaledNow() + kLoginSeconds;
    if (Time::UnscaledNow() > deadline) Fail("the start-up stopped in the scene \"{}\"", Scenes::CurrentName());
    if (_watchdog) SetWhere(fmt::format("during the start-up, in the scene \"{}\"", Scenes::CurrentName()));
    Frame();
  }
}

}  // namespace darbi

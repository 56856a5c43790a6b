/*
 * Runs the loading sequence as a chain in which each step starts the next, directly, from a
 * callback or from a button of the message box. The view is made early from its own package, and
 * the tables are loaded twice: before the patch for the first texts, and after it for the game.
 * The patch step then fills the InitLoader queue, and a routine runs it and starts the scripts.
 * Stop and `_stopReason` record why the chain ended, while `_isMended` limits the way back from
 * loading to patching to one pass.
 */
#include "startup/entry/start_loading_ctrl.h"

#include <iterator>

#include "engine/base/log.h"
#include "engine/device/facilities.h"
#include "engine/device/key_value_store.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/resources.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"
#include "foundation/util/text_digit_changer.h"
#include "services/game_setting.h"
#include "services/log/client_log_mgr.h"
#include "services/log/client_log_records.h"
#include "services/log/log_x_manager.h"
#include "services/net/db_save_handler.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/platform/kit/quorvel_nsdk.h"
#include "services/platform/kit/qv_data_sdk_mgr.h"
#include "services/platform/kit/sdk_mgr.h"
#include "services/player/game_data.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/assets/init_loader.h"
#include "startup/assets/lua_loader.h"
#include "startup/assets/scene_loader.h"
#include "startup/assets/toolkit_loaders.h"
#include "startup/assets/ui_loader.h"
#include "startup/assets/z_res_manager.h"
#include "startup/config_loading.h"
#include "startup/entry/start_loading_view.h"
#include "startup/lua/data_transfer.h"
#include "startup/lua/lua_manager.h"
#include "startup/patch/patch_downloader.h"
#include "startup/patch/version_manager.h"
#include "startup/path_mgr.h"
#include "startup/startup_config.h"
#include "ui/bindings/binders.h"

namespace darbi {
namespace {

// Texts of the tip line.
constexpr int kTextPatching = 50;
constexpr int kTextPatchFailed = 51;
constexpr int kTextLoadingData = 53;
constexpr int kTextCheckingVersions = 56;
constexpr int kTextConfigInvalid = 57;
constexpr int kTextScriptsFailed = 89;

// System tips of the message box.
constexpr int kTipForcedUpgrade = 51;
constexpr int kTipOptionalUpgrade = 52;
constexpr int kTipServiceRules = 55;

// Holds 0 until the player accepts the service rules, and 1 from then on.
constexpr char kAgreeRuleKey[] = "AgreeRule";
constexpr char kDefaultFont[] = "Source Han Sans CN Medium";
constexpr int kViewSortingOrder = 2;

// Each report names its neighbours in the sequence. The numbers rise along the way: 10000 at the
// opening, 10200 and 10201 around the patch, 10400 after the queue, with 10299 for a failed patch.
// A mending pass reports the patch steps again.
void ReportStep(std::string_view step, int sequence, std::string_view previous, std::string_view next) {
  ClientLogMgr::Instance().SendClientClickLog(step, sequence, previous, next);
}

void DeleteCopiesOfAnotherVersion() {
  if (KeyValueStore::GetText(VersionManager::kVersionNameKey) == Application::Settings().appVersion) return;
  try {
    std::filesystem::remove_all(PathMgr::DataFilePath());
  } catch (const std::exception& error) {
    // A failed deletion is only logged, and the start goes on with whatever files are left.
    Log::Exception(error);
  }
}

/// Answers whether the tables loaded.
bool LoadTablesAndTexts() {
  // The language strings are loaded even when the tables failed; only the tables decide the
  // answer.
  const bool isLoaded = ConfigDataMgr::InitLoad();
  LangStringLoader::LoadLangString();
  return isLoaded;
}

// Needs the tables, because the font names come from the language's row. Without a row only the
// default alias and the bold font are registered; an empty NumFont falls back to Montserrat-Black.
void RegisterFonts() {
  gui::Fonts::DefaultAlias() = kDefaultFont;
  FontLoader::Clear();
  if (const auto language = ConfigDataMgr::GetLanguageConfig()) {
    FontLoader::RegisterFont(language->Font, kDefaultFont);
    FontLoader::RegisterFont(language->NumFont.empty() ? "Montserrat-Black" : std::string(language->NumFont),
                             "Montserrat Black");
  }
  FontLoader::RegisterFont("SourceHanSansCN-Bold_0", "Source Han Sans CN");
}

// True only when the version is too low and `upgrade_method` is 0, which is also the value when
// the item is absent. With another method the client goes on to the patch.
bool NeedsUpgradeDialog() {
  const StartupConfig& config = StartupConfig::Instance();
  const std::string lowestVersion = config.ConfigItemAsString("lowest_version", "");
  LogXManager::Log(LogLevel::LogLevelDebug, "Start Checking upgrade");
  LogXManager::Log(LogLevel::LogLevelDebug, "StartupConfig LowVersion:" + lowestVersion);
  if (!VersionManager::Instance().IsNeedUpgrade(lowestVersion)) return false;
  const int method = config.ConfigItemAsInt("upgrade_method", 0);
  LogXManager::Log(LogLevel::LogLevelDebug, fmt::format("StartupConfig Upgrade Method:{}", method));
  return method == 0;
}

// Only queues the work, which InitLoader::DoLoad runs later. The shared packages are queued before
// "Fight", and the scripts after the interface.
void FillLoadQueue() {
  InitLoader::Init();
  ConfigDataMgr::AddConfigToLoad();
  InitLoader::AddAction([] {
    UiLoader::Instance().Load("Common");
    CommonBinder::BindAll();
  });
  InitLoader::AddAction([] { UiLoader::Instance().Load("CommonBoth"); });
  InitLoader::AddAction([] {
    UiLoader::Instance().Load("Fight");
    FightBinder::BindAll();
  });
  // The answer is dropped here; LoadAndStartScripts finds a failure through Decoded() once the
  // queue is done.
  InitLoader::AddAction([] { ConfigDataMgr::LoadTempCopies({ConfigDataMgr::ScriptFile()}, LuaLoader::Init); });
  InitLoader::AddAction(ZResManager::Init);
}

}  // namespace

Handle<StartLoadingCtrl> StartLoadingCtrl::Instance() { return Global<Handle<StartLoadingCtrl>>(); }

void StartLoadingCtrl::OnCreate() {
  SdkMgr::SetSdkCallBackFunc(nullptr);
  DataTransfer::ClearLuaFunction();
  Global<Handle<StartLoadingCtrl>>() = this;
  // The kit's callback and the script functions are let go above, before the script loader they
  // may depend on is destroyed.
  LuaLoader::Destroy();
  // Must come before the tables are loaded, because InitLoad keeps a copy that an earlier start
  // made and would load the old version's data.
  DeleteCopiesOfAnotherVersion();
  // A failure is not fatal yet: ShowText can do without the tables, and PrepareData loads them
  // again after the patch.
  LoadTablesAndTexts();
  UiLoader::Instance().LoadBeforePatch(std::string(kStartLoadingPackage));
  StartLoadingBinder::BindAll();
  RegisterFonts();
  CreateView();
  AskForAgreement();
}

// Finish disposes of the view on the normal way out; this covers a controller that is destroyed
// midway, as a reboot does.
void StartLoadingCtrl::OnDestroy() { gui::Dispose(_view); }

void StartLoadingCtrl::CreateView() {
  _view = Require(FUI_StartLoadingView::CreateInstance(), "the start-up's loading view");
  // Hides the message box and connects its buttons, so it has to run before AskForAgreement can
  // show it.
  _view->m_n11->Init();
  UiLoader::SetStartBg(*_view->m_n8);
  gui::Root().AddChild(*_view);
  _view->SetSortingOrder(kViewSortingOrder);
  _view->m_LoadProgress->SetValue(0);
  _view->MakeFullScreen();
  _view->m_version->SetText(Application::Settings().appVersion);
  _view->OnClick.Set(*this, [] { QuorvelNSDK::Instance().SDKLogin(); });
}

// Nothing of the kit starts before the rules are accepted. A refusal quits without storing
// anything, so the question comes back at the next start.
void StartLoadingCtrl::AskForAgreement() {
  if (KeyValueStore::GetInt(kAgreeRuleKey) != 0) return StartKit();
  const auto agree = [this] {
    KeyValueStore::SetInt(kAgreeRuleKey, 1);
    StartKit();
  };
  _view->m_n11->Show(kTipServiceRules, agree, Application::Quit);
}

void StartLoadingCtrl::StartKit() {
  ClientLogMgr::Instance().SendFirstOpenLog();
  ReportStep("client_open", 10000, "", "config_download");
  QuorvelNSDK::Init();
  LogXManager::Init();
  LogXManager::Log(LogLevel::LogLevelInfo, "OnInitSdkCompleted");
  ReadLocalConfig();
}

void StartLoadingCtrl::ReadLocalConfig() {
  LogXManager::Log(LogLevel::LogLevelDebug, "Load StartupConfig");
  if (!StartupConfig::Instance().Init())
    return Stop(kTextConfigInvalid, "the package's start-up configuration is invalid");
  ShowText(kTextCheckingVersions);
  // The shown version may differ from the package's once the version manager is ready, so the
  // label is set again before the fetch.
  StartRoutine(VersionManager::Instance().Init([this] {
    _view->m_version->SetText(GameSetting::GetShowVersion());
    FetchConfig();
  }));
}

void StartLoadingCtrl::FetchConfig() {
  // The retry button comes back here, and the reason for the last failure no longer holds.
  _stopReason.reset();
  StartupConfig::Instance().FetchStartupConfig([self = Handle(this)](int code) {
    if (self) self->OnConfigFetched(code);
  });
}

void StartLoadingCtrl::OnConfigFetched(int code) {
  // Cached items are not enough here, on purpose: they may name a patch or a server that is gone.
  if (code != StartupConfig::kFetched) {
    _stopReason = "no configuration server answered";
    // The empty cancel name gives the box a single button, so there is no cancel action to pass.
    // Each failed try shows the box again.
    _view->m_n11->Show(
        "网络异常", "连接网络失败,请检查网络后重试或退出重新启动", "重试", "", [this] { FetchConfig(); }, nullptr);
    return;
  }
  const StartupConfig& config = StartupConfig::Instance();
  // The default of -1 marks an absent item and leaves the level that the boot set; 0 is a real
  // level and is applied.
  if (const int level = config.ConfigItemAsInt("log_level", -1); level >= 0) LogXManager::SetLogLevel(level);
  GameSetting::SetEffectReplaceId(config.ConfigItemAsInt("channel_xid", 0));
  NeedsUpgradeDialog() ? ShowUpgradeDialog() : StartPatch();
}

void StartLoadingCtrl::ShowUpgradeDialog() {
  const StartupConfig& config = StartupConfig::Instance();
  // Without `upgrade_force`, or with 1, the usual tip is 51; with 0 it is 52. An `upgrade_tips`
  // item replaces either.
  const int usualTip = config.ConfigItemAsInt("upgrade_force", 1) == 1 ? kTipForcedUpgrade : kTipOptionalUpgrade;
  const std::string address = config.ConfigItemAsString("cur_version_url", "");
  LogXManager::Log(LogLevel::LogLevelDebug, "UpdatePackage:" + address);
  _stopReason = "this version of the application has to be upgraded";
  _view->m_n11->Show(
      config.ConfigItemAsInt("upgrade_tips", usualTip), [address] { SystemBrowser::Open(address); }, Application::Quit);
}

void StartLoadingCtrl::StartPatch() {
  LogXManager::Log(LogLevel::LogLevelInfo, "StartDownLoadPatch");
  ReportStep("start_patch", 10200, "config_download_success", "patch_download_success");
  ShowText(kTextPatching);
  ConfigDataMgr::UnInitLoad();
  // Taken anew at each pass, so a mending pass reports only its own duration.
  _patchStartSeconds = ClientLog::GetTimeStamp();
  StartRoutine(PatchDownloader::DownloadPatch([this](const PatchProgress& progress) { OnPatchProgress(progress); }));
}

// The error is tested first, so a report that is marked both failed and complete counts as failed
// and loads nothing.
void StartLoadingCtrl::OnPatchProgress(const PatchProgress& progress) {
  const auto totalSize = static_cast<int>(progress.totalSize);
  if (progress.error) {
    const std::string packageVersion = StartupConfig::Instance().PackageVersion();
    Stop(kTextPatchFailed, "the patch failed" + (progress.errorText ? ": " + *progress.errorText : ""));
    ReportStep("patch_cannot_find_path", 10299, "start_patch", "");
    QvDataSdkMgr::ClientPatch(QvDataSdkMgr::kPatchFailed, packageVersion, totalSize, 0, progress.errorText);
  } else if (progress.complete) {
    const std::string packageVersion = StartupConfig::Instance().PackageVersion();
    _view->m_version->SetText(GameSetting::GetShowVersion());
    // Both ends in the client log's whole seconds; a clock set back gives 0.
    const int64_t seconds = std::max<int64_t>(ClientLog::GetTimeStamp() - _patchStartSeconds, 0);
    QvDataSdkMgr::ClientPatch(QvDataSdkMgr::kPatchFinished, packageVersion, totalSize, seconds, "");
    const bool isPrepared = PrepareData();
    // Before the routine, whose first step may already finish the queue and report that.
    ReportStep("patch_download_success", 10201, "start_patch", "lua_init");
    if (isPrepared) StartRoutine(LoadAndStartScripts());
  } else {
    const auto current = static_cast<double>(progress.currentSize), total = static_cast<double>(progress.totalSize);
    // In percent: 30 of 120 gives 25. A total that is not known yet, 0, would divide by zero and
    // shows 0.
    _view->m_LoadProgress->SetValue(total > 0 ? current / total * 100 : 0);
    _progressText.clear();
    fmt::format_to(std::back_inserter(_progressText), "{}({}/{})", ConfigDataMgr::GetTextById(kTextPatching),
                   TextDigitChanger::Double2String(current), TextDigitChanger::Double2String(total));
    _view->m_n10->SetText(_progressText);
  }
}

// The tables come first because the later steps read them; the queue is filled only when they have
// loaded.
bool StartLoadingCtrl::PrepareData() {
  LogXManager::Log(LogLevel::LogLevelInfo, "Load Data");
  // Before the patch they may have failed for a patch to mend; now nothing will.
  if (!LoadTablesAndTexts()) {
    Stop(kTextScriptsFailed,
         fmt::format("the configuration tables in {} cannot be loaded", PathMgr::ConfigTempFilePath()));
    return false;
  }
  SceneLoader::Instance().Init();
  FillLoadQueue();
  ShowText(kTextLoadingData);
  return true;
}

Routine StartLoadingCtrl::LoadAndStartScripts() {
  const auto showProgress = [this](float percent) { _view->m_LoadProgress->SetValue(percent); };
  const Routine queue = InitLoader::DoLoad(showProgress);
  co_await queue;
  // A patch file that the queue found damaged is fetched again by the patch step, once, and the data loaded anew.
  if (!_isMended && AssetBundleLoader::Instance().HasFailedPatchFiles()) {
    // Set before going back and not cleared again, so files that are still damaged after the
    // second pass cannot send the sequence round for ever. It then goes on to the scripts with
    // what there is.
    _isMended = true;
    co_return StartPatch();
  }
  ReportStep("res_init", 10400, "lua_init_success", "sdk_init");
  showProgress(100);
  // Gives the full bar a frame of its own before the script start, which runs in one go.
  co_await NextFrame();

  // A second pass finds them there, with the save values that are still queued.
  Object().GetOrAddComponent<NetworkMgr>();
  Object().GetOrAddComponent<NetMsgRcvHandler>();
  Object().GetOrAddComponent<DBSaveHandler>();
  if (const auto language = ConfigDataMgr::GetLanguageConfig()) GameData::Values().LangShortName = language->ShortName;

  if (!LuaLoader::Instance().Decoded())
    co_return Stop(kTextScriptsFailed,
                   fmt::format("the packed script file {} could not be decoded", PathMgr::LuaTempFilePath()));
  _view->m_LoadProgress->SetVisible(false);
  _view->m_n10->SetVisible(false);
  // The scripts can reach GameStartCs::Boot, which destroys this controller. Until the check below
  // has passed, only this local result may be used, not a member.
  const bool isStarted = LuaManager::Instance().Start();
  // The scripts may have started the whole sequence again.
  if (IsDestroyed()) co_return;
  if (!isStarted) {
    // Stop writes to the tip line, which was hidden above; without this the failure would not be
    // seen.
    _view->m_n10->SetVisible(true);
    co_return Stop(kTextScriptsFailed, "the scripts failed to start");
  }
  // The sequence counts as loading until the hiding animation has ended and Finish runs.
  _view->m_HideAction->Play(*this, [this] { Finish(); });
}

void StartLoadingCtrl::Finish() {
  GameData::Values().isNotSendChect = StartupConfig::Instance().ConfigItemAsInt("isNotSendChect", 0);
  ConfigDataMgr::UnInitLoad();
  gui::Dispose(_view);
  _isLoading = false;
  // Removes the component and not its object, which is the game's root and also carries the
  // network components added above.
  Destroy(Handle<Component>(this));
}

// The first texts may be asked for when no table has loaded. The line then shows the bare number,
// such as 57, and the start does not break off.
void StartLoadingCtrl::ShowText(int id) {
  try {
    _view->m_n10->SetText(ConfigDataMgr::GetTextById(id));
  } catch (const Error&) {
    Log::Error("Text id:{} Not Configured", id);
    _view->m_n10->SetText(std::to_string(id));
  }
}

// Shows and records the reason but halts nothing by itself: a caller must start no further step
// after it.
void StartLoadingCtrl::Stop(int textId, std::string reason) {
  ShowText(textId);
  _stopReason = std::move(reason);
}

}  // namespace darbi

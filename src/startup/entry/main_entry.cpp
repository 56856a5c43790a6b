/*
 * Runs the first scene as a chain of callbacks: local configuration, version, server
 * configuration, then the expansion file if one is named. Each step starts the next, and Stop ends
 * the chain by showing a reason and keeping it. After a download the scene changes only on the
 * next resume, which OnPause recognises by `_isWaitingFocus`.
 */
#include "startup/entry/main_entry.h"

#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/plain_widgets.h"
#include "startup/obb_downloader.h"
#include "startup/patch/version_manager.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {

// A missing object and a missing component both end in Require, whose message names the widget.
template <class T>
T& WidgetNamed(std::string_view name) {
  const Handle<SceneObject> object = SceneObject::FindActive(name);
  return Require(object ? object->GetComponent<T>() : nullptr, fmt::format("the first scene's widget \"{}\"", name));
}

}  // namespace

Handle<Main> Main::instance() { return Global<Handle<Main>>(); }

void Main::ShowTips(std::string content) { _display->text = std::move(content); }

void Main::GotoClientScene() { SceneMgr::LoadScene("Client", false); }

void Main::OnCreate() {
  Global<Handle<Main>>() = this;
  _display = WidgetNamed<gui::PlainText>("Display");
  _progressText = WidgetNamed<gui::PlainText>("progressText");
  _progressSlider = WidgetNamed<gui::PlainSlider>("DownloadProgress");
  _progressSlider->SetValue(0);
  _progressSlider->Object().SetActive(false);

  if (!StartupConfig::Instance().Init()) return Stop("ConfigData Invalid,ReInstall Package!!");
  ShowTips("Loading Config...");
  StartRoutine(VersionManager::Instance().Init([self = Handle(this)] {
    // Without a server it goes on with the items that it has.
    StartupConfig::Instance().FetchStartupConfig([self](int) {
      if (self) self->CheckObb();
    });
  }));
}

void Main::CheckObb() {
  Log::Info("Android Check obb");
  std::string obbUrl = StartupConfig::Instance().ConfigItemAsString("obb_url", "");
  std::string obbKey = StartupConfig::Instance().ConfigItemAsString("obb_key", "");
  // One of the two items is enough to go to the downloader; only when both are empty is the step
  // skipped.
  if (obbUrl.empty() && obbKey.empty()) {
    Log::Info("OBB Url and Key is null");
    return GotoClientScene();
  }
  const auto onProgress = [self = Handle(this)](bool complete, bool success, float progress) {
    if (self) self->OnObbProgress(complete, success, progress);
  };
  ObbDownloader::DownloadObb(std::move(obbUrl), std::move(obbKey), onProgress, Object());
}

void Main::OnObbProgress(bool complete, bool success, float progress) {
  if (!complete) {
    _progressSlider->SetValue(progress);
    // The progress is a fraction: 0.4567 is shown as 45.67%.
    _progressText->text = Text::Fixed(progress * 100, 2) + "%";
  } else if (success) {
    ShowTips("Loading...");
    _progressText->text.clear();
    _progressSlider->SetValue(1);
    // Set before the activity is resumed, because the resume arrives in OnPause, which goes on
    // only when it finds this flag.
    _isWaitingFocus = true;
    ObbDownloader::ResumeGameActivity();
  } else {
    Stop("Download expansion package failed");
  }
}

// The downloader hears of each pause and resume; a resume before the download is complete changes
// no scene.
void Main::OnPause(bool paused) {
  Log::Info("OnApplicatonPause:{},isWaiting:{}", Text::From(paused), Text::From(_isWaitingFocus));
  ObbDownloader::OnApplicationPause(paused);
  if (!paused && _isWaitingFocus) GotoClientScene();
}

void Main::Stop(std::string reason) {
  ShowTips(reason);
  _stopReason = std::move(reason);
}

}  // namespace darbi

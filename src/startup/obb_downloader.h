#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace darbi {

/// Fetches the application's main expansion file: through the store's downloader when there is a key for it, and
/// from a plain address otherwise, or when the store fails.
class ObbDownloader : public Component {
 public:
  static constexpr std::string_view EnvironmentClass = "android.os.Environment";
  static constexpr std::string_view EnvironmentMediaMounted = "mounted";

  /// `progress` runs from 0 to 1.
  using Callback = std::function<void(bool complete, bool success, float progress)>;

  /// Reports success at once when there is no source or the file is there; otherwise adds a downloader to `host`.
  static void DownloadObb(std::string url, std::string key, Callback callBack, SceneObject& host);

  static bool IsObbPackageExists();
  /// These are none while the shared storage is not mounted. The folder is asked for once, while it stays mounted.
  static std::optional<std::string> GetMainObbPath();
  static std::optional<std::string> GetExpansionFilePath();
  static std::optional<std::string> GetObbPackagePath(const std::optional<std::string>& folder,
                                                      std::string_view prefix);
  /// The package name, asked for once, and the version code, asked for until it is known.
  static std::string ObbPackage();
  static int ObbVersion();

  /// Passes a pause or a resume on to the store's downloader, while that runs. The host's owner calls it.
  static void OnApplicationPause(bool paused);
  /// Brings the game back to the front, which it hears as a resume.
  static void ResumeGameActivity();

  /// Takes one event of the store's downloader, a JSON object.
  void OnDownloadEvent(std::string_view json);
  bool OnMessage(std::string_view name, std::string_view text) override;

 protected:
  void OnCreate() override;

 private:
  void OnStoreState(int64_t state);
  void StartPlainRoute();
  Routine DownloadFromUrl();

  Routine _plainRoute;
};

}  // namespace darbi

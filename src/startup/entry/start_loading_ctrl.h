#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace darbi {

struct FUI_StartLoadingView;
struct PatchProgress;

/// Walks the client from an empty screen to running scripts: the service rules, the kit, the start-up configuration,
/// the upgrade check, patches, the data, and the script VM. It then removes its view and itself. A failure leaves its
/// text on the view, and the sequence goes no further.
class StartLoadingCtrl final : public Component {
 public:
  static Handle<StartLoadingCtrl> Instance();

  bool IsLoading() const { return _isLoading; }
  Handle<FUI_StartLoadingView> View() const { return _view; }
  /// Why it goes no further, or not without the player; for a host that nobody watches.
  const std::optional<std::string>& StopReason() const { return _stopReason; }

 private:
  void OnCreate() override;
  void OnDestroy() override;

  // The steps, in their order.
  void CreateView();
  void AskForAgreement();
  void StartKit();
  void ReadLocalConfig();
  void FetchConfig();
  void OnConfigFetched(int code);
  void ShowUpgradeDialog();
  void StartPatch();
  void OnPatchProgress(const PatchProgress& progress);
  /// Answers false when it has stopped the sequence.
  bool PrepareData();
  Routine LoadAndStartScripts();
  void Finish();

  void ShowText(int id);
  void Stop(int textId, std::string reason);

  Handle<FUI_StartLoadingView> _view;
  bool _isLoading = true;
  int64_t _patchStartSeconds = 0;
  /// The patch's progress line, rebuilt here at each report.
  std::string _progressText;
  std::optional<std::string> _stopReason;
  /// The patch step has run again for files that the data loading found damaged.
  bool _isMended = false;
};

}  // namespace darbi

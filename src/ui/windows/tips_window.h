#pragma once

#include <string_view>

#include "foundation/runtime/singleton.h"

namespace darbi {

struct FUI_TipsWindow;

/// The toast: a short text over everything, which fades by itself. A new one replaces the old.
class TipsWindow : public Singleton<TipsWindow> {
 public:
  /// Goes when the per-frame hub goes.
  TipsWindow();

  Handle<FUI_TipsWindow> View;

  /// The package "Common" must be loaded and bound.
  void Init();
  /// Does nothing before `Init`.
  void Show(std::string_view tips);

 protected:
  void OnDestroy() override;
};

}  // namespace darbi

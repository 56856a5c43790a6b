#pragma once

#include "engine/bundles/bundle.h"

namespace darbi {

namespace gui {
class Figure;
}

/// Serves the interface packages from bundles: all descriptions from one, and each package's resources from its own.
class UiLoader {
 public:
  static UiLoader& Instance();

  /// Makes the package available, in place of an earlier one of that name. A failure is logged.
  void Load(const std::string& name);
  /// As `Load`, for a package that the start shows before its patch step: when the package's patch file does not
  /// open, the package's own copy serves, and the patch step fetches the file again.
  void LoadBeforePatch(const std::string& name);
  /// Removes the package, and unloads its bundle with all that came from it.
  void Unload(const std::string& name);

  /// A package's description "<Package>_fui", or one of its resources "<Package>_<file>"; null when there is none.
  std::shared_ptr<Asset> LoadUiRes(const std::string& name, std::string_view kind);
  std::shared_ptr<Asset> LoadUiDesc(const std::string& name, std::string_view kind);
  /// The bundle of the package of that name, or null.
  std::shared_ptr<Bundle> LoadUiAssetBundle(std::string_view name);
  /// The package's part of a resource's name, in lower case.
  static std::string GetUiAssetBundleNameByObjectName(std::string_view name);

  /// Gives the loading view's background the picture for the languages other than the first.
  static void SetStartBg(gui::Figure& image);

 private:
  Handle<Bundle> _uiDescAssetBundle;
};

}  // namespace darbi

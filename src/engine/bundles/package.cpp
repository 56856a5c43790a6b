/*
 * Translates package paths into file paths and gives access to the built-in bundle. `LoadResource`
 * and the built-in scene source share one global `BuiltIn`, which opens the bundle when it is
 * first asked for.
 */
#include "engine/bundles/package.h"

#include "engine/base/global.h"
#include "engine/bundles/bundle.h"
#include "engine/loop/application.h"
#include "engine/scene/scenes.h"

namespace darbi::Package {
namespace {

// Adding "." and taking the parent drops a trailing slash: "/app/pkg" and "/app/pkg/" both give
// "/app/pkg".
std::filesystem::path Folder() {
  return std::filesystem::absolute(Application::Settings().packageFolder / ".").parent_path();
}

class BuiltIn : public Tracked {
 public:
  /// Null when the package has no built-in bundle.
  Bundle* Get() {
    const std::filesystem::path file = Folder() / kBuiltInBundle;
    // Once open, the bundle is kept; while the file is missing, each call looks for it again.
    if (!_bundle && Files::Exists(file)) _bundle.emplace(file.string(), ZipArchive::OpenFile(file));
    return _bundle ? &*_bundle : nullptr;
  }

 private:
  std::optional<Bundle> _bundle;
};

}  // namespace

std::string Path() { return Folder().string(); }

std::string AssetsUrl() { return "file://" + Path() + "/assets"; }

std::filesystem::path Resolve(const std::string& path) {
  const std::string prefix = Path() + "!";
  // With the package at "/app/pkg", "/app/pkg!assets/a" becomes "/app/pkg/assets/a". Other paths
  // pass unchanged.
  return path.starts_with(prefix) ? Path() + "/" + path.substr(prefix.size()) : path;
}

std::shared_ptr<Asset> LoadResource(std::string_view name, std::string_view kind) {
  Bundle* bundle = Global<BuiltIn>().Get();
  return bundle ? bundle->LoadAsset(name, kind) : nullptr;
}

void OfferBuiltInScenes() {
  Scenes::AddSource(Global<BuiltIn>(), [](std::string_view name) {
    Bundle* bundle = Global<BuiltIn>().Get();
    return bundle ? bundle->ReadScene(name) : std::nullopt;
  });
}

}  // namespace darbi::Package

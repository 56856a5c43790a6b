/*
 * Gives tests the interface that the fight draws on, and on request the scene objects of a web
 * view. The package sources are read from disk once per process, but added, bound and followed by
 * the toast window on each call.
 */
#include "tests/game_support/interface.h"

#include "engine/base/containers.h"
#include "engine/device/web_page.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/plain_widgets.h"
#include "sample_paths.h"
#include "services/tips.h"
#include "ui/bindings/binders.h"

namespace darbi::test {
namespace {

OrderedMap<std::string, std::string> ReadDescriptions() {
  OrderedMap<std::string, std::string> descriptions;
  for (const std::filesystem::path source : {"Common.json", "CommonBoth.json", "Fight"}) {
    const std::filesystem::path path = std::filesystem::path(kSampleContent) / "ui" / source;
    // The stem turns "Common.json" into the package name "Common" and leaves "Fight", which has no
    // extension, as it is.
    descriptions.Set(source.stem().string(), gui::Packages::ReadSource(path));
  }
  return descriptions;
}

}  // namespace

void LoadInterface() {
  static const auto descriptions = ReadDescriptions();
  for (const auto& [name, description] : descriptions) gui::Packages::Add(name, description);
  CommonBinder::BindAll();
  FightBinder::BindAll();
  Tips::InitTipsWindow();
}

void AddWebView() {
  // Two objects are named "WebView": this window under "WebRoot", and the one inside its "Panel".
  // Only the inner one carries the page, while the button bar hangs on the window.
  const Handle<SceneObject> window = SceneObject::Create("WebView", SceneObject::Create("WebRoot"));
  SceneObject::Create("WebView", SceneObject::Create("Panel", window))->AddComponent<WebPage>();
  const Handle<SceneObject> bar = SceneObject::Create("Image", window);
  for (const char* name : {"btnGoback", "btnReturn", "btnRefreash", "btnGoForward"}) {
    SceneObject::Create(name, bar)->AddComponent<gui::PlainButton>();
  }
}

}  // namespace darbi::test

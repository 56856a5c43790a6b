/*
 * Holds the one set of render settings and replaces it with the defaults whenever the scene
 * switches.
 */
#include "engine/media/render/lighting.h"

#include "engine/scene/scenes.h"

namespace darbi {
namespace {

struct SceneSettings : Tracked {
  SceneSettings() {
    Scenes::OnSwitch().Add(*this, [this] { current = {}; });
  }

  RenderSettings current;
};

}  // namespace

RenderSettings& RenderSettings::Current() { return Global<SceneSettings>().current; }

}  // namespace darbi

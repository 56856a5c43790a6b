/*
 * Registers GMLayer as a component and queues a binder that exposes its static functions to
 * scripts; script code can thus pass a whole command line to Handler or call single switches such
 * as DisableSceneLight directly.
 */
#include "devtools/gm/gm_layer.h"
#include "devtools/register.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

void BindGmCommands(script::Module& module) {
  module.Class<GMLayer, Component>("GMLayer")
      .Static("Handler", &GMLayer::Handler)
      .Static("ResetAccount", &GMLayer::ResetAccount)
      .Static("DisableAllAnimator", &GMLayer::DisableAllAnimator)
      .Static("DisableSceneLight", &GMLayer::DisableSceneLight)
      .Static("DisableVIZORender", &GMLayer::DisableVIZORender)
      .Static("Test", &GMLayer::Test);
}

}  // namespace

void RegisterGmCommands() {
  RegisterComponent<GMLayer>("GMLayer");
  script::AddBinder(BindGmCommands);
}

}  // namespace darbi

/*
 * Runs the binders of the engine's own classes, one after another, on the module it is given.
 */
#include "engine/script/bindings/bindings.h"

#include "engine/bundles/bindings.h"

namespace darbi::script {

void BindEngine(Module& module) {
  BindMath(module);
  BindLoop(module);
  BindScene(module);
  BindDevice(module);
  BindBundles(module);
  BindNavigation(module);
  BindTweens(module);
}

}  // namespace darbi::script

#include "engine/script/bindings/bindings.h"

#include "engine/bundles/bindings.h"

namespace darbi::script {

void BindEngine(Module& module) {
  BindMath(module);
  BindLoop(module);
  BindScene(module);
  BindBundles(module);
}

}  // namespace darbi::script

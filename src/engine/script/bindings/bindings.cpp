#include "engine/script/bindings/bindings.h"

namespace darbi::script {

void BindEngine(Module& module) {
  BindMath(module);
  BindLoop(module);
  BindScene(module);
}

}  // namespace darbi::script

#include "projectiles/register.h"

namespace darbi {

void RegisterProjectiles() {
  RegisterBullets();
  RegisterEmitters();
  RegisterEffects();
  RegisterProps();
}

}  // namespace darbi

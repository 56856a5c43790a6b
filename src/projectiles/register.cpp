#include "projectiles/register.h"

namespace darbi {

void RegisterProjectiles() { RegisterBullets(); }

}  // namespace darbi

#include "combat/register.h"

namespace darbi {

void RegisterCombat() {
  RegisterBuffs();
  RegisterHits();
}

}  // namespace darbi

#include "combat/register.h"

namespace darbi {

void RegisterCombat() {
  RegisterAttributes();
  RegisterBuffs();
  RegisterHits();
}

}  // namespace darbi

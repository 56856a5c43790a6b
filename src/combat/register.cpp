/*
 * Runs combat's four registration steps in a fixed order.
 */
#include "combat/register.h"

namespace darbi {

void RegisterCombat() {
  RegisterAttributes();
  RegisterBuffs();
  RegisterHits();
  RegisterSkills();
}

}  // namespace darbi

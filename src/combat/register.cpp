#include "combat/register.h"

namespace darbi {

void RegisterCombat() { RegisterHits(); }

}  // namespace darbi

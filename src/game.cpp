#include "game.h"

#include "units/register.h"

namespace darbi {

void InstallGame() { RegisterUnits(); }

}  // namespace darbi

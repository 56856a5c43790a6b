#include "game.h"

#include "foundation/config/bindings.h"
#include "startup/config_loading.h"
#include "units/register.h"

namespace darbi {

void InstallGame() {
  RegisterConfigTables();
  RegisterConfigLoading();
  RegisterUnits();
}

}  // namespace darbi

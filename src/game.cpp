#include "game.h"

namespace darbi {

void InstallGame() {}

}  // namespace darbi

/*
 * Registers the two entry components under the names by which scenes can create them.
 */
#include "startup/entry/register.h"

#include "engine/scene/component_classes.h"
#include "startup/entry/game_start_cs.h"
#include "startup/entry/main_entry.h"

namespace darbi {

void RegisterEntry() {
  RegisterComponent<Main>("Main");
  RegisterComponent<GameStartCs>("GameStartCs");
}

}  // namespace darbi

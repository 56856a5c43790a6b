#include <fmt/format.h>

#include "build_settings.h"
#include "engine/engine.h"
#include "game.h"

int main() {
  darbi::Engine engine;
  darbi::InstallGame();
  engine.Frame();
  fmt::print("Darbi {}: the engine started and ran a frame\n", darbi::settings::kAppVersion);
}

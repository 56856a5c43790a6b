#include "game.h"

#include "decoration/decoration.h"
#include "foundation/bindings.h"
#include "foundation/config/bindings.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/platform/register.h"
#include "startup/assets/bindings.h"
#include "startup/config_loading.h"
#include "startup/lua/bindings.h"
#include "ui/effects/rapid_blur.h"
#include "ui/lobby/lobby_mono.h"
#include "ui/register.h"
#include "units/register.h"

namespace darbi {

void InstallGame() {
  RegisterFoundationHelpers();
  RegisterConfigTables();
  RegisterConfigLoading();
  RegisterAssets();
  RegisterScriptBridge();
  RegisterPlatformServices();
  RegisterUnits();
  RegisterAudio();
  RegisterUi();
  RegisterUiEffects();
  RegisterLobby();
  RegisterDecoration();
}

}  // namespace darbi

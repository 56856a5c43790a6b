/*
 * Installs the game by calling the registration function of each module in turn, starting with the
 * foundation helpers and the config tables and going on through services, units and combat to the
 * interface, the entry and the test tools. InstallGame passes nothing between them and checks no
 * result.
 */
#include "game.h"

#include "arena/register.h"
#include "combat/register.h"
#include "decoration/decoration.h"
#include "devtools/performance/register.h"
#include "devtools/register.h"
#include "foundation/bindings.h"
#include "foundation/config/bindings.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/register.h"
#include "services/log/bindings.h"
#include "services/net/bindings.h"
#include "services/platform/register.h"
#include "services/player/bindings.h"
#include "startup/assets/bindings.h"
#include "startup/config_loading.h"
#include "startup/entry/register.h"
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
  RegisterLogServices();
  RegisterNetServices();
  RegisterPlayerServices();
  RegisterUnits();
  RegisterCombat();
  RegisterProjectiles();
  RegisterArena();
  // This only queues the script binder of the audio classes; the manager is created when
  // AudioMgr::Instance is first asked for.
  RegisterAudio();
  RegisterUi();
  RegisterUiEffects();
  RegisterLobby();
  RegisterEntry();
  RegisterPerformanceTools();
  RegisterGmCommands();
  RegisterTestPanel();
  RegisterEffectTest();
  RegisterSocialTest();
  RegisterDecoration();
}

}  // namespace darbi

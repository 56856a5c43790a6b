/*
 * Configures the crash reporter with the app's identity, package version and the current role id,
 * then starts it and enables its exception handler.
 */
#include "services/platform/device/krell_manager.h"

#include "build_settings.h"
#include "engine/base/global.h"
#include "engine/device/device.h"
#include "engine/device/facilities.h"
#include "services/player/player.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {
std::string RoleIdText() { return std::to_string(Player::Inst().Data.roleId); }
}  // namespace

KrellManager& KrellManager::Instance() { return Global<KrellManager>(); }

void KrellManager::InitKrellSDK() {
  CrashReporter::SetDebugMode(false);
  CrashReporter::Configure(Device::Facts().appIdentifier, StartupConfig::Instance().PackageVersion(), RoleIdText(), 0);
  CrashReporter::SetAutoReportType(LogType::Exception);
  CrashReporter::Start(settings::kCrashReportAndroidId);
  CrashReporter::EnableExceptionHandler();
}

// `InitKrellSDK` passes the role id as it is at that moment; calling this afterwards gives the
// reporter the present one.
void KrellManager::SetKrellConfigDefault() { CrashReporter::SetUserId(RoleIdText()); }

}  // namespace darbi

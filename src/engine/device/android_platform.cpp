#include "engine/device/android_platform.h"

#include "engine/device/device.h"
#include "engine/device/facilities.h"
#include "engine/loop/application.h"

namespace darbi::AndroidPlatform {
namespace {

Json Nothing(const Java::Arguments&) { return {}; }

Json StartDownload(const Java::Arguments& arguments) {
  const std::string objectName = At(arguments, 0).AsText();
  const std::string messageName = At(arguments, 1).AsText();
  // All events are posted at once and arrive in the order of the script.
  for (const std::string& event : StoreDownloader::ScriptedEvents())
    Device::PostMessage(objectName, messageName, event);
  return {};
}

Json ResumeGameActivity(const Java::Arguments&) {
  // Posted, so that the game hears of the resume from the main loop and not in the middle of its
  // own call.
  Device::Post([] { Application::NotifyPause(false); });
  return {};
}

}  // namespace

std::vector<std::tuple<std::string_view, std::string_view, Java::Method>> StandIns() {
  return {
      {kEnvironmentClass, "getExternalStorageState",
       [](const Java::Arguments&) -> Json {
         return std::string(Device::Facts().sharedStorage ? kMediaMounted : kMediaRemoved);
       }},
      {kEnvironmentClass, kStorageDirectoryPath,
       [](const Java::Arguments&) -> Json {
         const auto& storage = Device::Facts().sharedStorage;
         // Without shared storage the path is an empty value, in step with the "removed" state
         // above.
         return storage ? Json(storage->string()) : Json();
       }},
      {kActivityClass, "getPackageName", [](const Java::Arguments&) -> Json { return Device::Facts().appIdentifier; }},
      {kActivityClass, kPackageVersionCode,
       [](const Java::Arguments&) -> Json { return Device::Facts().appVersionCode; }},
      {kExpansionPluginClass, "startDownload", StartDownload},
      {kExpansionPluginClass, "onStop", Nothing},
      {kExpansionPluginClass, "onResume", Nothing},
      {kExpansionPluginClass, "resumeGameActivity", ResumeGameActivity},
  };
}

}  // namespace darbi::AndroidPlatform

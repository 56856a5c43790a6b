#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_value.h"

namespace darbi {

enum class Platform { Android, Ios, Other };
enum class Reachability { None, CarrierData, LocalNetwork };

/// What the platform says about the device and about the installed application. The host may change any of it.
struct DeviceFacts {
  DeviceFacts();

  Platform platform = Platform::Android;
  std::optional<std::string> model = "Darbi virtual phone";
  std::optional<std::string> name = "darbi";
  Reachability reachability = Reachability::LocalNetwork;

  std::string graphicsName = "Darbi renderer";
  std::string graphicsVendor = "Darbi";
  std::string graphicsVersion = "1.0";
  int graphicsMemoryMegabytes = 512;
  int graphicsShaderLevel = 30;
  bool supportsImageEffects = true;
  bool supportsInstancing = true;

  /// The application's package name and version code.
  std::string appIdentifier = "com.example.darbi";
  int appVersionCode = 1;
  /// The storage that all applications share; none while it is not mounted. It starts inside the data folder.
  std::optional<std::filesystem::path> sharedStorage;
};

/// The platform's side of the application. Main thread only.
namespace Device {

DeviceFacts& Facts();

/// Does something on the platform's behalf early in the next frame, also at time scale 0, in the order of posting.
void Post(std::function<void()> action);
/// Posts a message to the components of the active object of that name (`Component::OnMessage`). One that nobody
/// takes is logged and dropped.
void PostMessage(std::string objectName, std::string messageName, std::string text);

/// The stand-ins note here what a real platform would have been asked to do. Only the latest calls are kept.
void RecordCall(std::string_view service, std::string_view operation, const Json::Array& arguments = {});
/// The calls noted since the last time, each written as `service.operation("text",1)`.
std::vector<std::string> TakeRecordedCalls();

}  // namespace Device
}  // namespace darbi

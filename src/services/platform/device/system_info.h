#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/java_bridge.h"

namespace darbi {

/// The facts about the device that the engine does not offer, as texts for the log service.
class ISystemInfo {
 public:
  using Answer = std::optional<std::string>;

  virtual ~ISystemInfo() = default;

  virtual Answer GetTelephoneService() const = 0;
  virtual Answer GetDeviceOSVersion() const = 0;
  virtual Answer GetCpuType() const = 0;
  virtual Answer GetCpuFreq() const = 0;
  virtual Answer GetCPUCores() const = 0;
  virtual Answer GetDeviceTotalSize() const = 0;
  virtual Answer GetDeviceFreeSize() const = 0;
  virtual Answer GetCpuFramework() const = 0;
  virtual Answer GetMemorySize() const = 0;
  virtual Answer GetFreeMemorySize() const = 0;
  virtual Answer GetMemoryEnough() const = 0;
  virtual Answer ExternalStorageSize() const = 0;
  virtual Answer ExternalFreeStorageSize() const = 0;
  virtual Answer GetResolution() const = 0;
  virtual Answer GetBasebandVer() const = 0;
  virtual Answer GetLinuxCoreVer() const = 0;
  virtual Answer GetIMEI() const = 0;
  virtual Answer GetMac() const = 0;
  virtual Answer GetIdfa() const = 0;
  virtual Answer GetBrand() const = 0;
  virtual Answer GetIP() const = 0;
};

/// Asks the Java side each time. A failure there goes on to the caller.
class AndroidSystemInfo final : public ISystemInfo {
 public:
  static constexpr std::string_view kJavaClass = "com.quorvel.pelmo.ClientLogManager";

  Answer GetTelephoneService() const override { return CallFunction("getTelephonyService"); }
  Answer GetDeviceOSVersion() const override { return CallFunction("getDeviceAndroidVersion"); }
  Answer GetCpuType() const override { return CallFunction("getCpuType"); }
  Answer GetCpuFreq() const override { return CallFunction("getCpuFreq"); }
  Answer GetCPUCores() const override { return CallFunction("getCPUCores"); }
  Answer GetDeviceTotalSize() const override { return CallFunction("getDeviceTotalSize"); }
  Answer GetDeviceFreeSize() const override { return CallFunction("getDeviceFreeSize"); }
  Answer GetCpuFramework() const override { return CallFunction("getCpuFramework"); }
  Answer GetMemorySize() const override { return CallFunction("getMemorySize"); }
  Answer GetFreeMemorySize() const override { return CallFunction("getFreeMemorySize"); }
  Answer GetMemoryEnough() const override { return CallFunction("getMemoryEnough"); }
  Answer ExternalStorageSize() const override { return CallFunction("externalStorageSize"); }
  Answer ExternalFreeStorageSize() const override { return CallFunction("externalFreeStorageSize"); }
  Answer GetResolution() const override { return CallFunction("getResolution"); }
  Answer GetBasebandVer() const override { return CallFunction("getBasebandVer"); }
  Answer GetLinuxCoreVer() const override { return CallFunction("getLinuxCoreVer"); }
  Answer GetIMEI() const override { return CallFunction("getIMEI"); }
  Answer GetMac() const override { return CallFunction("getMac"); }
  /// Android has no such id, so the IMEI stands in.
  Answer GetIdfa() const override { return GetIMEI(); }
  Answer GetBrand() const override { return CallFunction("getBrand"); }
  Answer GetIP() const override { return CallFunction("getIp"); }

 private:
  static Answer CallFunction(std::string_view functionName) { return Java::CallText(kJavaClass, functionName); }
};

}  // namespace darbi

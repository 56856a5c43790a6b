#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/containers.h"
#include "engine/json/json_value.h"

/// The kit's data reports. A call that fails in the kit is logged, and the caller does not notice.
namespace darbi::QvDataSdkMgr {

/// Sends the scripts' values followed by "serverUrl", "cycleMs" and "serverIp". Raises when one of those is among them.
void InitDataSdk(OrderedMap<std::string, Json> gameInfo);
void UpdateUserInfo(const std::optional<std::string>& userInfo);
void ModelRegister();
void UploadOtherLogs(const std::optional<std::string>& logs);

/// The types of `ClientPatch`.
inline constexpr int kPatchFinished = 1;
inline constexpr int kPatchFailed = 2;

/// The outcome of a patch run, with its size in bytes and its duration in seconds.
void ClientPatch(int type, const std::optional<std::string>& latestVersion, int patchSize, uint64_t downloadTime,
                 const std::optional<std::string>& reason);

}  // namespace darbi::QvDataSdkMgr

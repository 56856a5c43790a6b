#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Prepares pictures for sharing. Paths and addresses are joined as they are, so the caller supplies the slashes.
namespace darbi::ShareUtils {

using Receiver = std::function<void(std::string text)>;

/// Downloads `url` + name to `localPath` + name for each name, and then reports a JSON object that maps each target
/// path to whether it failed. A name that would leave `localPath` fails without being asked for. A call during a batch
/// joins that batch and replaces its receiver.
void DownloadFile(const std::string& url, const std::string& localPath, const std::vector<std::string>& names,
                  Receiver result);
/// The batch's poll.
void OnUpdate();

/// Saves this frame's picture as `localPath` + `name` in the data folder. At the end of the frame it reports the full
/// path, whether or not the file could be written.
void CaptureSaveFile(const std::string& localPath, const std::string& name, Receiver action);

/// The scripts still call these, although no sharing kit is left to set up.
inline void InitShareSdk() {}
inline void InitShare() {}
inline void ShareNeedUsePanel(bool /*need*/, const std::optional<std::string>& /*pannelId*/) {}

}  // namespace darbi::ShareUtils

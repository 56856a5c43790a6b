#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/loop/routine.h"

namespace darbi {

/// How a patch run stands. Sizes are in bytes.
struct PatchProgress {
  /// Set in the last report of a run, and only there.
  bool complete = false;
  bool error = false;
  int64_t currentSize = 0;
  int64_t totalSize = 0;
  /// Only when the list could not be fetched or used.
  std::optional<std::string> errorText = std::nullopt;

  friend bool operator==(const PatchProgress&, const PatchProgress&) = default;
};

namespace PatchDownloader {

using Callback = std::function<void(const PatchProgress&)>;

/// Whether the start-up configuration offers a patch that is newer than the installed one, or a patch that a killed
/// run left unfinished must be finished. Raises when either version is malformed, and for an unfinished patch without
/// a content server.
bool IsNeedDownloadPatch();

/// Fetches the files of that patch (of the unfinished one, unless the offer is a patch for it) one after the other,
/// and commits its version once all have arrived intact. A file takes its place only after its digest has been
/// checked. One run at a time.
Routine DownloadPatch(Callback callBack);

}  // namespace PatchDownloader
}  // namespace darbi

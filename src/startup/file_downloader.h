#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/network/http_worker.h"

namespace darbi {

/// Fetches one file at a time on a worker thread, while the main thread polls. The bytes go to "<target>.tmp", which
/// replaces the target only once all have arrived. Destroying the downloader cancels its run.
class FileDownloader : public Tracked {
 public:
  static constexpr int DOWN_BUFFER_SIZE = 256 * 1024;

  /// Starts a run; false, with an error line, while another is under way.
  bool DownloadFile(std::string url, std::string fileName);

  /// Reports once a frame, the last time with `done` and a progress of 1.
  Routine CheckResult(std::function<void(bool done, float progress)> callBack);

  /// No run is under way. Whoever sees this also sees the run's final `IsError`.
  bool IsDone() const { return _isDone; }
  bool IsError() const { return _isError; }
  const std::string& FileName() const { return _fileName; }
  int64_t CurrentSize() const { return _currentSize; }
  /// What the server has announced; -1 when it has not, and then `Progress` stands still. Both keep the last run's
  /// values until the answer comes.
  int64_t TotalSize() const { return _totalSize; }
  float Progress() const { return _progress; }

 private:
  void Run(BlockingHttp& http);
  /// False when the server has answered with something other than the file.
  bool Fetch(BlockingHttp& http, const std::string& path);
  void Count(size_t bytes);

  /// Collects the pieces of the body into large writes.
  std::vector<char> _downBuffer = std::vector<char>(DOWN_BUFFER_SIZE);
  std::string _url;
  std::string _fileName;
  std::atomic<int64_t> _totalSize = 0;
  std::atomic<int64_t> _currentSize = 0;
  std::atomic<float> _progress = 0;
  std::atomic<bool> _isError = false;
  std::atomic<bool> _isDone = true;
  /// Last, so that it has ended before the other members go.
  std::optional<HttpWorker> _worker;
};

}  // namespace darbi

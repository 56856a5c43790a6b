/*
 * Runs one download at a time on a worker and publishes its state through atomics that can be
 * polled. DownloadFile starts the worker, whose Run lets Fetch stream the body into a temporary
 * file and then renames that over the target. Count turns the arriving pieces into progress, and
 * CheckResult turns the flags into callbacks. _isDone is the gate: _url and _fileName are replaced
 * only while it is true, and Run sets it last.
 */
#include "startup/file_downloader.h"

#include <fstream>

#include "engine/base/log.h"

namespace darbi {
namespace {

/// For the connection, for the answer, and for every wait within the body.
constexpr float kTimeoutSeconds = 5;

}  // namespace

bool FileDownloader::DownloadFile(std::string url, std::string fileName) {
  if (!_isDone) {
    Log::Error("Downloader is busy");
    return false;
  }
  // Ends the previous worker before the strings that its run read are replaced.
  _worker.reset();
  _currentSize = 0;
  _url = std::move(url);
  _fileName = std::move(fileName);
  _isError = false;
  // Cleared before the worker starts; the other way round, a quick run's final true could be
  // overwritten and the downloader would stay busy.
  _isDone = false;
  _worker.emplace([this](BlockingHttp& http) { Run(http); });
  return true;
}

Routine FileDownloader::CheckResult(std::function<void(bool, float)> callBack) {
  while (!IsDone()) {
    callBack(false, Progress());
    co_await NextFrame();
  }
  callBack(true, 1);
}

void FileDownloader::Run(BlockingHttp& http) {
  bool hasArrived = false;
  try {
    if (_fileName.empty()) Fail("a download needs a file to go to");
    const std::filesystem::path temporary = _fileName + ".tmp";
    std::filesystem::remove(temporary);
    if (temporary.has_parent_path()) std::filesystem::create_directories(temporary.parent_path());
    if (Fetch(http, temporary)) {
      std::filesystem::rename(temporary, _fileName);
      hasArrived = true;
    }
  } catch (const std::exception& error) {
    // A cancelled run is not logged, but it still ends as an error below.
    if (!http.IsCancelled()) Log::Exception(error);
  }
  _isError = !hasArrived;
  _isDone = true;
}

bool FileDownloader::Fetch(BlockingHttp& http, const std::string& path) {
  std::ofstream file;
  file.rdbuf()->pubsetbuf(_downBuffer.data(), DOWN_BUFFER_SIZE);
  const auto checkFile = [&] {
    if (!file) Fail("cannot write {}", path);
  };

  HttpStreams streams;
  streams.onHead = [&](int status, int64_t length) {
    if (status != kHttpOk) return false;
    file.open(path, std::ios::binary);
    checkFile();
    _totalSize = length;
    return true;
  };
  streams.onData = [&](std::string_view piece) {
    file.write(piece.data(), std::ssize(piece));
    checkFile();
    Count(piece.size());
  };
  // This raises for a body that is shorter than announced.
  const HttpRequest request{.url = _url, .connectSeconds = kTimeoutSeconds, .silenceSeconds = kTimeoutSeconds};
  if (http.Send(request, std::move(streams)).status != kHttpOk) return false;
  // Closing writes out what is still buffered, so a full disk may show only now, and the check has
  // to follow.
  file.close();
  checkFile();
  return true;
}

void FileDownloader::Count(size_t bytes) {
  const int64_t current = _currentSize += static_cast<int64_t>(bytes);
  // A length of -1 or 0 leaves the progress alone, which also avoids dividing by zero. With 256 of
  // 1024 bytes it becomes 0.25.
  if (const int64_t total = _totalSize; total > 0) {
    _progress = static_cast<float>(static_cast<double>(current) / static_cast<double>(total));
  }
}

}  // namespace darbi

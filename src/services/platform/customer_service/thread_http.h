#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/network/http_worker.h"
#include "services/platform/customer_service/post_body.h"

namespace darbi {

/// One POST on a worker thread: a form, or a multipart body when there are files. Fill it, `Post` it, and call `Update`
/// once a frame. Destroying it cancels the request.
class ThreadHttp {
 public:
  /// `data` is the answer's body, or else says what failed.
  using Callback = std::function<void(bool success, std::string data, std::optional<std::string> cacheData)>;

  ThreadHttp(std::string url, Callback callBack) : _url(std::move(url)), _callBack(std::move(callBack)) {}

  /// A missing value is sent as "".
  void PutData(std::string key, const std::optional<std::string>& value) {
    _data.Set(std::move(key), value.value_or(""));
  }
  void PutData(std::string key, int value) { _data.Set(std::move(key), std::to_string(value)); }
  /// Takes a JSON list of paths, and raises for any other text.
  void SetFilePaths(const std::optional<std::string>& text);
  /// The scripts' own, handed back with the outcome.
  std::optional<std::string> CacheData;

  /// From now on the worker reads the fields and the paths, so they must not change.
  void Post();
  /// Calls back if the request is over.
  void Update();
  /// The share of the files' bytes that has been sent; 0 without any.
  float GetProgress() const;

 private:
  enum Status { StatusInit, StatusRunning, StatusSuccess, StatusFail };

  void DoPost(BlockingHttp& http);
  HttpResponse SendForm(BlockingHttp& http, HttpRequest request);
  HttpResponse SendMultipart(BlockingHttp& http, HttpRequest request);
  FormFields LoggableData() const;

  std::string _url;
  Callback _callBack;
  FormFields _data;
  std::vector<std::string> _filePaths;
  std::string _nowTime;

  /// The worker writes the result before it sets a final status.
  std::string _result;
  std::atomic<Status> _status = StatusInit;
  std::atomic<int64_t> _totalSize = 0;
  std::atomic<int64_t> _currentSize = 0;
  /// Last, so that it is joined while the rest still exists.
  std::optional<HttpWorker> _worker;
};

}  // namespace darbi

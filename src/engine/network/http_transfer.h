#pragma once

#include <atomic>
#include <chrono>
#include <optional>

#include <curl/curl.h>

#include "engine/network/http_rules.h"
#include "engine/network/http_worker.h"

// The folder's own: the machinery under both `Http` and `HttpWorker`.
namespace darbi {

class HttpTransfer;

/// Moves the transfers of one thread along, and keeps their connections for the next.
class HttpPump {
 public:
  explicit HttpPump(HttpRules startingRules);

  /// Does what can be done without waiting.
  void Advance();
  /// Sleeps until there may be more to do.
  void Wait();

  /// Any thread may call these.
  void Cancel();
  bool IsCancelled() const { return _isCancelled; }

  HttpRules rules;

 private:
  friend class HttpTransfer;

  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> _multi;
  std::vector<HttpTransfer*> _running;
  std::atomic<bool> _isCancelled = false;
};

/// One request on its way, through all its retries and redirections. The pump and the request have to outlive it.
class HttpTransfer {
 public:
  HttpTransfer(HttpPump& pump, const HttpRequest& request, HttpStreams streams = {});
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  bool IsOver() const { return _easy == nullptr; }

  /// Once it is over: the answer, or why there is none.
  std::optional<HttpResponse> response;
  std::string error;
  std::vector<HttpTimingStep> timing;

 private:
  friend class HttpPump;
  using Clock = std::chrono::steady_clock;

  /// What starts afresh each time the request goes out.
  struct Attempt {
    HttpResponse response;
    bool hasHead = false;
    bool isBodyDeclined = false;
    /// Whether a POST has gone out on a connection.
    bool isSent = false;
    /// Where the answer sends the request on to; empty when it does not.
    std::string redirection;
    /// Why the attempt was broken off from this side.
    std::string failure;
    Clock::time_point start = Clock::now();
    /// None until there is a connection.
    std::optional<Clock::time_point> lastSign;
    int64_t bytesSent = 0;
    double headSeconds = 0;
  };

  void Begin();
  void Configure(const HttpDestination& destination);
  void SetHeaders(const HttpDestination& destination);
  void SetCallbacks();
  void CheckSilence();
  void End(CURLcode code);
  void NoteTiming();
  void Detach();

  template <size_t (HttpTransfer::*Step)(std::span<char>), size_t Abort>
  static size_t Callback(char* data, size_t size, size_t count, void* transfer);
  size_t TakeHeadLine(std::span<char> bytes);
  void TakeHead();
  size_t TakeData(std::span<char> bytes);
  size_t GiveData(std::span<char> buffer);

  template <class T>
  T Info(CURLINFO what) const;

  HttpPump& _pump;
  const HttpRequest& _request;
  HttpStreams _streams;
  std::string _url;
  int _retriesLeft;
  int _redirections = 0;
  Attempt _attempt;
  CURL* _easy = nullptr;
  curl_slist* _headers = nullptr;
};

}  // namespace darbi

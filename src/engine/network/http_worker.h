#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

#include "engine/base/handle.h"
#include "engine/network/http_message.h"

namespace darbi {

/// Lets bodies pass in pieces instead of being held whole. Each member is optional. An error raised in one ends the
/// request and goes on to its caller. Once a piece has passed, the request is not retried.
struct HttpStreams {
  /// Gives the body to send, `uploadSize` bytes in all: fills the front of the buffer and answers how much.
  std::function<size_t(std::span<char> buffer)> upload;
  int64_t uploadSize = 0;

  /// Hears of the answer before its body, whose length is -1 when the server gives none. False leaves the body unread.
  std::function<bool(int status, int64_t length)> onHead;
  /// Takes the answer's body.
  std::function<void(std::string_view piece)> onData;
};

class HttpPump;

/// Blocking requests, for the job of an `HttpWorker`.
class BlockingHttp {
 public:
  explicit BlockingHttp(HttpPump& pump) : _pump(pump) {}

  /// Raises when no whole answer comes, and when the worker is cancelled.
  HttpResponse Send(const HttpRequest& request, HttpStreams streams = {});
  /// True once the worker's owner has gone, so that nobody is interested in a failure.
  bool IsCancelled() const;

 private:
  HttpPump& _pump;
};

/// Runs one job on a thread of its own. It is made and destroyed on the main thread; the job may not touch globals or
/// scene objects, and an error that it lets out is reported. On the virtual clock the next frame waits for the job.
class HttpWorker : public Tracked {
 public:
  explicit HttpWorker(std::function<void(BlockingHttp&)> job);
  /// Cancels the job's requests and waits for it to end.
  ~HttpWorker() override;

 private:
  void Join();

  std::unique_ptr<HttpPump> _pump;
  std::thread _thread;
};

}  // namespace darbi
